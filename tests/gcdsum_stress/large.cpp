// gcdsum_stress on n = q = 200000, under an 8 MiB stack.
#include <gtest/gtest.h>

#include "tests/support/reference.h"

namespace {

// Each large family becomes one named test that runs the program and checks its output.
class Large : public testing::TestWithParam<support::Large> {};

TEST_P(Large, AnswersExactly) {
    const gen::Instance in = support::large_instance(GetParam(), support::seed(5));
    const support::RunResult r = support::run_program("gcdsum_stress", in.text());
    EXPECT_EQ(support::check_large(in, r), "");
    if (GetParam() == support::Large::all_max) {
        // The first query's best is the whole array: 200000 values of 6000010 give 6000010 *
        // 6000010 * 200000, which still fits in a signed 64-bit integer.
        EXPECT_EQ(r.out.substr(0, 20), "7200024000020000000\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Families, Large, testing::ValuesIn(support::all_large),
                         [](const auto& p) { return std::string(support::name(p.param)); });

}  // namespace
