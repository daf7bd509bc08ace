// gcdsum_segtree's own lengths against the reference: around the tree's
// power-of-two sizes, where position n is the first leaf of a new half.
#include <gtest/gtest.h>

#include "gen/families.h"
#include "tests/support/check.h"
#include "tests/support/differential.h"

namespace {

TEST(Differential, LengthsAtPowersOfTwo) {
    const support::Differential segtree = support::differential(support::row("gcdsum_segtree"));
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
