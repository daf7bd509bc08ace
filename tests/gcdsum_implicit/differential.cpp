// gcdsum_implicit as a program against the brute-force reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/support/differential.h"
#include "tests/support/reference.h"

namespace {

// The program writes one line feed after the answers.
const support::Differential implicit{"gcdsum_implicit", {}, "\n"};

TEST(Differential, EveryArrayOverASmallAlphabet) {
    EXPECT_EQ(support::check_exhaustive(implicit, 5, {1, 2, 4, 6}), "");
}

TEST(Differential, RandomFamilies) {
    EXPECT_EQ(support::check_families(implicit, support::seed(1), 40, 40), "");
}

TEST(Differential, LongerArraysOfEveryFamily) {
    EXPECT_EQ(support::check_families(implicit, support::seed(2), 3, 300), "");
}

// Every ordered pair of positions: the reference answers 0 for l > r, as
// this program does.
TEST(Differential, ReversedRangesAnswerZero) {
    gen::Rng rng(support::seed(4));
    for (gen::Family f : gen::all_families) {
        for (int round = 0; round < 5; ++round) {
            gen::Instance in;
            in.a = gen::values(f, rng, static_cast<std::size_t>(rng.uniform(1, 25)));
            const auto n = static_cast<std::int64_t>(in.a.size());
            for (std::int64_t l = 1; l <= n; ++l)
                for (std::int64_t r = 1; r <= n; ++r) in.queries.push_back({l, r});
            EXPECT_EQ(support::check_instance(implicit, in), "") << "family " << gen::name(f);
        }
    }
}

// Runs of values along a divisor chain (or a chain that is not one) going up,
// down, up then down and down then up: the gcd blocks of one end and of one
// start are many and long, and they merge as the sweep moves on.
TEST(Differential, Staircases) {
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
                EXPECT_EQ(support::check_instance(implicit, in), "") << "shape " << shape << ", chain from " << chain[0];
            }
}

}  // namespace
