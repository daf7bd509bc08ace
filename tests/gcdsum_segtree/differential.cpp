// gcdsum_segtree as a program against the brute-force reference.
#include <gtest/gtest.h>

#include "tests/support/differential.h"
#include "tests/support/reference.h"

namespace {

const support::Differential segtree{"gcdsum_segtree", {}, ""};

TEST(Differential, EveryArrayOverASmallAlphabet) {
    EXPECT_EQ(support::check_exhaustive(segtree, 5, {1, 2, 4, 6}), "");
}

TEST(Differential, RandomFamilies) {
    EXPECT_EQ(support::check_families(segtree, support::seed(1), 40, 40), "");
}

TEST(Differential, LongerArraysOfEveryFamily) {
    EXPECT_EQ(support::check_families(segtree, support::seed(2), 3, 300), "");
}

// Lengths around the tree's power-of-two sizes, where position n is the
// first leaf of a new half.
TEST(Differential, LengthsAtPowersOfTwo) {
    gen::Rng rng(support::seed(3));
    for (std::size_t n : {1, 2, 3, 4, 7, 8, 9, 15, 16, 17, 63, 64, 65}) {
        for (gen::Family f : gen::all_families) {
            gen::Instance in;
            in.a = gen::values(f, rng, n);
            in.queries = gen::all_ranges(static_cast<std::int64_t>(n));
            EXPECT_EQ(support::check_instance(segtree, in), "") << "n " << n << ", family " << gen::name(f);
        }
    }
}

}  // namespace
