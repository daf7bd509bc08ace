// gcdsum_stress as a program against the brute-force reference.
#include <gtest/gtest.h>

#include "tests/support/differential.h"
#include "tests/support/reference.h"

namespace {

// Program runs on a small exhaustive set, then on random and longer arrays, each expecting an
// empty failure text.
const support::Differential stress{"gcdsum_stress", {}, ""};

TEST(Differential, EveryArrayOverASmallAlphabet) {
    // 4 and 6 share only 2 and neither divides the other, so a gcd can drop below both values.
    EXPECT_EQ(support::check_exhaustive(stress, 5, {1, 2, 4, 6}), "");
}

TEST(Differential, RandomFamilies) {
    EXPECT_EQ(support::check_families(stress, support::seed(1), 40, 40), "");
}

TEST(Differential, LongerArraysOfEveryFamily) {
    EXPECT_EQ(support::check_families(stress, support::seed(2), 3, 300), "");
}

}  // namespace
