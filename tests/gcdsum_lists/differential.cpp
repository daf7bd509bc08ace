// gcdsum_lists as a program against the brute-force reference.
#include <gtest/gtest.h>

#include "tests/support/differential.h"
#include "tests/support/reference.h"

namespace {

const support::Differential lists{"gcdsum_lists", {}, ""};

TEST(ListsDifferential, EveryArrayOverASmallAlphabet) {
    // 4 and 6 do not divide each other and their gcd is 2, so a range's gcd can be smaller than
    // each of its values. An empty string means no mismatch.
    EXPECT_EQ(support::check_exhaustive(lists, 5, {1, 2, 4, 6}), "");
}

TEST(ListsDifferential, RandomFamilies) {
    EXPECT_EQ(support::check_families(lists, support::seed(11), 40, 40), "");
}

TEST(ListsDifferential, LongerArraysOfEveryFamily) {
    EXPECT_EQ(support::check_families(lists, support::seed(12), 3, 300), "");
}

}  // namespace
