// The doubling-block engine, called directly.
#include <gtest/gtest.h>

#include <sstream>

#include "gcdsum_stress/gcdsum_stress.cpp"
#include "gen/families.h"
#include "tests/support/check.h"

namespace gs = gcdsum_stress;

namespace {

// The engine and its helpers are checked by fixed values worked out by hand, and by comparing
// fast_sol with brute_sol on the same 0-based queries. The generator tests rely on std::rand
// repeating its stream after std::srand with the same seed.
TEST(Engine, FastLog) {
    // The result is the logarithm rounded down: 200000 lies between 2^17 = 131072 and 2^18 =
    // 262144, so 17.
    const std::pair<int, int> table[] = {{1, 0}, {2, 1}, {3, 1}, {4, 2}, {1000, 9}, {200000, 17}, {1 << 30, 30}};
    for (auto [x, want] : table) EXPECT_EQ(gs::fast_log(x), want) << x;
}

TEST(Engine, BlocksOfTheWorkedExample) {
    // (0, 4) uses level 2 with blocks [0..3] and [1..4]; (1, 3) level 1.
    EXPECT_EQ(gs::fast_sol({8, 12, 8, 12, 8}, {{0, 4}, {1, 3}}), (std::vector<std::int64_t>{192, 144}));
}

TEST(Engine, BlockShapesAtLevelEdges) {
    // Length a power of two (one block twice), length 2^(K+1)-1 (blocks that
    // share one position), length 1, and queries given longest first.
    const std::vector<int> a{6, 4, 2, 8, 6, 3, 9, 12};
    // For example (0, 6) has length 7, so its level 2 blocks are [0..3] and [3..6], sharing
    // position 3.
    const std::vector<std::pair<int, int>> qs{{0, 7}, {0, 6}, {1, 7}, {0, 3}, {2, 4}, {3, 3}, {5, 6}, {0, 0}};
    EXPECT_EQ(gs::fast_sol(a, qs), gs::brute_sol(a, qs));
}

TEST(Engine, QueryTwiceInOneRunMatchesAFreshRun) {
    gen::Rng rng(support::seed(11));
    const gen::Instance big = gen::small_instance(gen::Family::divisors, rng, 60);
    const gen::Instance small = gen::small_instance(gen::Family::pow2, rng, 20);
    auto convert = [](const gen::Instance& in) {
        std::vector<int> a(in.a.begin(), in.a.end());
        std::vector<std::pair<int, int>> qs;
        // Instances count positions from 1, the engine from 0.
        for (auto [l, r] : in.queries) qs.push_back({static_cast<int>(l - 1), static_cast<int>(r - 1)});
        return std::pair{a, qs};
    };
    const auto [a1, q1] = convert(big);
    const auto [a2, q2] = convert(small);
    // The larger instance must run first, so that the smaller one meets its leftovers.
    const auto first = gs::fast_sol(a1, q1);
    // A shorter second instance runs over blocks the first one left behind.
    EXPECT_EQ(gs::fast_sol(a2, q2), gs::brute_sol(a2, q2));
    EXPECT_EQ(gs::fast_sol(a1, q1), first);
    EXPECT_EQ(first, gs::brute_sol(a1, q1));
}

TEST(Reference, RowAndColumnPasses) {
    // In (0, 2) the 9 alone gives 81, more than 3 * 18 = 54 for all three values.
    EXPECT_EQ(gs::brute_sol({3, 6, 9, 1, 12}, {{0, 4}, {0, 2}, {3, 3}, {3, 4}, {1, 4}}),
              (std::vector<std::int64_t>{144, 81, 1, 144, 144}));
    // Below the diagonal the table stays 0.
    EXPECT_EQ(gs::brute_sol({5, 7}, {{1, 0}}), (std::vector<std::int64_t>{0}));
}

TEST(Generator, DrawsNThenValuesAndListsEveryRange) {
    std::srand(7);
    const auto [a, qs] = gs::gen();
    // Seeding again replays the stream, so the draws below must come in the generator's order: n
    // first, then one per value.
    std::srand(7);
    const auto n = 1 + std::rand() % 1000;
    ASSERT_EQ(static_cast<int>(a.size()), n);
    for (int v : a) EXPECT_EQ(v, 1 + std::rand() % 20);
    // This check also keeps qs[k] in bounds below, where k takes one step per range.
    ASSERT_EQ(qs.size(), a.size() * (a.size() + 1) / 2);
    std::size_t k = 0;
    for (int i = 0; i < n; ++i)
        for (int j = i; j < n; ++j, ++k) EXPECT_EQ(qs[k], (std::pair<int, int>{i, j}));
}

TEST(StressCheck, DumpIsTheInputFormatWithTrailingBlanks) {
    std::ostringstream os;
    // Queries go in 0-based and come out 1-based, so {1, 2} is written as 2 3.
    gs::write_instance(os, {4, 2, 2}, {{0, 0}, {1, 2}});
    EXPECT_EQ(os.str(), "3 2\n4 2 2 \n1 1\n2 3\n");
}

TEST(StressCheck, AgreeingRoundWritesNothing) {
    std::srand(20261220);
    testing::internal::CaptureStdout();
    gs::test();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(Generator, RandHelperStaysInRange) {
    std::srand(3);
    for (int i = 0; i < 1000; ++i) {
        // Both bounds are inclusive. The loop checks the range only, not that either end is ever
        // drawn.
        const auto v = gs::rand(-5, 5);
        EXPECT_GE(v, -5);
        EXPECT_LE(v, 5);
    }
}

}  // namespace
