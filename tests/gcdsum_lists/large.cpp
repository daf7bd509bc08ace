// gcdsum_lists on n = q = 200000 under an 8 MiB stack: sampled queries
// checked from the definition, and the whole output equal to gcdsum_stress's.
#include <gtest/gtest.h>

#include "tests/support/reference.h"

namespace {

class ListsLarge : public testing::TestWithParam<support::Large> {};

TEST_P(ListsLarge, AnswersExactlyAndAsGcdsumStress) {
    const gen::Instance in = support::large_instance(GetParam(), support::seed(15));
    EXPECT_EQ(support::check_large_exact("gcdsum_lists", in), "");
    // Query 1 is the whole array: 7200024000020000000 on the all-6000010 array.
}

INSTANTIATE_TEST_SUITE_P(Families, ListsLarge, testing::ValuesIn(support::all_large),
                         [](const auto& p) { return std::string(support::name(p.param)); });

}  // namespace
