// gcdsum_sieve_alt as a program against the model of its own number, on the
// instances gcdsum_sieve is checked on.
#include <gtest/gtest.h>

#include "reference/sieve_alt.h"
#include "tests/support/differential.h"
#include "tests/support/reference.h"

namespace {

const support::Differential alt{"gcdsum_sieve_alt", reference::sieve_alt::answers, ""};

TEST(Differential, EveryArrayOverASmallAlphabet) {
    EXPECT_EQ(support::check_exhaustive(alt, 4, {1, 4, 6}), "");
}

TEST(Differential, RandomFamilies) {
    EXPECT_EQ(support::check_families(alt, support::seed(41), 20, 40), "");
}

TEST(Differential, LongerArraysOfEveryFamily) {
    EXPECT_EQ(support::check_families(alt, support::seed(42), 3, 300), "");
}

}  // namespace
