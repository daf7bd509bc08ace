// gcdsum_qsub on n = q = 200000 under an 8 MiB stack: the output shape, and
// every short query against the model.
#include <gtest/gtest.h>


#include "reference/qsub.h"
#include "tests/support/reference.h"

namespace {

class Large : public testing::TestWithParam<support::Large> {};

TEST_P(Large, AnswersAsTheModel) {
    const gen::Instance in = support::large_instance(GetParam(), support::seed(65));
    const support::RunResult r = support::run_program("gcdsum_qsub", in.text());
    ASSERT_EQ(r.exit_code, 0) << r.status() << ", stderr: " << r.err.substr(0, 300);
    ASSERT_FALSE(r.out.empty());
    ASSERT_EQ(r.out.back(), '\n');
    const auto got = support::lines(r.out);
    ASSERT_EQ(got.size(), in.queries.size());
    for (std::size_t k = 0; k < in.queries.size(); ++k) {
        const auto [l, r2] = in.queries[k];
        if (r2 - l > 40) continue;  // the model costs the square of the length
        const std::string want = std::to_string(reference::qsub::answer(in.a, reference::qsub::Window(in.a, l, r2), l, r2));
        ASSERT_EQ(got[k], want) << "query " << k + 1 << " (" << l << ", " << r2 << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Families, Large, testing::ValuesIn(support::all_large),
                         [](const auto& p) { return std::string(support::name(p.param)); });

// Every value 6000010: one element gives v², anything longer only 2 v².
TEST(Large, EveryValueTheLargest) {
    const gen::Instance in = support::large_instance(support::Large::all_max, support::seed(66));
    ASSERT_EQ(in.queries[0], (std::pair<std::int64_t, std::int64_t>{1, 200000}));
    const support::RunResult r = support::run_program("gcdsum_qsub", in.text());
    ASSERT_EQ(r.exit_code, 0) << r.status();
    const auto got = support::lines(r.out);
    ASSERT_EQ(got.size(), in.queries.size());
    EXPECT_EQ(got[0], "72000240000200");
    const std::int64_t v = 6000010;
    for (std::size_t k = 0; k < in.queries.size(); ++k) {
        const auto [l, r2] = in.queries[k];
        ASSERT_EQ(got[k], std::to_string(l == r2 ? v * v : 2 * v * v)) << "query " << k + 1;
    }
}

}  // namespace
