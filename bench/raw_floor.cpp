// The raw floor: the least any program can spend on an instance's input and
// output. One read of the whole input, a parser that trusts it, and one write
// of the same numbers io_floor writes (so the two outputs are equal byte for
// byte), formatted by hand; no checks, no streams, nothing computed.
// Buffers are left uninitialised: on a machine where a page's first touch is
// dear, zeroing them would cost more than the parsing.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {

// The whole standard input, ended by a NUL that stops the parser.
char* read_all() {
    struct stat st {};
    std::size_t size = fstat(0, &st) == 0 && S_ISREG(st.st_mode) ? static_cast<std::size_t>(st.st_size) + 1 : 1 << 20;
    char* buf = static_cast<char*>(std::malloc(size));
    std::size_t len = 0;
    for (;;) {
        if (len + 1 >= size) buf = static_cast<char*>(std::realloc(buf, size *= 2));
        const ssize_t got = read(0, buf + len, size - 1 - len);
        if (got <= 0) break;
        len += static_cast<std::size_t>(got);
    }
    buf[len] = '\0';
    return buf;
}

}  // namespace

int main() {
    const char* p = read_all();
    auto next = [&p]() -> std::int64_t {
        while (*p != '\0' && static_cast<unsigned char>(*p - '0') > 9) ++p;
        std::int64_t v = 0;
        for (; static_cast<unsigned char>(*p - '0') <= 9; ++p) v = v * 10 + (*p - '0');
        return v;
    };
    const std::int64_t n = next(), q = next();
    std::int64_t sink = 0;
    for (std::int64_t i = 0; i < n; ++i) sink += next();
    auto* ends = static_cast<std::int64_t*>(std::malloc(static_cast<std::size_t>(2 * q + 1) * sizeof(std::int64_t)));
    for (std::int64_t k = 0; k < 2 * q; ++k) ends[k] = next();

    static constexpr std::int64_t low[] = {10000000000000LL,     100000000000000LL,     1000000000000000LL,
                                           10000000000000000LL, 100000000000000000LL, 1000000000000000000LL};
    char* const out = static_cast<char*>(std::malloc(static_cast<std::size_t>(q) * 20 + 1));
    char* o = out;
    for (std::int64_t k = 0; k < q; ++k) {
        const std::int64_t lo = low[k % 6];
        auto v = static_cast<std::uint64_t>(lo + (ends[2 * k] * 1000003 + ends[2 * k + 1] * 998244353 + sink) % lo);
        char digits[20];
        int len = 0;
        do {
            digits[len++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v != 0);
        while (len > 0) *o++ = digits[--len];
        *o++ = '\n';
    }
    for (const char* w = out; w < o;) {
        const ssize_t put = write(1, w, static_cast<std::size_t>(o - w));
        if (put <= 0) return 4;
        w += put;
    }
    return 0;
}
