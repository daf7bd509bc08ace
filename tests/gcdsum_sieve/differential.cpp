// gcdsum_sieve as a program against the brute-force reference. Every run
// builds the whole sieve, so the instance count stays moderate.
#include <gtest/gtest.h>

#include "tests/support/differential.h"
#include "tests/support/reference.h"

namespace {

const support::Differential sieve{"gcdsum_sieve", {}, ""};

// 1 has no prime; 4 and 6 give prime 2 falling and rising exponents.
TEST(Differential, EveryArrayOverASmallAlphabet) {
    EXPECT_EQ(support::check_exhaustive(sieve, 4, {1, 4, 6}), "");
}

TEST(Differential, RandomFamilies) {
    EXPECT_EQ(support::check_families(sieve, support::seed(41), 20, 40), "");
}

TEST(Differential, LongerArraysOfEveryFamily) {
    EXPECT_EQ(support::check_families(sieve, support::seed(42), 3, 300), "");
}

}  // namespace
