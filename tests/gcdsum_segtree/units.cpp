// The segment tree of maxima, called directly.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "gcdsum_segtree/gcdsum_segtree.cpp"
#include "gen/rng.h"
#include "tests/support/check.h"

using gcdsum_segtree::segtree;

namespace {

// The table's two-cell gcd against the one-cell loop, each lane on its own:
// ones, equal values, divisors either way and random pairs, mixed across lanes.
TEST(GcdTable, TwoCellsInStepMatchOneAtATime) {
    gen::Rng rng(support::seed(33));
    std::vector<std::uint32_t> values = {1, 2, 3, 4, 6, 12, 1024, 6000010, 3000005, 5999999};
    for (int i = 0; i < 30; ++i) values.push_back(static_cast<std::uint32_t>(rng.uniform(1, 6000010)));
    for (std::uint32_t x0 : values)
        for (std::uint32_t y0 : values) {
            const std::uint32_t x1 = values[rng.uniform(0, values.size() - 1)], y1 = values[rng.uniform(0, values.size() - 1)];
            std::uint32_t g0 = 0, g1 = 0;
            gcd_table::gcd2(x0, y0, x1, y1, g0, g1);
            ASSERT_EQ(g0, std::gcd(x0, y0)) << x0 << ' ' << y0 << " beside " << x1 << ' ' << y1;
            ASSERT_EQ(g1, std::gcd(x1, y1)) << x1 << ' ' << y1 << " beside " << x0 << ' ' << y0;
            ASSERT_EQ(gcd_table::gcd(x0, y0), std::gcd(x0, y0)) << x0 << ' ' << y0;
        }
}

// Range gcds and both searches against a fold of the values, for every
// range of arrays whose gcds fall in long and short steps, at lengths around
// the powers of two where the levels end.
TEST(GcdTable, RangesAndSearchesAgreeWithAFold) {
    gen::Rng rng(support::seed(34));
    const std::uint32_t pool[] = {1, 2, 4, 8, 12, 24, 36, 72, 5040, 720720};
    for (int n : {1, 2, 3, 4, 5, 7, 8, 9, 16, 17, 31, 33, 64, 65}) {
        std::vector<std::uint32_t> a(static_cast<std::size_t>(n) + 1, 0);  // 1-based
        for (int i = 1; i <= n; ++i) a[i] = rng.chance(60) && i > 1 ? a[i - 1] : pool[rng.uniform(0, std::size(pool) - 1)];
        gcd_table::Table t(static_cast<std::size_t>(n), std::vector<std::uint32_t>(gcd_table::cells_for(static_cast<std::size_t>(n))));
        for (int i = 1; i <= n; ++i) t.set(static_cast<std::size_t>(i), a[i]);
        t.build();
        const auto fold = [&](int l, int r) {
            std::uint32_t g = 0;
            for (int i = l; i <= r; ++i) g = std::gcd(g, a[i]);
            return g;
        };
        for (int l = 1; l <= n; ++l)
            for (int r = l; r <= n; ++r) {
                const std::uint32_t g = fold(l, r);
                ASSERT_EQ(t.range(l, r), g) << "n " << n << ", " << l << " … " << r;
                // g holds for l … r: the last end up to each bound with that
                // gcd from l, and the first start down to each bound with it
                // to r.
                for (int to = r; to <= n; ++to) {
                    int want = r;
                    while (want < to && fold(l, want + 1) == g) ++want;
                    ASSERT_EQ(t.last_end(r, g, to), want) << "n " << n << ", from " << l << " … " << r << " to " << to;
                }
                for (int from = l; from >= 1; --from) {
                    int want = l;
                    while (want > from && fold(want - 1, r) == g) --want;
                    ASSERT_EQ(t.first_start(l, g, from), want) << "n " << n << ", " << l << " … " << r << " from " << from;
                }
            }
    }
}

TEST(Segtree, FreshTreeIsZeroEverywhere) {
    const segtree t(5);
    for (int l = 0; l < t.size; ++l)
        for (int r = l; r <= t.size; ++r) EXPECT_EQ(t.get(l, r), 0) << l << ' ' << r;
}

TEST(Segtree, RaisesKeepTheLargerAndEmptyRangesAreZero) {
    segtree t(4);
    t.upd(4, 9);  // position n is a leaf
    t.upd(4, 5);
    EXPECT_EQ(t.get(4, 5), 9);
    EXPECT_EQ(t.get(4, 4), 0);
    EXPECT_EQ(t.get(0, 4), 0);
    EXPECT_EQ(t.get(0, t.size), 9);
    // A tree of one leaf.
    segtree one(0);
    one.upd(0, 3);
    EXPECT_EQ(one.get(0, 1), 3);
}

TEST(Segtree, AgreesWithAPlainArrayOfMaxima) {
    gen::Rng rng(support::seed(31));
    for (int round = 0; round < 20; ++round) {
        const int n = static_cast<int>(rng.uniform(1, 70));
        segtree t(n);
        std::vector<std::int64_t> plain(static_cast<std::size_t>(t.size), 0);
        for (int step = 0; step < 300; ++step) {
            if (rng.chance(50)) {
                const int pos = static_cast<int>(rng.uniform(0, n));
                const std::int64_t v = rng.uniform(0, std::int64_t{1} << 62);
                t.upd(pos, v);
                plain[pos] = std::max(plain[pos], v);
            } else {
                const int l = static_cast<int>(rng.uniform(0, t.size)), r = static_cast<int>(rng.uniform(0, t.size));
                std::int64_t want = 0;
                for (int i = l; i < r; ++i) want = std::max(want, plain[i]);
                ASSERT_EQ(t.get(l, r), want) << "n " << n << ", [" << l << ", " << r << ")\n"
                                                          << support::replay_hint(support::seed(31));
            }
        }
    }
}

// The node array by its definition after random raises: a leaf holds its
// position's largest raise, every other node the larger of its children.
TEST(Segtree, NodesHoldTheirChildrensMaximum) {
    gen::Rng rng(support::seed(32));
    segtree t(13);  // size 16
    std::vector<std::int64_t> plain(16, 0);
    for (int step = 0; step < 200; ++step) {
        const int pos = static_cast<int>(rng.uniform(0, 15));
        const std::int64_t v = rng.uniform(0, 1000);
        t.upd(pos, v);
        plain[pos] = std::max(plain[pos], v);
        for (int p = 0; p < 16; ++p) ASSERT_EQ(t.t[15 + p], plain[p]) << "leaf " << p;
        for (std::size_t node = 0; node < 15; ++node)
            ASSERT_EQ(t.t[node], std::max(t.t[2 * node + 1], t.t[2 * node + 2])) << "node " << node;
    }
}

}  // namespace
