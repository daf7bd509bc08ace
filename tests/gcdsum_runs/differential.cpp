// gcdsum_runs' model on its worked examples, and proof that its number is
// not the task's answer (the program against the model: tests/task).
#include <gtest/gtest.h>

#include "reference/runs.h"
#include "reference/task.h"
#include "tests/support/check.h"
#include "tests/support/differential.h"

namespace {

TEST(Model, TheWorkedExamples) {
    const std::pair<gen::Instance, std::vector<std::int64_t>> rows[] = {
        {{{1, 1}, {{1, 1}, {1, 2}, {2, 2}}}, {2, 2, 2}},
        {{{5, 5, 5}, {{2, 2}, {1, 2}, {2, 3}, {1, 3}}}, {50, 75, 75, 75}},
        {{{4, 2, 4}, {{1, 3}, {1, 2}}}, {16, 16}},
        {{{3, 3, 1, 3, 3}, {{1, 5}, {2, 4}, {3, 3}, {2, 3}}}, {18, 9, 1, 9}},
    };
    for (const auto& [in, want] : rows) EXPECT_EQ(reference::runs::answers(in), want) << in.text();
}

// The program's number differs from the task's answer on some instances of
// every-range families, and in both directions.
TEST(Differential, DiffersFromTheTaskAnswerOnSomeInstances) {
    const std::uint64_t seed = support::seed(71);
    gen::Rng rng(seed);
    int below = 0, above = 0;
    for (gen::Family f : gen::all_families) {
        for (int i = 0; i < 40; ++i) {
            const gen::Instance in = gen::small_instance(f, rng, 40);
            const auto task = reference::answers(in);
            const auto own = reference::runs::answers(in);
            const int before = below + above;
            for (std::size_t k = 0; k < task.size(); ++k) {
                below += own[k] < task[k];
                above += own[k] > task[k];
            }
            // The program itself, against the reference, on the first such instance.
            if (before == 0 && below + above > 0) {
                EXPECT_NE(support::check_instance({"gcdsum_runs", {}, ""}, in), "");
            }
        }
    }
    EXPECT_GT(below, 0) << support::replay_hint(seed);
    EXPECT_GT(above, 0) << support::replay_hint(seed);
}

}  // namespace
