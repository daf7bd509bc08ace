// gcdsum_qsub's model on its worked examples, and proof that its number is
// not the task's answer (the program against the model: tests/task).
#include <gtest/gtest.h>

#include "reference/qsub.h"
#include "reference/task.h"
#include "tests/support/check.h"
#include "tests/support/differential.h"

namespace {

TEST(Model, TheWorkedExamples) {
    // The model itself, on the numbers its description gives.
    const std::pair<gen::Instance, std::vector<std::int64_t>> rows[] = {
        {{{1, 1, 1}, {{1, 3}, {1, 2}, {2, 3}, {2, 2}}}, {2, 2, 2, 1}},
        {{{8, 12, 8, 12, 8}, {{1, 5}, {2, 2}, {1, 2}, {2, 4}, {3, 5}}}, {160, 144, 144, 144, 144}},
        {{{2, 2, 2, 2}, {{1, 4}, {2, 4}, {1, 1}, {3, 4}}}, {8, 8, 4, 8}},
        {{{1, 1, 1, 1}, {{2, 4}}}, {2}},
        {{{2, 4}, {{1, 2}}}, {16}},
    };
    for (const auto& [in, want] : rows) EXPECT_EQ(reference::qsub::answers(in), want) << in.text();
}

// The program's number never exceeds the task's answer, and falls below
// it on some instances of every-range families.
TEST(Differential, BelowTheTaskAnswerOnSomeInstances) {
    const std::uint64_t seed = support::seed(61);
    gen::Rng rng(seed);
    int below = 0;
    for (gen::Family f : gen::all_families) {
        for (int i = 0; i < 40; ++i) {
            const gen::Instance in = gen::small_instance(f, rng, 40);
            const auto task = reference::answers(in);
            const auto own = reference::qsub::answers(in);
            for (std::size_t k = 0; k < task.size(); ++k) {
                ASSERT_LE(own[k], task[k]) << gen::name(f) << " query " << k + 1 << "\n" << in.text();
            }
            if (own != task) {
                ++below;
                // The program itself, against the reference, on the first such instance.
                if (below == 1) {
                    EXPECT_NE(support::check_instance({"gcdsum_qsub", {}, ""}, in), "");
                }
            }
        }
    }
    EXPECT_GT(below, 0) << support::replay_hint(seed);
}

}  // namespace
