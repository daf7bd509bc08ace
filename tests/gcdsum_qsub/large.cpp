// gcdsum_qsub where its number is known in closed form at full size: every
// value 6000010, where one element gives v² and anything longer only 2 v².
#include <gtest/gtest.h>

#include "tests/support/check.h"

namespace {

TEST(Large, EveryValueTheLargest) {
    const gen::Instance in = support::large_instance(gen::Family::all_max, support::seed(66));
    const harness::RunResult r = harness::run_program("gcdsum_qsub", in.text());
    ASSERT_EQ(r.exit_code, 0) << r.status();
    const auto got = support::lines(r.out);
    ASSERT_EQ(got.size(), in.queries.size());
    const std::int64_t v = programs::value_max;
    for (std::size_t k = 0; k < in.queries.size(); ++k) {
        const auto [l, r2] = in.queries[k];
        ASSERT_EQ(got[k], std::to_string(l == r2 ? v * v : 2 * v * v)) << "query " << k + 1;
    }
}

}  // namespace
