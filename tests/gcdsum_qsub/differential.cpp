// gcdsum_qsub as a program against a model of its own number, and proof that
// this number is not the task's answer.
#include <gtest/gtest.h>

#include "reference/qsub.h"
#include "reference/task.h"
#include "tests/support/differential.h"
#include "tests/support/reference.h"

namespace {

const support::Differential qsub{"gcdsum_qsub", reference::qsub::answers, ""};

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

TEST(Differential, EveryArrayOverASmallAlphabet) {
    EXPECT_EQ(support::check_exhaustive(qsub, 5, {1, 2, 4, 6}), "");
}

TEST(Differential, RandomFamilies) {
    EXPECT_EQ(support::check_families(qsub, support::seed(61), 40, 40), "");
}

TEST(Differential, LongerArraysOfEveryFamily) {
    EXPECT_EQ(support::check_families(qsub, support::seed(62), 3, 200), "");
}

// The same instances as RandomFamilies: the program's number never exceeds
// the task's answer, and falls below it on some of them.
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
