// The implicit tree over 64-bit keys and its midpoints, called directly.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "gcdsum_implicit/gcdsum_implicit.cpp"
#include "gen/rng.h"
#include "tests/support/check.h"

namespace gi = gcdsum_implicit;
using gi::MAX;
using gi::MIN;

namespace {

__extension__ typedef __int128 i128;

// (l + r) / 2 truncated toward zero, in a type where l + r fits.
std::int64_t exact_midpoint(std::int64_t l, std::int64_t r) {
    return static_cast<std::int64_t>((static_cast<i128>(l) + r) / 2);
}

TEST(Midpoint, RootAndTheNonNegativeLeftEdge) {
    EXPECT_EQ(gi::midpoint(MIN, MAX), 0);
    for (int k = 2; k <= 63; ++k) {
        const std::int64_t r = static_cast<std::int64_t>((std::uint64_t{1} << k) - 1);
        EXPECT_EQ(gi::midpoint(0, r), (std::int64_t{1} << (k - 1)) - 1) << "[0, 2^" << k << " - 1)";
    }
}

TEST(Midpoint, TruncatesTowardZeroEverywhere) {
    const std::int64_t edges[] = {MIN, MIN + 1, MIN + 2, MIN / 2, -7, -4, -3, -2, -1, 0, 1, 2, 3, MAX / 2, MAX - 2, MAX - 1, MAX};
    for (std::int64_t l : edges)
        for (std::int64_t r : edges) {
            if (l < r) {
                EXPECT_EQ(gi::midpoint(l, r), exact_midpoint(l, r)) << l << ' ' << r;
            }
        }
    gen::Rng rng(support::seed(41));
    for (int i = 0; i < 100000; ++i) {
        std::int64_t l = static_cast<std::int64_t>(rng.next()), r = static_cast<std::int64_t>(rng.next());
        if (i % 2 == 0) r = l + rng.uniform(0, 1000) * (l < 0 ? 1 : -1);  // short ranges on both sides
        if (l > r) std::swap(l, r);
        if (l == r) continue;
        ASSERT_EQ(gi::midpoint(l, r), exact_midpoint(l, r)) << l << ' ' << r;
    }
}

std::int64_t get(const gi::segtree& t, std::int64_t ql, std::int64_t qr) { return t.get(ql, qr); }
void set(gi::segtree& t, std::int64_t pos, std::int64_t v) { t.set(pos, v); }

TEST(ImplicitTree, EmptyTreeAnswersMin) {
    const gi::segtree t;
    EXPECT_EQ(get(t, 0, 10), MIN);
    EXPECT_EQ(get(t, MIN, MAX), MIN);
}

TEST(ImplicitTree, OneRaise) {
    gi::segtree t;
    set(t, 5, 10);
    EXPECT_EQ(get(t, 5, 6), 10);
    EXPECT_EQ(get(t, 6, 100), MIN);
    EXPECT_EQ(get(t, 0, 6), 10);
    EXPECT_EQ(get(t, 0, 5), MIN);
    set(t, 5, 7);  // smaller: no change
    EXPECT_EQ(get(t, 5, 6), 10);
}

TEST(ImplicitTree, NegativeValueIsNotNothing) {
    gi::segtree t;
    set(t, 3, -4);
    EXPECT_EQ(get(t, 0, 10), -4);
}

TEST(ImplicitTree, EmptyOrReversedQueryRangeAnswersMin) {
    gi::segtree t;
    set(t, 5, 10);
    EXPECT_EQ(get(t, 5, 5), MIN);
    EXPECT_EQ(get(t, 6, 5), MIN);
    EXPECT_EQ(get(t, MAX, MIN), MIN);
}

TEST(ImplicitTree, KeysZeroAndOneMeetOnlyAtTheBottom) {
    gi::segtree t;
    set(t, 0, 1);
    set(t, 1, 2);
    EXPECT_EQ(get(t, 0, 1), 1);
    EXPECT_EQ(get(t, 1, 2), 2);
    EXPECT_EQ(get(t, 0, 2), 2);
}

TEST(ImplicitTree, NodesAreMadeOnlyOnThePathOfARaise) {
    gi::segtree t;
    const std::size_t before = gi::nodes.size();
    set(t, 5, 10);
    // The root, [0, 2^k - 1) for k = 63 … 3, then [3, 7), [5, 7) and the leaf.
    EXPECT_EQ(gi::nodes.size() - before, 65u);
    set(t, 5, 11);
    get(t, MIN, MAX);
    get(t, 100, 200);
    EXPECT_EQ(gi::nodes.size() - before, 65u);
    set(t, 6, 1);  // the other half of [5, 7)
    EXPECT_EQ(gi::nodes.size() - before, 66u);
}

// The tree by its definition, walked from the root: a leaf holds the largest
// value raised at its key, an inner node the larger of its children's, and a
// node exists exactly where a raised key lies below it. Returns the number
// of nodes met, or -1 after a failure.
long check_shape(std::uint32_t node, std::int64_t l, std::int64_t r,
                        const std::map<std::int64_t, std::int64_t>& raised) {
    const auto first = raised.lower_bound(l);
    const bool any = first != raised.end() && first->first < r;
    if (node == 0) {
        EXPECT_FALSE(any) << "no node over [" << l << ", " << r << ") below a raised key";
        return any ? -1 : 0;
    }
    EXPECT_TRUE(any) << "a node over [" << l << ", " << r << ") with nothing raised below it";
    if (!any) return -1;
    const gi::segtree::Node& x = gi::nodes[node];
    if (gi::span(l, r) == 1) {
        EXPECT_EQ(x.mx, first->second) << "leaf " << l;
        return x.mx == first->second && x.lc == 0 && x.rc == 0 ? 1 : -1;
    }
    const std::int64_t m = gi::midpoint(l, r);
    const long left = check_shape(x.lc, l, m, raised), right = check_shape(x.rc, m, r, raised);
    if (left < 0 || right < 0) return -1;
    const std::int64_t want = std::max(x.lc == 0 ? MIN : gi::nodes[x.lc].mx, x.rc == 0 ? MIN : gi::nodes[x.rc].mx);
    EXPECT_EQ(x.mx, want) << "inner node over [" << l << ", " << r << ")";
    return x.mx == want ? 1 + left + right : -1;
}

// Raise patterns of the solver's sweep and others, with the whole tree
// checked after every raise: each node made, and only those, holds what the
// definition says, whether a raise lands near the others or far away.
TEST(ImplicitTree, EveryNodeHoldsItsChildrensMaximumAfterEveryRaise) {
    struct Pattern {
        const char* name;
        std::vector<std::pair<std::int64_t, std::int64_t>> raises;
    };
    std::vector<Pattern> patterns;
    {
        Pattern sweep{"sweep from the right end", {}};
        for (std::int64_t i = 40; i >= 1; --i) {
            sweep.raises.push_back({i, i * i});
            sweep.raises.push_back({i - 1, 0});
            sweep.raises.push_back({40, 1000 + i});
        }
        patterns.push_back(sweep);
    }
    {
        gen::Rng rng(support::seed(44));
        Pattern near{"random keys 0 … 300", {}}, far{"keys over the whole range", {}};
        for (int k = 0; k < 300; ++k) {
            near.raises.push_back({rng.uniform(0, 300), rng.uniform(-5, 1000)});
            far.raises.push_back({static_cast<std::int64_t>(rng.next() >> (rng.uniform(0, 63))) *
                                      (rng.chance(50) ? 1 : -1),
                                  rng.uniform(0, 1000)});
        }
        patterns.push_back(near);
        patterns.push_back(far);
    }
    {
        // The same keys again and again with growing values, as the sweep
        // raises a staircase's block ends, and once a key outside all of
        // them, which moves the tree's top.
        Pattern again{"the same keys at every round, one far key between", {}};
        for (std::int64_t round = 1; round <= 6; ++round) {
            for (std::int64_t key = 100; key <= 300; key += 20) again.raises.push_back({key, round * 1000 - key});
            if (round == 3) again.raises.push_back({-5, 1});
        }
        patterns.push_back(again);
    }
    patterns.push_back({"a leaf, then ever farther keys", {{7, 1}, {6, 2}, {8, 0}, {1000, 5}, {-1, 3}, {MIN, 9}, {MAX - 1, 1}}});
    patterns.push_back({"the smallest value first", {{3, MIN}, {3, MIN}, {4, MIN}, {2, 5}}});
    for (const Pattern& p : patterns) {
        gi::segtree t;
        std::map<std::int64_t, std::int64_t> raised;
        const std::size_t before = gi::nodes.size();
        for (const auto& [key, v] : p.raises) {
            set(t, key, v);
            auto [it, fresh] = raised.try_emplace(key, v);
            if (!fresh) it->second = std::max(it->second, v);
            const long met = check_shape(t.root, MIN, MAX, raised);
            ASSERT_EQ(met, static_cast<long>(gi::nodes.size() - before)) << p.name << ", after a raise at " << key;
            ASSERT_EQ(get(t, MIN, MAX), gi::nodes[t.root].mx) << p.name;
        }
    }
}

TEST(ImplicitTree, ExtremeKeys) {
    gi::segtree t;
    set(t, MIN, 1);
    set(t, MAX - 1, 2);
    set(t, -1, 3);
    EXPECT_EQ(get(t, MIN, MIN + 1), 1);
    EXPECT_EQ(get(t, MAX - 1, MAX), 2);
    EXPECT_EQ(get(t, MIN, 0), 3);
    EXPECT_EQ(get(t, 0, MAX), 2);
    EXPECT_EQ(get(t, MIN + 1, -1), MIN);
    EXPECT_EQ(get(t, MIN, MAX), 3);
}

TEST(ImplicitTree, AgreesWithAMapOfMaxima) {
    const std::uint64_t seed = support::seed(43);
    gen::Rng rng(seed);
    // Keys clustered in a few places over the whole range, so that ranges
    // cover, cut and miss raised keys.
    const std::int64_t centres[] = {MIN, -1000000007, -1, 0, 1, 200000, std::int64_t{1} << 40, MAX - 1};
    auto key = [&] {
        const std::int64_t c = centres[rng.uniform(0, std::size(centres) - 1)];
        const std::int64_t d = rng.uniform(-50, 50);
        if (d < 0 && c < MIN - d) return MIN;
        if (d > 0 && c > MAX - 1 - d) return MAX - 1;
        return c + d;
    };
    for (int round = 0; round < 10; ++round) {
        gi::segtree t;
        std::map<std::int64_t, std::int64_t> plain;
        for (int step = 0; step < 2000; ++step) {
            if (rng.chance(50)) {
                const std::int64_t k = key(), v = static_cast<std::int64_t>(rng.next());
                set(t, k, v);
                auto [it, fresh] = plain.try_emplace(k, v);
                if (!fresh) it->second = std::max(it->second, v);
            } else {
                std::int64_t ql = key(), qr = key();
                if (rng.chance(90) && ql > qr) std::swap(ql, qr);
                std::int64_t want = MIN;
                for (auto it = plain.lower_bound(ql); it != plain.end() && it->first < qr; ++it)
                    want = std::max(want, it->second);
                ASSERT_EQ(get(t, ql, qr), want) << "[" << ql << ", " << qr << ")\n" << support::replay_hint(seed);
            }
        }
    }
}

}  // namespace
