// Every range gcd-sum solver on the largest inputs, under an 8 MiB stack:
// n = q = 200000 of six families, n at the row's own limit where that is
// wider than the task's, and the refusal of values that could overflow.
// Exact solvers: sampled queries against the definition and the whole
// output equal to gcdsum_stress's; restricted ones: the queries their model
// answers cheaply.
#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>

#include "gen/families.h"
#include "tests/support/check.h"

namespace {

using Row = const programs::Program*;

// The random families with the longest gcd chains and the largest answers,
// and two worst cases: long runs stopping together, and one query cut apart
// at every split (the small shapes of each run in the differential suite).
const gen::Family large_families[] = {gen::Family::uniform,  gen::Family::all_max,   gen::Family::pow2,
                                      gen::Family::divisors, gen::Family::staircase, gen::Family::repeated_query};

std::string row_name(const testing::TestParamInfo<Row>& p) { return std::string(p.param->name); }

class Large : public testing::TestWithParam<std::tuple<Row, gen::Family>> {};

TEST_P(Large, AnswersAsItsRowSays) {
    const auto [row, family] = GetParam();
    if (!support::built(row->name)) GTEST_SKIP() << row->name << " is not built";
    const std::uint64_t seed = support::seed(5);
    EXPECT_EQ(support::check_large_run(*row, support::large_instance(family, seed)), "") << support::replay_hint(seed);
}

INSTANTIATE_TEST_SUITE_P(Rows, Large,
                         testing::Combine(testing::ValuesIn(support::solver_rows()), testing::ValuesIn(large_families)),
                         [](const auto& p) {
                             return std::string(std::get<0>(p.param)->name) + "_" + gen::name(std::get<1>(p.param));
                         });

class Limits : public testing::TestWithParam<Row> {
protected:
    void SetUp() override {
        if (!support::built(GetParam()->name)) GTEST_SKIP() << GetParam()->name << " is not built";
    }
};

// As many positions as the row allows, with values small enough for every
// answer to fit.
TEST_P(Limits, LargestN) {
    const std::uint64_t seed = support::seed(6);
    EXPECT_EQ(support::check_large_run(*GetParam(), support::widest_instance(GetParam()->n_max, seed)), "")
        << support::replay_hint(seed);
}

// The rows that take more than the task's 200000 positions; the others' n_max
// is the size every Large test already has.
std::vector<Row> wider_rows() {
    std::vector<Row> rows;
    for (Row p : support::solver_rows())
        if (p->n_max > programs::contract.n_max) rows.push_back(p);
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Rows, Limits, testing::ValuesIn(wider_rows()), row_name);

// The rows whose n_max lets an all-6000010 array overflow gcd x sum.
class Overflow : public Limits {};

TEST_P(Overflow, LargestNWithEveryValueAtTheMaximumIsRefused) {
    EXPECT_EQ(support::check_refuses_overflowing_values(std::string(GetParam()->name), GetParam()->n_max), "");
}

std::vector<Row> overflowing_rows() {
    std::vector<Row> rows;
    for (Row p : support::solver_rows())
        if (p->n_max > INT64_MAX / programs::value_max / programs::value_max) rows.push_back(p);
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Rows, Overflow, testing::ValuesIn(overflowing_rows()),
                         row_name);

}  // namespace
