// gcdsum_sieve_alt against gcdsum_sieve at full size: never above it, equal
// where r = n (the pass it keeps sees every run that reaches the end), and
// every short query as its model says; on random and on factor-rich values.
#include <gtest/gtest.h>

#include <sstream>

#include "reference/sieve_alt.h"
#include "tests/support/check.h"

namespace {

std::vector<std::int64_t> numbers(const std::string& s) {
    std::vector<std::int64_t> v;
    std::istringstream is(s);
    for (std::int64_t x; is >> x;) v.push_back(x);
    return v;
}

void check(const gen::Instance& in) {
    const std::string text = in.text();
    const harness::RunResult got = harness::run_program("gcdsum_sieve_alt", text);
    ASSERT_EQ(got.status(), "exit 0") << got.err.substr(0, 300);
    const harness::RunResult exact = harness::run_program("gcdsum_sieve", text);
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
}

TEST(Large, NeverAboveTheExactSieve) { check(support::large_instance(gen::Family::uniform, support::seed(43))); }

TEST(LargeRich, ManyPrimeFactorsPerValue) { check(support::large_instance(gen::Family::rich, support::seed(44))); }

}  // namespace
