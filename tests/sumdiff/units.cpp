// The wrapped result against the exact value reduced modulo 2^32.
#include <gtest/gtest.h>

#include <cstdint>

#include "gen/rng.h"
#include "sumdiff/sumdiff.cpp"
#include "tests/support/check.h"

namespace {

// The sign of % follows the dividend, so m may be negative until 2^32 is added; the last line then
// moves the upper half below zero. With a = INT32_MAX, b = -1 and c = 0 the exact value 2147483648
// becomes -2147483648.
std::int64_t reduced(std::int64_t exact) {
    std::int64_t m = exact % (std::int64_t{1} << 32);
    if (m < 0) m += std::int64_t{1} << 32;
    return m > INT32_MAX ? m - (std::int64_t{1} << 32) : m;
}

TEST(SumDiff, MatchesTheExactValueModulo2To32) {
    const std::uint64_t seed = support::seed(11);
    gen::Rng rng(seed);
    const std::int64_t edges[] = {INT32_MIN, INT32_MIN + 1, -1, 0, 1, INT32_MAX - 1, INT32_MAX};
    auto pick = [&]() -> std::int64_t {
        // Uniform draws alone would hardly touch the ends of the range, where a single step wraps.
        if (rng.chance(30)) return edges[rng.uniform(0, 6)];
        return rng.uniform(INT32_MIN, INT32_MAX);
    };
    for (int i = 0; i < 200000; ++i) {
        const std::int64_t a = pick(), b = pick(), c = pick();
        ASSERT_EQ(sumdiff::sum_diff(static_cast<std::int32_t>(a), static_cast<std::int32_t>(b),
                                    static_cast<std::int32_t>(c)),
                  reduced(a + b - c))
            << a << " " << b << " " << c << "; " << support::replay_hint(seed);
    }
}

}  // namespace
