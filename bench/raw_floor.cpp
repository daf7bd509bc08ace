// The raw floor: the least any program can spend on an instance's input and
// output. The whole input at once, a parser that trusts it, and the same
// numbers io_floor writes (so the two outputs are equal byte for byte),
// formatted by hand and written in large pieces; no checks, no streams, no
// tables, nothing computed.
#include <cstdint>

#include "bench/raw_io.h"

int main() {
    const char* end = nullptr;
    const char* begin = raw_io::read_all(&end);
    raw_io::Parser in{begin, end};
    const std::int64_t n = in.next(), q = in.next();
    std::int64_t sink = 0;
    for (std::int64_t i = 0; i < n; ++i) sink += in.next();
    // Each answer is formatted as soon as its query is parsed.
    static constexpr std::int64_t low[] = {10000000000000LL,     100000000000000LL,     1000000000000000LL,
                                           10000000000000000LL, 100000000000000000LL, 1000000000000000000LL};
    static raw_io::Writer out;
    for (std::int64_t k = 0; k < q; ++k) {
        const std::int64_t l = in.next(), r = in.next();
        const std::int64_t lo = low[k % 6];
        out.line(static_cast<std::uint64_t>(lo + (l * 1000003 + r * 998244353 + sink) % lo));
    }
    out.flush();
    return 0;
}
