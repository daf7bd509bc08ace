// gcdsum_runs on the longest array its table levels allow, under an 8 MiB
// stack: whole runs at the top level, and one run at the 64-bit edge.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "reference/runs.h"
#include "tests/support/check.h"

namespace {

// Exit 0, one line per query, and every query the model answers cheaply
// (short ones, few runs, and the first long ones) as the model says.
void expect_as_model(const gen::Instance& in, const harness::RunResult& r) {
    ASSERT_EQ(r.exit_code, 0) << r.status() << ", stderr: " << r.err.substr(0, 300);
    ASSERT_FALSE(r.out.empty());
    ASSERT_EQ(r.out.back(), '\n');
    const auto got = support::lines(r.out);
    ASSERT_EQ(got.size(), in.queries.size());
    const reference::runs::Model model(in.a);
    int long_checked = 0;
    for (std::size_t k = 0; k < in.queries.size(); ++k) {
        const auto [l, r2] = in.queries[k];
        if (r2 - l > 64 && long_checked++ >= 200) continue;
        ASSERT_EQ(got[k], std::to_string(model.answer(l, r2))) << "query " << k + 1 << " (" << l << ", " << r2 << ")";
    }
}

// 2^20 - 1 values in runs, so ranges of whole runs use the top table level.
TEST(Longest, EveryTableLevel) {
    gen::Rng rng(support::seed(76));
    gen::Instance in;
    const std::size_t n = (std::size_t{1} << 20) - 1;
    in.a.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        in.a[i] = (i > 0 && rng.chance(60)) ? in.a[i - 1] : rng.uniform(1, 1000);
    // Two runs that beat everything else, one seen only by the lower half of
    // the top-level lookup of (1, n), one only by the upper half of (20, n).
    for (std::size_t i = 9; i < 12; ++i) in.a[i] = 5000;
    for (std::size_t i = n - 12; i < n - 9; ++i) in.a[i] = 4000;
    const auto last = static_cast<std::int64_t>(n);
    in.queries = {{1, last}, {20, last}, {2, last - 1}};
    for (int k = 0; k < 500; ++k) {
        std::int64_t l = rng.uniform(1, static_cast<std::int64_t>(n)), r = rng.uniform(1, static_cast<std::int64_t>(n));
        in.queries.push_back({std::min(l, r), std::max(l, r)});
    }
    const harness::RunResult r = harness::run_program("gcdsum_runs", in.text());
    expect_as_model(in, r);
    EXPECT_EQ(r.out.substr(0, 18), "75000000\n48000000\n");
}

// One run of 2^20 - 1 copies of the largest value the input layer accepts at
// that length: the run's value is the largest answer that fits in 64 bits.
TEST(Longest, OneRunNearTheSixtyFourBitEdge) {
    const std::int64_t n = (std::int64_t{1} << 20) - 1;
    // The largest v with n × v² ≤ 2^63 - 1.
    const std::int64_t cap = std::numeric_limits<std::int64_t>::max() / n;
    auto v = static_cast<std::int64_t>(std::sqrt(static_cast<double>(cap)));
    while (v * v > cap) --v;
    while ((v + 1) * (v + 1) <= cap) ++v;
    gen::Instance in;
    in.a.assign(static_cast<std::size_t>(n), v);
    in.queries = {{1, 1}, {n, n}, {1, n}, {5, 9}};
    const harness::RunResult r = harness::run_program("gcdsum_runs", in.text());
    ASSERT_EQ(r.exit_code, 0) << r.status() << ", stderr: " << r.err.substr(0, 300);
    const std::string whole = std::to_string(n * v * v);
    EXPECT_EQ(r.out, whole + '\n' + whole + '\n' + whole + '\n' + std::to_string(v * v * (n - 4)) + '\n');
}

}  // namespace
