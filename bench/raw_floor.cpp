// The raw floor: the least any program can spend on an instance's input and
// output. The whole input at once, a parser that trusts it, and the same
// numbers io_floor writes (so the two outputs are equal byte for byte),
// formatted by hand and written in large pieces; no checks, no streams, no
// tables, nothing computed.
// The input is mapped when it is a regular file, read otherwise, as the
// programs' reader does, with its pages populated at once: on a machine where
// a page's first touch is dear, taking them one fault at a time would cost
// more than the parsing.
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {

char* area(std::size_t bytes) {
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (p == MAP_FAILED) std::exit(3);
    return static_cast<char*>(p);
}

// The whole standard input; *end is set past its last byte.
const char* read_all(const char** end) {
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

constexpr char pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The eight digits of v < 10^8 at o, two at a time in 32-bit arithmetic.
void eight(char* o, std::uint32_t v) {
    for (int i = 6; i >= 0; i -= 2) {
        const std::uint32_t t = v % 100;
        v /= 100;
        o[i] = pairs[2 * t];
        o[i + 1] = pairs[2 * t + 1];
    }
}

// v in decimal at o; returns the end.
char* decimal(char* o, std::uint64_t v) {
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

}  // namespace

int main() {
    const char* end = nullptr;
    const char* p = read_all(&end);
    auto next = [&p, end]() -> std::int64_t {
        while (p != end && static_cast<unsigned char>(*p - '0') > 9) ++p;
        std::int64_t v = 0;
        for (; p != end && static_cast<unsigned char>(*p - '0') <= 9; ++p) v = v * 10 + (*p - '0');
        return v;
    };
    const std::int64_t n = next(), q = next();
    std::int64_t sink = 0;
    for (std::int64_t i = 0; i < n; ++i) sink += next();
    // Each answer is formatted as soon as its query is parsed, into a buffer
    // small enough to stay in the cache.
    static constexpr std::int64_t low[] = {10000000000000LL,     100000000000000LL,     1000000000000000LL,
                                           10000000000000000LL, 100000000000000000LL, 1000000000000000000LL};
    static char out[1 << 16];
    char* o = out;
    auto flush = [&o]() {
        for (const char* w = out; w < o;) {
            const ssize_t put = write(1, w, static_cast<std::size_t>(o - w));
            if (put <= 0) std::exit(4);
            w += put;
        }
        o = out;
    };
    for (std::int64_t k = 0; k < q; ++k) {
        const std::int64_t l = next(), r = next();
        const std::int64_t lo = low[k % 6];
        if (out + sizeof out - o < 24) flush();
        o = decimal(o, static_cast<std::uint64_t>(lo + (l * 1000003 + r * 998244353 + sink) % lo));
        *o++ = '\n';
    }
    flush();
    return 0;
}
