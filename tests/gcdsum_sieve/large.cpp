// gcdsum_sieve on n = q = 200000 under an 8 MiB stack: sampled answers
// checked from the definition, and the whole output equal to gcdsum_stress's.
#include <gtest/gtest.h>

#include "tests/gcdsum_sieve/rich_values.h"
#include "tests/support/reference.h"

namespace {

void check(const gen::Instance& in) { EXPECT_EQ(support::check_large_exact("gcdsum_sieve", in), ""); }

class Large : public testing::TestWithParam<support::Large> {};

TEST_P(Large, AgreesWithStress) { check(support::large_instance(GetParam(), support::seed(43))); }

INSTANTIATE_TEST_SUITE_P(Families, Large, testing::ValuesIn(support::all_large),
                         [](const auto& p) { return std::string(support::name(p.param)); });

TEST(LargeRich, ManyPrimeFactorsPerValue) { check(sieve_tests::rich_instance(support::seed(44))); }

}  // namespace
