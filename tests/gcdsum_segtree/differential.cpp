// gcdsum_segtree's own lengths against the reference: around the tree's
// power-of-two sizes, where position n is the first leaf of a new half.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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

// Runs of values along a divisor chain (or a chain that is not one) going up,
// down, up then down and down then up: the gcd blocks of one end and of one
// start are many and long, and they merge as the sweep moves on.
TEST(Differential, Staircases) {
    const support::Differential segtree = support::differential(support::row("gcdsum_segtree"));
    const std::vector<std::int64_t> chains[] = {
        {1, 2, 4, 8, 16, 32, 64, 128},
        {1, 3, 6, 12, 36, 72, 360, 2520},
        {4, 6, 12, 18, 36, 24, 72, 10},  // neighbours that do not divide each other
    };
    enum Shape { up, down, mesa, valley };
    gen::Rng rng(support::seed(5));
    for (const auto& chain : chains)
        for (Shape shape : {up, down, mesa, valley})
            for (int round = 0; round < 3; ++round) {
                std::vector<std::int64_t> steps;
                for (std::int64_t v : chain)
                    for (std::int64_t k = rng.uniform(1, 4); k > 0; --k) steps.push_back(v);
                gen::Instance in;
                in.a = steps;
                if (shape == down || shape == valley) std::reverse(in.a.begin(), in.a.end());
                if (shape == mesa || shape == valley) in.a.insert(in.a.end(), in.a.rbegin(), in.a.rend());
                in.queries = gen::all_ranges(static_cast<std::int64_t>(in.a.size()));
                EXPECT_EQ(support::check_instance(segtree, in), "") << "shape " << shape << ", chain from " << chain[0];
            }
}

}  // namespace
