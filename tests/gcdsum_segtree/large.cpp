// gcdsum_segtree on the largest inputs, under an 8 MiB stack.
#include <gtest/gtest.h>

#include "tests/support/reference.h"

namespace {

class Large : public testing::TestWithParam<support::Large> {};

TEST_P(Large, AnswersExactlyAndAsGcdsumStressDoes) {
    const gen::Instance in = support::large_instance(GetParam(), support::seed(5));
    // 200000 × 6000010² is still below 2^63 - 1, about 9.22 × 10^18, so even the largest answer
    // can be compared exactly.
    EXPECT_EQ(support::check_large_exact("gcdsum_segtree", in), "");
    // Query 1 is the whole array: 7200024000020000000 on the all-6000010 array.
}

INSTANTIATE_TEST_SUITE_P(Families, Large, testing::ValuesIn(support::all_large),
                         [](const auto& p) { return std::string(support::name(p.param)); });

TEST(TableLimit, LargestNWithDivisorRichValues) {
    // Kept in a variable so that a failure can print the seed needed to replay it.
    const std::uint64_t seed = support::seed(6);
    const gen::Instance in = support::widest_instance(seed);
    const support::RunResult r = support::run_program("gcdsum_segtree", in.text());
    EXPECT_EQ(support::check_large(in, r), "") << support::replay_hint(seed);
}

TEST(TableLimit, LargestNWithEveryValueAtTheMaximumIsRefused) {
    // With every value 6000010, n × v² passes 2^63 - 1 from n = 256204 on, so a refusal is
    // expected instead of a wrapped answer.
    EXPECT_EQ(support::check_refuses_overflowing_values("gcdsum_segtree"), "");
}

}  // namespace
