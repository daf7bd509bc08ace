// The q_sub_best tree called directly: node summaries, get and comb.
#include <gtest/gtest.h>

#include <limits>
#include <numeric>

#include "gcdsum_qsub/gcdsum_qsub.cpp"
#include "gen/families.h"

namespace gq = gcdsum_qsub;

namespace {

using List = gq::run_list;

// The tree over a, with pr filled as the driver fills it.
gq::q_sub_best tree_of(const std::vector<int>& a) {
    const int n = static_cast<int>(a.size());
    // pr is one global array that comb reads too, so a tree can be queried with get only until the
    // next tree_of call overwrites the prefix sums.
    gq::pr[0] = 0;
    for (int i = 0; i < n; ++i) gq::pr[i + 1] = gq::pr[i] + a[i];
    gq::q_sub_best t(n);
    t.build(1, 0, n - 1, a.data());
    return t;
}

TEST(Tree, Leaf) {
    const auto t = tree_of({7});
    EXPECT_EQ(t.node(1).pre, (List{{7, 0}}));
    EXPECT_EQ(t.node(1).suf, (List{{7, 0}}));
    EXPECT_EQ(t.node(1).best, 49);
}

TEST(Tree, ADivisorBesideItsMultiple) {
    const auto t = tree_of({2, 4});
    EXPECT_EQ(t.node(1).pre, (List{{2, 0}}));
    // Each entry is a gcd and the index where it first appears walking inward from that end. Best
    // is 4 × 4 = 16, since the pair gives only 2 × 6 = 12.
    EXPECT_EQ(t.node(1).suf, (List{{4, 1}, {2, 0}}));
    EXPECT_EQ(t.node(1).best, 16);
}

TEST(Tree, ThreeOnesLoseTheWholeRange) {
    const auto t = tree_of({1, 1, 1});
    // The gcd is already 1 at index 1, so index 0 adds no entry. A range crossing into [2..2]
    // therefore starts at 1 and gives 1 × 2, not the 3 of the whole array.
    EXPECT_EQ(t.node(2).suf, (List{{1, 1}}));  // node [0..1]
    EXPECT_EQ(t.node(1).best, 2);
}

TEST(Tree, EightTwelveSplitsAfterTheMiddle) {
    const auto t = tree_of({8, 12, 8, 12, 8});
    EXPECT_EQ(t.node(2).suf, (List{{8, 2}, {4, 1}}));   // [0..2]
    EXPECT_EQ(t.node(3).pre, (List{{12, 3}, {4, 4}}));  // [3..4]
    // The farthest entries, 4 at index 1 and 4 at index 4, give 4 × (12 + 8 + 12 + 8) = 160. The
    // whole array would give 4 × 48 = 192, but index 0 is in no suffix entry.
    EXPECT_EQ(t.node(1).best, 160);
    EXPECT_EQ(tree_of({2, 2, 2, 2}).node(1).best, 8);
}

TEST(Get, LeftAfterRightIsTheEmptyNode) {
    const auto t = tree_of({3, 6, 9});
    const gq::q_node e = t.get(1, 0, 2, 2, 1);
    EXPECT_TRUE(e.pre.empty());
    EXPECT_TRUE(e.suf.empty());
    EXPECT_EQ(e.best, 0);
}

TEST(Comb, TheEmptyNodeChangesNothing) {
    const auto t = tree_of({12, 8, 6, 9});
    const gq::q_node x = t.node(1);
    // Both orders are tried because comb is not symmetric: it joins the left node's suf to the
    // right node's pre.
    for (const gq::q_node& c : {gq::q_sub_best::comb({}, x), gq::q_sub_best::comb(x, {})}) {
        EXPECT_EQ(c.pre, x.pre);
        EXPECT_EQ(c.suf, x.suf);
        EXPECT_EQ(c.best, x.best);
    }
}

TEST(Comb, AProductPastSixtyFourBitsWrapsInsteadOfTrapping) {
    // Outside the task's limits: 3 × 2^62 keeps its low 64 bits, a negative
    // number, so it never becomes the best.
    gq::pr[0] = 0;
    gq::pr[1] = std::int64_t{1} << 62;
    gq::q_node L, R;
    // Both entries sit at index 0, so the crossing sum is pr[1] - pr[0] = 2^62. Three times that
    // wraps to -2^62, which loses to 5.
    L.suf = {{3, 0}};
    R.pre = {{3, 0}};
    L.best = 5;
    EXPECT_EQ(gq::q_sub_best::comb(L, R).best, 5);
}

// The lists of every summary get returns are exactly the change points of
// its range, taken from the definition.
TEST(Get, ListsAreTheChangePointsOfTheRange) {
    gen::Rng rng(20261220);
    for (gen::Family f : gen::all_families) {
        for (int round = 0; round < 10; ++round) {
            const auto v = gen::values(f, rng, static_cast<std::size_t>(rng.uniform(1, 30)));
            const std::vector<int> a(v.begin(), v.end());
            const int n = static_cast<int>(a.size());
            const auto t = tree_of(a);
            for (int l = 0; l < n; ++l)
                for (int r = l; r < n; ++r) {
                    List pre, suf;
                    // gcd(0, x) is x, so starting from 0 makes the first element always open the
                    // list.
                    int g = 0;
                    for (int j = l; j <= r; ++j) {
                        const int h = std::gcd(g, a[j]);
                        if (h != g) pre.push_back({h, j});
                        g = h;
                    }
                    g = 0;
                    for (int i = r; i >= l; --i) {
                        const int h = std::gcd(g, a[i]);
                        // Only a change is recorded, so equal gcds keep the index nearest r: 8,
                        // 12, 8 gives 8 at its last index, 4 at the middle one and nothing for the
                        // first.
                        if (h != g) suf.push_back({h, i});
                        g = h;
                    }
                    const gq::q_node got = t.get(1, 0, n - 1, l, r);
                    ASSERT_EQ(got.pre, pre) << gen::name(f) << " [" << l << ".." << r << "]";
                    ASSERT_EQ(got.suf, suf) << gen::name(f) << " [" << l << ".." << r << "]";
                }
        }
    }
}

}  // namespace
