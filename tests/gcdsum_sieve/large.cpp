// gcdsum_sieve on n = q = 200000 under an 8 MiB stack: sampled answers
// checked from the definition, and the whole output equal to gcdsum_stress's.
#include <gtest/gtest.h>

#include "tests/gcdsum_sieve/rich_values.h"
#include "tests/support/reference.h"

namespace {

void check(const gen::Instance& in) {
    const std::string text = in.text();
    const support::RunResult got = support::run_program("gcdsum_sieve", text);
    EXPECT_EQ(support::check_large(in, got), "");
    const support::RunResult stress = support::run_program("gcdsum_stress", text);
    ASSERT_EQ(stress.exit_code, 0);
    EXPECT_TRUE(got.out == stress.out) << "output differs from gcdsum_stress's";
}

class Large : public testing::TestWithParam<support::Large> {};

TEST_P(Large, AgreesWithStress) { check(support::large_instance(GetParam(), support::seed(43))); }

INSTANTIATE_TEST_SUITE_P(Families, Large, testing::ValuesIn(support::all_large),
                         [](const auto& p) { return std::string(support::name(p.param)); });

TEST(LargeRich, ManyPrimeFactorsPerValue) { check(sieve_tests::rich_instance(support::seed(44))); }

}  // namespace
