// Full-size runs under an 8 MiB stack: n = 200000 with k = n - 1, where the
// literal walk would take 4 × 10^10 moves, and n = 10^7. The output's shape
// is checked whole and sampled starts against the literal walk.
#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

#include "reference/cyclewalk.h"
#include "tests/support/check.h"
#include "harness/process.h"

namespace {

using gen::cyclewalk::Shape;

void check_run(Shape shape, int n, int k, std::uint64_t seed) {
    gen::Rng rng(seed);
    const gen::cyclewalk::Instance in{n, k, gen::cyclewalk::make_p(shape, n, rng)};
    const std::string context = std::string(gen::cyclewalk::name(shape)) + ", n = " + std::to_string(n) +
                                ", k = " + std::to_string(k) + "; " + support::replay_hint(seed);
    const harness::RunResult got = harness::run_program("cyclewalk", in.text(), 60);
    ASSERT_EQ(got.status(), "exit 0") << context << "\n" << got.err;

    // n numbers, each followed by one blank, then the line feed.
    std::vector<std::int64_t> printed;
    printed.reserve(n);
    const char* at = got.out.data();
    const char* const end = at + got.out.size();
    while (at < end && *at != '\n') {
        std::int64_t v = 0;
        const auto [next, ec] = std::from_chars(at, end, v);
        ASSERT_TRUE(ec == std::errc{} && next < end && *next == ' ') << "number " << printed.size() + 1 << ", " << context;
        printed.push_back(v);
        at = next + 1;
    }
    ASSERT_EQ(end - at, 1) << "the output must end in one line feed; " << context;
    ASSERT_EQ(printed.size(), static_cast<std::size_t>(n)) << context;

    const std::vector<int> to = reference::cyclewalk::moves(in.p);
    std::vector<int> starts{0, n - 1, n / 2};
    // A sampled start costs the test k mod n moves of its own.
    for (int s = n > 1000000 ? 1 : 12; s > 0; --s) starts.push_back(static_cast<int>(rng.uniform(0, n - 1)));
    for (int s : starts) ASSERT_EQ(printed[s], reference::cyclewalk::answer(in, to, s)) << "start " << s + 1 << ", " << context;
}

TEST(CycleWalkLarge, NMinusOneMovesOnEveryShape) {
    const std::uint64_t seed = support::seed(91);
    for (Shape shape : gen::cyclewalk::all_shapes) check_run(shape, 200000, 199999, seed);
}

// One test each, so that the four runs of 10^7 numbers go in parallel.
class TenMillion : public testing::TestWithParam<std::pair<Shape, int>> {};

TEST_P(TenMillion, Positions) { check_run(GetParam().first, 10000000, GetParam().second, support::seed(92)); }

INSTANTIATE_TEST_SUITE_P(CycleWalkLarge, TenMillion,
                         testing::Values(std::pair{Shape::single_cycle, 2147483647}, std::pair{Shape::mixed_cycles, 9999999},
                                         std::pair{Shape::random_values, 2147483647}, std::pair{Shape::chain, 9999999}),
                         [](const auto& p) { return std::string(gen::cyclewalk::name(p.param.first)); });

}  // namespace
