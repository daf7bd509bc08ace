// The neighbour gcds, both the scalar and the vector path, against the
// remainder loop, on arrays whose tails and lanes finish at different steps;
// and the two shapes of common/gcd.h's binary gcd, which fenwick and lists use.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/programs.h"
#include "gcdsum_fenwick/gcdsum_fenwick.cpp"
#include "gen/rng.h"
#include "tests/support/check.h"

namespace gf = gcdsum_fenwick;

namespace {

std::int64_t euclid(std::int64_t x, std::int64_t y) {
    while (y != 0) {
        const std::int64_t t = x % y;
        x = y;
        y = t;
    }
    return x;
}

// Values of one family: 0 any value, 1 small odd factors times powers of two,
// 2 equal runs, 3 the extremes 1 and the largest value, 4 multiples of 2^k·3.
std::vector<std::int64_t> values(gen::Rng& rng, int family, int n) {
    std::vector<std::int64_t> a(static_cast<std::size_t>(n));
    for (auto& v : a) {
        switch (family) {
            case 0: v = rng.uniform(1, programs::value_max); break;
            case 1: v = rng.uniform(1, 15) << rng.uniform(0, 18); break;
            case 2: v = rng.chance(70) && &v != a.data() ? *(&v - 1) : rng.uniform(1, 64); break;
            case 3: v = rng.chance(50) ? 1 : programs::value_max; break;
            default: v = rng.uniform(1, programs::value_max / 3 >> 12) * 3 << rng.uniform(0, 12); break;
        }
    }
    return a;
}

// Empty when d matches the remainder loop on a, otherwise the first mismatch.
std::string check(const std::vector<std::int64_t>& a, const std::vector<int>& d) {
    for (std::size_t p = 1; p < a.size(); ++p)
        if (d[p] != euclid(a[p - 1], a[p]))
            return "n " + std::to_string(a.size()) + " p " + std::to_string(p) + ": gcd(" + std::to_string(a[p - 1]) +
                   ", " + std::to_string(a[p]) + ") = " + std::to_string(euclid(a[p - 1], a[p])) + ", got " +
                   std::to_string(d[p]);
    return "";
}

TEST(FenwickNeighbourGcds, BothPathsEqualTheRemainderLoop) {
    const std::uint64_t seed = support::seed(26);
    gen::Rng rng(seed);
    for (int family = 0; family < 5; ++family) {
        for (int n : {1, 2, 3, 16, 17, 18, 31, 33, 1000}) {
            const std::vector<std::int64_t> a = values(rng, family, n);
            std::vector<std::int64_t> pref{0};
            for (const std::int64_t v : a) pref.push_back(pref.back() + v);
            std::vector<int> scalar(a.size(), 0);
            gf::neighbour_gcds(pref.data(), scalar.data(), 1, n);
            ASSERT_EQ(check(a, scalar), "") << "scalar, family " << family << support::replay_hint(seed);
#ifdef GCDSUM_FENWICK_AVX2
            if (!__builtin_cpu_supports("avx2")) continue;
            std::vector<int> vector(a.size(), 0);
            gf::neighbour_gcds(pref.data(), vector.data(), gf::neighbour_gcds_avx2(pref.data(), vector.data(), n), n);
            ASSERT_EQ(check(a, vector), "") << "vector, family " << family << support::replay_hint(seed);
#endif
        }
    }
}

// Both loop shapes against the remainder loop: equal values, one dividing
// the other either way, shared and lone powers of two, the extremes, random.
TEST(BinaryGcds, BothShapesEqualTheRemainderLoop) {
    gen::Rng rng(support::seed(27));
    std::vector<int> values = {1, 2, 3, 4, 6, 12, 1 << 22, 3 << 20, 6000010, 3000005, 5999999, 2147483647};
    for (int i = 0; i < 40; ++i) values.push_back(static_cast<int>(rng.uniform(1, programs::value_max)));
    for (const int x : values)
        for (const int y : values) {
            ASSERT_EQ(gcds::binary_gcd(x, y), euclid(x, y)) << x << ' ' << y;
            ASSERT_EQ(gcds::binary_gcd_diff(x, y), euclid(x, y)) << x << ' ' << y;
        }
}

}  // namespace
