// gcdsum_sieve_alt on n = q = 200000 under an 8 MiB stack: every short query
// against the model of its own number, the whole-array query against the
// task's answer (a query with r = n is exact), and nothing above gcdsum_sieve.
#include <gtest/gtest.h>

#include <sstream>

#include "reference/sieve_alt.h"
#include "tests/gcdsum_sieve/rich_values.h"
#include "tests/support/reference.h"

namespace {

std::vector<std::int64_t> numbers(const std::string& s) {
    std::vector<std::int64_t> v;
    std::istringstream is(s);
    for (std::int64_t x; is >> x;) v.push_back(x);
    return v;
}

void check(const gen::Instance& in) {
    const std::string text = in.text();
    const support::RunResult got = support::run_program("gcdsum_sieve_alt", text);
    ASSERT_EQ(got.status(), "exit 0") << got.err.substr(0, 300);
    const support::RunResult exact = support::run_program("gcdsum_sieve", text);
    ASSERT_EQ(exact.status(), "exit 0");
    const std::vector<std::int64_t> g = numbers(got.out), e = numbers(exact.out);
    ASSERT_EQ(g.size(), in.queries.size());
    ASSERT_EQ(got.out.back(), '\n');
    for (std::size_t k = 0; k < in.queries.size(); ++k) {
        const auto [l, r] = in.queries[k];
        ASSERT_LE(g[k], e[k]) << "query " << k + 1;
        if (r == static_cast<std::int64_t>(in.a.size())) {
            ASSERT_EQ(g[k], e[k]) << "query " << k + 1;
        }
        if (r - l <= 40) {
            ASSERT_EQ(g[k], reference::sieve_alt::answer(in.a, l, r)) << "query " << k + 1 << " (" << l << ", " << r << ")";
        }
    }
    EXPECT_EQ(g[0], reference::direct_answer(in.a, 1, static_cast<std::int64_t>(in.a.size())));
}

class Large : public testing::TestWithParam<support::Large> {};

TEST_P(Large, PrintsItsOwnNumber) { check(support::large_instance(GetParam(), support::seed(43))); }

INSTANTIATE_TEST_SUITE_P(Families, Large, testing::ValuesIn(support::all_large),
                         [](const auto& p) { return std::string(support::name(p.param)); });

TEST(LargeRich, ManyPrimeFactorsPerValue) { check(sieve_tests::rich_instance(support::seed(44))); }

}  // namespace
