// gcdsum_fenwick as a program against the brute-force reference.
#include <gtest/gtest.h>

#include "gen/worst_cases.h"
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

// Runs that keep growing for long stretches and stop together, from either
// side, and the longest lists the values allow, on shapes small enough for
// every range to be a query.
TEST(FenwickDifferential, StaircasesAndSlopes) {
    struct shape {
        std::size_t n, step;
        int top;
    };
    const shape shapes[] = {{40, 1, 22}, {60, 2, 9}, {70, 3, 19}, {90, 7, 5}, {120, 5, 22}};
    for (const auto& [n, step, top] : shapes) {
        for (const auto& a : {gen::staircase(n, step, top), gen::staircase_reversed(n, step, top), gen::mesa(n, step, top)}) {
            gen::Instance in{a, gen::all_ranges(static_cast<std::int64_t>(n))};
            EXPECT_EQ(support::check_instance(fenwick, in), "") << "n " << n << " step " << step << " top " << top;
        }
    }
    for (std::size_t n : {5, 17, 64, 100}) {
        gen::Instance in{gen::split_slopes(n, gen::descent_splits(n, 1, n - 2)), gen::all_ranges(static_cast<std::int64_t>(n))};
        EXPECT_EQ(support::check_instance(fenwick, in), "") << "slopes, n " << n;
    }
}

}  // namespace
