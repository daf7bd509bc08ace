// Where a message's token is: the parser keeps no line count, so a place
// is found by counting the line feeds before the token, 16 bytes at a time.
// Those of blocks already consumed are counted when the block is dropped,
// which keeps the places of the last two numbers read.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/io/state.h"

namespace input::detail {

// Line feeds in [p, e), and the last one: 16 bytes compared at a time, the
// lane counts summed before they can wrap.
inline std::int64_t count_lines(const char* p, const char* e, const char*& last_feed) {
    using bytes = unsigned char __attribute__((vector_size(16)));
    // The last one: back from the end, 8 bytes tested at a time.
    const char* q = e;
    for (; q - p >= 8; q -= 8) {
        std::uint64_t w;
        std::memcpy(&w, q - 8, 8);
        constexpr std::uint64_t low7 = 0x7f7f7f7f7f7f7f7fULL;
        const std::uint64_t x = w ^ 0x0a0a0a0a0a0a0a0aULL;
        if ((~(((x & low7) + low7) | x) & ~low7) != 0) break;  // a zero byte of x: a line feed
    }
    while (q > p)
        if (*--q == '\n') {
            last_feed = q;
            break;
        }
    std::int64_t count = 0;
    while (e - p >= 16) {
        bytes lanes{};
        const char* const stop = p + 16 * std::min<std::size_t>(255, static_cast<std::size_t>(e - p) / 16);
        for (; p < stop; p += 16) {
            bytes w;
            std::memcpy(&w, p, 16);
            lanes -= (w == '\n');  // true is all ones: minus one
        }
        for (int i = 0; i < 16; ++i) count += lanes[i];
    }
    for (; p < e; ++p) count += *p == '\n';
    return count;
}

// Advances the line count of st over [from, to), which is in memory at or
// after base; line_start becomes an offset.
inline void count_into(const char* from, const char* to, std::int64_t& lines, std::int64_t& line_start) {
    const char* feed = nullptr;
    lines += count_lines(from, to, feed);
    if (feed != nullptr) line_start = st.base + (feed - st.begin) + 1;
}

inline Place place_of(std::int64_t offset) {
    for (const Place& k : st.kept)
        if (k.offset == offset) return k;
    std::int64_t lines = st.lines, line_start = st.line_start;
    count_into(st.begin, st.begin + (offset - st.base), lines, line_start);
    return {offset, lines + 1, offset - line_start + 1};
}

// Drops [begin, end): counts its line feeds and keeps the places of the last
// two numbers if they are in it.
inline void drop_block() {
    const std::int64_t stop = st.base + (st.end - st.begin);
    Place kept[2];
    int n = 0;
    const char* counted = st.begin;
    // previous < last: one pass over the block, stopping at each.
    for (const std::int64_t mark : {st.previous, st.last}) {
        if (mark < 0) continue;
        if (mark >= st.base && mark < stop) {
            const char* at = st.begin + (mark - st.base);
            count_into(counted, at, st.lines, st.line_start);
            counted = at;
            kept[n++] = {mark, st.lines + 1, mark - st.line_start + 1};
        } else {
            for (const Place& k : st.kept)
                if (k.offset == mark) kept[n++] = k;
        }
    }
    st.kept[0] = kept[0];
    st.kept[1] = kept[1];
    count_into(counted, st.end, st.lines, st.line_start);
    st.base = stop;
}

}  // namespace input::detail
