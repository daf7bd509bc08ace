// cyclewalk as a program against the walk taken one move at a time, byte for
// byte, on every shape of p and every kind of step count.
#include <gtest/gtest.h>

#include <string>

#include "reference/cyclewalk.h"
#include "tests/support/check.h"
#include "harness/process.h"

namespace {

TEST(CycleWalkDifferential, EveryShapeAndStepCount) {
    const std::uint64_t seed = support::seed(81);
    gen::Rng rng(seed);
    for (gen::cyclewalk::Shape shape : gen::cyclewalk::all_shapes) {
        for (int round = 0; round < 12; ++round) {
            const int n = static_cast<int>(round < 8 ? rng.uniform(1, 40) : rng.uniform(41, 400));
            gen::cyclewalk::Instance in{n, 0, gen::cyclewalk::make_p(shape, n, rng)};
            for (int k : gen::cyclewalk::step_counts(n, rng)) {
                in.k = k;
                const harness::RunResult got = harness::run_program("cyclewalk", in.text(), 20);
                const std::string want = reference::cyclewalk::output(reference::cyclewalk::answers(in));
                ASSERT_EQ(got.status(), "exit 0") << in.text() << got.err;
                ASSERT_EQ(got.err, "");
                ASSERT_EQ(got.out, want) << gen::cyclewalk::name(shape) << "\n"
                                         << in.text() << support::replay_hint(seed);
            }
        }
    }
}

}  // namespace
