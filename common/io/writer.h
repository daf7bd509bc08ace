// Output collects answers and writes them to standard output in large
// pieces, numbers formatted eight digits at a time.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "common/io/descriptor.h"
#include "common/io/ending.h"
#include "common/io/state.h"

namespace input {
namespace detail {

inline void flush_out() {
    if (st.out_len == 0) return;
    const std::size_t len = st.out_len;
    st.out_len = 0;
    if (st.attached && st.harness.output != nullptr)
        st.harness.output->append(st.out, len);
    else if (const int error = write_all(1, st.out, len); error != 0) {
        st.out_failed = true;
        io_failure("write standard output", error);
    }
}

}  // namespace detail

// Collects output bytes; written out when full, when an online program's
// reader is about to wait, before a message, and at the end.
class Output {
public:
    Output() = default;
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;
    // A program that ends by std::exit on its own still hands over its answers.
    // Nothing is reported from here: the process is already ending.
    ~Output() {
        detail::State& s = detail::st;
        if (s.out_len != 0 && !s.attached && !s.out_failed) detail::write_all(1, s.out, s.out_len);
        s.out_len = 0;
    }

    void put(char c) {
        if (detail::st.out_len == detail::out_size) detail::flush_out();
        detail::st.out[detail::st.out_len++] = c;
    }
    void str(std::string_view s) {
        for (char c : s) put(c);
    }
    void num(std::int64_t v) {
        if (detail::out_size - detail::st.out_len < 32) detail::flush_out();
        char* p = detail::st.out + detail::st.out_len;
        std::uint64_t u = static_cast<std::uint64_t>(v);
        if (v < 0) {
            *p++ = '-';
            u = 0 - u;
        }
        detail::st.out_len = static_cast<std::size_t>(digits(p, u) - detail::st.out);
    }
    void flush() { detail::flush_out(); }

private:
    static void store8(char* p, std::uint64_t w) { std::memcpy(p, &w, 8); }

    // Digits of x < 10^8, at least 1.
    static int length8(std::uint64_t x) {
        static constexpr std::uint32_t tens[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
        // floor(log10(x)) + 1 from the bit length, one comparison to correct it.
        const int guess = static_cast<int>((std::bit_width(x | 1) * 1233) >> 12);
        return guess + ((x | 1) >= tens[guess]);
    }

    // The eight decimal digits of x < 10^8 (leading zeros included) as
    // ASCII, the first in the lowest byte: the halves, quarters and digits
    // are split in parallel lanes with multiplications instead of a loop
    // of divisions.
    [[gnu::always_inline]] static std::uint64_t ascii8(std::uint64_t x) {
        std::uint64_t m = x / 10000 | (x % 10000) << 32;
        std::uint64_t h = ((m * 10486) >> 20) & 0x0000007F0000007FULL;  // lane / 100, lanes < 10^4
        m = h | (m - h * 100) << 16;
        h = ((m * 103) >> 10) & 0x000F000F000F000FULL;  // lane / 10, lanes < 100
        m = h | (m - h * 10) << 8;
        return m | 0x3030303030303030ULL;
    }

    // Writes u in decimal at p (8-byte stores, up to 8 bytes past the end);
    // returns the end.
    static char* digits(char* p, std::uint64_t u) {
        if constexpr (std::endian::native != std::endian::little) {
            char t[20];
            int n = 0;
            do t[n++] = static_cast<char>('0' + u % 10);
            while ((u /= 10) != 0);
            while (n > 0) *p++ = t[--n];
            return p;
        }
        constexpr std::uint64_t e8 = 100000000;
        if (u < e8) {
            const int len = length8(u);
            store8(p, ascii8(u) >> (8 * (8 - len)));
            return p + len;
        }
        if (u < e8 * e8) {
            const std::uint64_t hi = u / e8;
            const int len = length8(hi);
            store8(p, ascii8(hi) >> (8 * (8 - len)));
            store8(p + len, ascii8(u % e8));
            return p + len + 8;
        }
        const std::uint64_t top = u / (e8 * e8), rest = u % (e8 * e8);
        const int len = length8(top);
        store8(p, ascii8(top) >> (8 * (8 - len)));
        store8(p + len, ascii8(rest / e8));
        store8(p + len + 8, ascii8(rest % e8));
        return p + len + 16;
    }
};

inline Output& out() {
    static Output o;
    return o;
}

// The final flush; status 4 if standard output could not take everything.
inline int finish(int status) {
    if (!detail::st.out_failed) detail::flush_out();
    return status;
}

}  // namespace input
