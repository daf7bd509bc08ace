// gcdsum_sieve on values with many prime factors each, at full size: the
// whole output equal to gcdsum_stress's and sampled answers from the definition.
#include <gtest/gtest.h>

#include "tests/support/check.h"

namespace {

TEST(LargeRich, ManyPrimeFactorsPerValue) {
    EXPECT_EQ(support::check_large_exact(support::row("gcdsum_sieve"), support::large_instance(gen::Family::rich, support::seed(44))), "");
}

}  // namespace
