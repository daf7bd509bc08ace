// Every range gcd-sum solver against what its row says it prints: the
// task's answers for an exact solver, its model for a restricted one, byte
// for byte with the trailer its row names, on small instances where every
// range is a query.
#include <gtest/gtest.h>

#include "gen/families.h"
#include "gen/worst_cases.h"
#include "tests/support/check.h"
#include "tests/support/differential.h"

namespace {

using Row = const programs::Program*;

class Solver : public testing::TestWithParam<Row> {
protected:
    void SetUp() override {
        if (!support::built(GetParam()->name)) GTEST_SKIP() << GetParam()->name << " is not built";
    }
    const programs::Program& row() const { return *GetParam(); }
    support::Differential differential() const { return support::differential(row()); }
    // Every run of these builds the whole 6000010-entry sieve first, six
    // times the start of the others: fewer instances, the ones that matter to
    // a sieve (1 has no prime, 4 and 6 give prime 2 falling and rising exponents).
    bool sieve_start() const { return row().name == "gcdsum_sieve" || row().name == "gcdsum_sieve_alt"; }
};

TEST_P(Solver, EveryArrayOverASmallAlphabet) {
    if (sieve_start())
        EXPECT_EQ(support::check_exhaustive(differential(), 4, {1, 4, 6}), "");
    else
        EXPECT_EQ(support::check_exhaustive(differential(), 5, {1, 2, 4, 6}), "");
}

TEST_P(Solver, RandomFamilies) {
    EXPECT_EQ(support::check_families(differential(), support::seed(1), sieve_start() ? 20 : 40, 40), "");
}

TEST_P(Solver, LongerArraysOfEveryFamily) {
    EXPECT_EQ(support::check_families(differential(), support::seed(2), 3, 300), "");
}

// Runs that keep growing for long stretches and stop together, from either
// side; the longest lists the values allow; and a fall of one prime meeting
// a rise of another at every split of a halving descent.
TEST_P(Solver, StaircasesAndSlopes) {
    struct Shape {
        std::size_t n, step;
        int top;
    };
    const Shape shapes[] = {{40, 1, 22}, {60, 2, 9}, {70, 3, 19}, {90, 7, 5}, {120, 5, 22}};
    for (const auto& [n, step, top] : shapes) {
        for (const auto& a : {gen::staircase(n, step, top), gen::staircase_reversed(n, step, top), gen::mesa(n, step, top)}) {
            const gen::Instance in{a, gen::all_ranges(static_cast<std::int64_t>(n))};
            EXPECT_EQ(support::check_instance(differential(), in), "") << "n " << n << " step " << step << " top " << top;
        }
    }
    for (std::size_t n : {5, 17, 64, 100}) {
        const gen::Instance in{gen::split_slopes(n, gen::descent_splits(n, 1, n - 2)),
                               gen::all_ranges(static_cast<std::int64_t>(n))};
        EXPECT_EQ(support::check_instance(differential(), in), "") << "slopes, n " << n;
    }
}

std::string row_name(const testing::TestParamInfo<Row>& info) { return std::string(info.param->name); }

INSTANTIATE_TEST_SUITE_P(Rows, Solver, testing::ValuesIn(support::solver_rows()), row_name);

// The rows whose query order is `any`: every ordered pair of positions, l > r
// answering 0.
class AnyOrder : public Solver {};

TEST_P(AnyOrder, ReversedRangesAnswerZero) {
    gen::Rng rng(support::seed(4));
    for (gen::Family f : gen::all_families) {
        for (int round = 0; round < 5; ++round) {
            gen::Instance in;
            in.a = gen::values(f, rng, static_cast<std::size_t>(rng.uniform(1, 25)));
            const auto n = static_cast<std::int64_t>(in.a.size());
            for (std::int64_t l = 1; l <= n; ++l)
                for (std::int64_t r = 1; r <= n; ++r) in.queries.push_back({l, r});
            EXPECT_EQ(support::check_instance(differential(), in), "") << "family " << gen::name(f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, AnyOrder, testing::ValuesIn(support::solver_rows(programs::QueryOrder::any)), row_name);

// The rows whose query order is `ordered` refuse l > r at that query: an
// online program has written the answers before it, an offline one nothing.
class Ordered : public Solver {};

TEST_P(Ordered, ReversedRangeIsRefusedWhereItStands) {
    const gen::Instance before{{4, 2, 2}, {{1, 3}}};
    const std::string text = gen::Instance{before.a, {{1, 3}, {3, 2}}}.text();
    const harness::RunResult r = harness::run_program(std::string(row().name), text);
    EXPECT_EQ(r.status(), "exit 2");
    EXPECT_EQ(r.err, std::string(row().name) +
                         ": bad input: query 2: left end 3 is greater than right end 2 (line 4, column 1)\n");
    const std::string answered =
        row().answering == programs::Answering::online ? support::answers_text(differential().expected(before)) : "";
    EXPECT_EQ(r.out, answered);
}

INSTANTIATE_TEST_SUITE_P(Rows, Ordered, testing::ValuesIn(support::solver_rows(programs::QueryOrder::ordered)),
                         row_name);

}  // namespace
