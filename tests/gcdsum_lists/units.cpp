// The persistent tree of maxima, called directly, against a table of every
// version kept by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gcdsum_lists/gcdsum_lists.cpp"
#include "gen/rng.h"

namespace gl = gcdsum_lists;

namespace {

TEST(ListsTree, NoneAndEmptyRanges) {
    gl::nodes.clear();
    EXPECT_EQ(gl::val(0), 0);
    EXPECT_EQ(gl::get(0, 1, 5, 1, 5), 0);
    std::vector<gl::item> items{{7, 3}};
    EXPECT_EQ(gl::upd(0, 4, 3, items), 0u);
    const std::uint32_t t = gl::upd(0, 1, 5, items);
    EXPECT_EQ(gl::get(t, 1, 5, 4, 3), 0);
    EXPECT_EQ(gl::get(t, 1, 5, 4, 5), 0);
    EXPECT_EQ(gl::get(t, 1, 5, 3, 3), 7);
    EXPECT_EQ(gl::val(t), 7);
}

TEST(ListsTree, LeafKeepsTheLargestOfItsItems) {
    gl::nodes.clear();
    std::vector<gl::item> items{{5, 2}, {9, 2}, {4, 2}, {1, 1}};
    const std::uint32_t t = gl::upd(0, 1, 2, items);
    EXPECT_EQ(gl::get(t, 1, 2, 2, 2), 9);
    EXPECT_EQ(gl::get(t, 1, 2, 1, 1), 1);
    // A smaller value later leaves the leaf as it is.
    std::vector<gl::item> lower{{3, 2}};
    EXPECT_EQ(gl::get(gl::upd(t, 1, 2, lower), 1, 2, 2, 2), 9);
}

TEST(ListsTree, SplitKeepsTheOrderOfEachPart) {
    std::vector<gl::item> items{{1, 9}, {2, 3}, {3, 7}, {4, 1}, {5, 5}};
    EXPECT_EQ(gl::split(items, 5), 3u);
    EXPECT_EQ(items, (std::vector<gl::item>{{2, 3}, {4, 1}, {5, 5}, {1, 9}, {3, 7}}));
}

// Random versions over every n up to 40: every version, asked over every
// range after all versions exist, matches the table it had when it was made,
// also when the walk is given a bound to beat.
TEST(ListsTree, EveryOldVersionStaysAsItWas) {
    gen::Rng rng(20261220);
    for (int n = 1; n <= 40; ++n) {
        gl::nodes.clear();
        std::vector<std::uint32_t> roots{gl::nodes.make()};
        std::vector<std::vector<std::int64_t>> tables{std::vector<std::int64_t>(n + 1, 0)};
        for (int version = 0; version < 30; ++version) {
            std::vector<gl::item> items;
            const int count = static_cast<int>(rng.uniform(1, 6));
            for (int i = 0; i < count; ++i)
                items.push_back({rng.uniform(1, 1000), static_cast<int>(rng.uniform(1, n))});
            std::vector<std::int64_t> table = tables.back();
            for (const auto& [v, p] : items) table[p] = std::max(table[p], v);
            roots.push_back(gl::upd(roots.back(), 1, n, items));
            tables.push_back(table);
        }
        for (std::size_t v = 0; v < roots.size(); ++v)
            for (int lo = 1; lo <= n; ++lo)
                for (int hi = lo; hi <= n; ++hi) {
                    const auto& t = tables[v];
                    const std::int64_t want = *std::max_element(t.begin() + lo, t.begin() + hi + 1);
                    ASSERT_EQ(gl::get(roots[v], 1, n, lo, hi), want) << "n " << n << ", version " << v;
                    // A lower bound the walk may stop at: below, at and above the answer.
                    for (const std::int64_t bound : {want - 1, want, want + 1})
                        ASSERT_EQ(gl::get(roots[v], 1, n, lo, hi, bound), std::max(want, bound))
                            << "n " << n << ", version " << v << ", at least " << bound;
                }
    }
}

}  // namespace
