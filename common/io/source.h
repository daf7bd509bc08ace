// Standard input into memory: mapped when it is a regular file, read in
// large blocks otherwise, or handed over from a harness's bytes. An online
// program's answers are written whenever the reader is about to wait for
// more input, so a peer that sends one query at a time gets each answer
// before it sends the next.
#pragma once

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/io/descriptor.h"
#include "common/io/ending.h"
#include "common/io/lines.h"
#include "common/io/state.h"
#include "common/io/writer.h"

namespace input::detail {

// Standard input as one mapping when it is a regular file: no copy, and the
// whole of it stays in memory for messages. The rest of the file's last page
// and one page after it read as zeros: the end mark and the parser's slack.
inline bool map_input() {
    struct stat s;
    if (::fstat(0, &s) != 0 || !S_ISREG(s.st_mode)) return false;
    const off_t at = ::lseek(0, 0, SEEK_CUR);
    if (at < 0 || s.st_size <= at) return false;
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const auto from = static_cast<std::size_t>(at) / page * page;
    const auto len = static_cast<std::size_t>(s.st_size) - from;
    const std::size_t reserve = (len + page - 1) / page * page + page;
    void* area = ::mmap(nullptr, reserve, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area == MAP_FAILED) return false;
#ifdef MAP_POPULATE
    constexpr int populate = MAP_POPULATE;  // one fault-in pass instead of a fault per few pages
#else
    constexpr int populate = 0;
#endif
    if (::mmap(area, len, PROT_READ, MAP_PRIVATE | MAP_FIXED | populate, 0, static_cast<off_t>(from)) == MAP_FAILED) {
        ::munmap(area, reserve);
        return false;
    }
    st.map = static_cast<char*>(area);
    st.map_len = reserve;
    st.begin = st.pos = st.map + (static_cast<std::size_t>(at) - from);
    st.end = st.map + len;
    st.eof = true;
    return true;
}

// Reads the next block; false at the end of the input.
inline bool refill() {
    if (!st.opened) {
        st.opened = true;
        if (!st.attached && map_input()) return st.end != st.pos;
        st.begin = st.pos = st.end = st.buf;
    }
    if (st.eof) return false;
    if (st.online) flush_out();
    drop_block();
    std::size_t got = 0;
    if (st.attached) {
        std::size_t want = st.harness.input.size() - st.fed;
        if (want > block_size) want = block_size;
        if (st.harness.chunk != 0 && want > st.harness.chunk) want = st.harness.chunk;
        std::memcpy(st.buf, st.harness.input.data() + st.fed, want);
        st.fed += want;
        got = want;
    } else {
        const int error = read_some(0, st.buf, block_size, got);
        if (error != 0) io_failure("read standard input", error);
    }
    st.begin = st.pos = st.buf;
    st.end = st.buf + got;
    st.buf[got] = 0;
    if (got == 0) st.eof = true;
    return got != 0;
}

inline void reset() {
    if (st.map != nullptr) ::munmap(st.map, st.map_len);
    st.map = nullptr;
    st.map_len = 0;
    st.begin = st.pos = st.end = no_input;
    st.opened = st.eof = false;
    st.fed = 0;
    st.base = st.lines = st.line_start = 0;
    st.last = st.previous = -1;
    st.kept[0] = st.kept[1] = Place{};
    st.out_len = 0;
    st.out_failed = false;
}

}  // namespace input::detail
