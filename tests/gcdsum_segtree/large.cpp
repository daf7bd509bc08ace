// gcdsum_segtree on the largest inputs, under an 8 MiB stack.
#include <gtest/gtest.h>

#include "tests/support/reference.h"

namespace {

class Large : public testing::TestWithParam<support::Large> {};

TEST_P(Large, AnswersExactlyAndAsGcdsumStressDoes) {
    const gen::Instance in = support::large_instance(GetParam(), support::seed(5));
    EXPECT_EQ(support::check_large_exact("gcdsum_segtree", in), "");
    // Query 1 is the whole array: 7200024000020000000 on the all-6000010 array.
}

INSTANTIATE_TEST_SUITE_P(Families, Large, testing::ValuesIn(support::all_large),
                         [](const auto& p) { return std::string(support::name(p.param)); });

// The most positions the 20-level sparse table covers, with values small
// enough for the answers' 64-bit range.
TEST(TableLimit, LargestNWithDivisorRichValues) {
    const std::uint64_t seed = support::seed(6);
    gen::Instance in = support::large_instance(support::Large::random, seed, 1048575, 200000);
    gen::Rng rng(seed);
    in.a = gen::values(gen::Family::divisors, rng, in.a.size());
    const support::RunResult r = support::run_program("gcdsum_segtree", in.text());
    EXPECT_EQ(support::check_large(in, r), "") << support::replay_hint(seed);
}

TEST(TableLimit, LargestNWithEveryValueAtTheMaximumIsRefused) {
    gen::Instance in;
    in.a.assign(1048575, 6000010);
    in.queries = {{1, 1048575}};
    const support::RunResult r = support::run_program("gcdsum_segtree", in.text());
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "gcdsum_segtree: bad input: value 256204: the values so far let gcd x sum exceed the 64-bit answer "
              "range\n");
}

}  // namespace
