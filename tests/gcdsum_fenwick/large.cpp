// gcdsum_fenwick on n = q = 200000 under an 8 MiB stack: sampled queries
// checked from the definition, and the whole output equal to gcdsum_stress's.
#include <gtest/gtest.h>

#include "tests/support/reference.h"

namespace {

class FenwickLarge : public testing::TestWithParam<support::Large> {};

TEST_P(FenwickLarge, AnswersExactlyAndAsGcdsumStress) {
    const gen::Instance in = support::large_instance(GetParam(), support::seed(25));
    const std::string text = in.text();
    const support::RunResult r = support::run_program("gcdsum_fenwick", text);
    EXPECT_EQ(support::check_large(in, r), "");
    const support::RunResult stress = support::run_program("gcdsum_stress", text);
    ASSERT_EQ(stress.exit_code, 0) << stress.status();
    EXPECT_TRUE(r.out == stress.out) << "the outputs differ";
    if (GetParam() == support::Large::all_max) {
        EXPECT_EQ(r.out.substr(0, 20), "7200024000020000000\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Families, FenwickLarge, testing::ValuesIn(support::all_large),
                         [](const auto& p) { return std::string(support::name(p.param)); });

}  // namespace
