// gcdsum_implicit as a program against the brute-force reference.
#include <gtest/gtest.h>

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

}  // namespace
