// gcdsum_fenwick as a program against the brute-force reference.
#include <gtest/gtest.h>

#include "tests/support/differential.h"
#include "tests/support/reference.h"

namespace {

const support::Differential fenwick{"gcdsum_fenwick", {}, ""};

TEST(FenwickDifferential, EveryArrayOverASmallAlphabet) {
    EXPECT_EQ(support::check_exhaustive(fenwick, 5, {1, 2, 4, 6}), "");
}

TEST(FenwickDifferential, RandomFamilies) {
    EXPECT_EQ(support::check_families(fenwick, support::seed(21), 40, 40), "");
}

TEST(FenwickDifferential, LongerArraysOfEveryFamily) {
    EXPECT_EQ(support::check_families(fenwick, support::seed(22), 3, 300), "");
}

}  // namespace
