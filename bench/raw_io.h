// The raw floor's input and output: the whole input at once (mapped when it
// is a regular file, read otherwise, its pages populated at once: on a
// machine where a page's first touch is dear, taking them one fault at a
// time would cost more than the parsing), a parser that trusts it, and
// numbers formatted by hand into a buffer written in large pieces. Shared by
// raw_floor and tuned_solver, which must pay the same for their I/O.
#pragma once

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace raw_io {

inline char* area(std::size_t bytes) {
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (p == MAP_FAILED) std::exit(3);
    return static_cast<char*>(p);
}

// The whole standard input; *end is set past its last byte.
inline const char* read_all(const char** end) {
    struct stat st {};
    if (fstat(0, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        const auto size = static_cast<std::size_t>(st.st_size);
        void* p = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, 0, 0);
        if (p != MAP_FAILED) {
            *end = static_cast<const char*>(p) + size;
            return static_cast<const char*>(p);
        }
    }
    std::size_t size = std::size_t{1} << 26, len = 0;
    char* buf = area(size);
    for (;;) {
        if (len == size) {
            char* more = area(size * 2);
            for (std::size_t i = 0; i < len; ++i) more[i] = buf[i];
            buf = more;
            size *= 2;
        }
        const ssize_t got = read(0, buf + len, size - len);
        if (got <= 0) break;
        len += static_cast<std::size_t>(got);
    }
    *end = buf + len;
    return buf;
}

inline constexpr char pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The eight digits of v < 10^8 at o, two at a time in 32-bit arithmetic.
inline void eight(char* o, std::uint32_t v) {
    for (int i = 6; i >= 0; i -= 2) {
        const std::uint32_t t = v % 100;
        v /= 100;
        o[i] = pairs[2 * t];
        o[i + 1] = pairs[2 * t + 1];
    }
}

// v in decimal at o; returns the end.
inline char* decimal(char* o, std::uint64_t v) {
    char digits[24];
    eight(digits + 16, static_cast<std::uint32_t>(v % 100000000));
    v /= 100000000;
    eight(digits + 8, static_cast<std::uint32_t>(v % 100000000));
    v /= 100000000;
    eight(digits, static_cast<std::uint32_t>(v));
    int from = 0;
    while (from < 23 && digits[from] == '0') ++from;
    for (int i = from; i < 24; ++i) *o++ = digits[i];
    return o;
}

// Numbers without checks: skips anything that is no digit.
struct Parser {
    const char* p;
    const char* end;
    std::int64_t next() {
        while (p != end && static_cast<unsigned char>(*p - '0') > 9) ++p;
        std::int64_t v = 0;
        for (; p != end && static_cast<unsigned char>(*p - '0') <= 9; ++p) v = v * 10 + (*p - '0');
        return v;
    }
};

// Standard output through a buffer small enough to stay in the cache.
struct Writer {
    char out[1 << 16];
    char* o = out;
    void flush() {
        for (const char* w = out; w < o;) {
            const ssize_t put = write(1, w, static_cast<std::size_t>(o - w));
            if (put <= 0) std::exit(4);
            w += put;
        }
        o = out;
    }
    void line(std::uint64_t v) {
        if (out + sizeof out - o < 24) flush();
        o = decimal(o, v);
        *o++ = '\n';
    }
};

}  // namespace raw_io
