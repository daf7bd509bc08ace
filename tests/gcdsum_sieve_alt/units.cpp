// The model of gcdsum_sieve_alt's number held against the task's answer, and
// the program's pass against the model, in-process on many arrays.
#include <gtest/gtest.h>

#include "gcdsum_sieve_alt/gcdsum_sieve_alt.cpp"
#include "gen/families.h"
#include "reference/sieve_alt.h"
#include "reference/task.h"
#include "tests/gcdsum_sieve/load.h"
#include "tests/support/check.h"
#include "tests/support/differential.h"

namespace ga = gcdsum_sieve_alt;

namespace {

// These tests pin how far the model may differ from the task's answer, the largest gcd times sum
// over subranges of a query, and then hold the program's pass to the model on many small arrays.
// The first two need only the reference code, while the last fills the program's global tables.
TEST(Model, SmallestDeviatingInstance) {
    const gen::Instance in{{1, 2, 2}, {{1, 2}, {1, 3}, {2, 3}}};
    // For (1, 2) the best subrange is the 2 alone, 2 * 2 = 4, but its gcd run goes on to position
    // 3, past r. The model gives 1 * (1 + 2) = 3 instead.
    EXPECT_EQ(reference::sieve_alt::answers(in), (std::vector<std::int64_t>{3, 8, 8}));
    EXPECT_EQ(reference::answers(in), (std::vector<std::int64_t>{4, 8, 8}));
    EXPECT_EQ(reference::sieve_alt::answer(in.a, 1, 2), 3);
}

// Never above the task's answer, equal when r = n or l = r, and below it
// on some instances of the families the programs are run on.
TEST(Model, BelowTheTasksAnswerOnlyWhereItMayBe) {
    gen::Rng rng(support::seed(41));
    bool some_below = false;
    for (gen::Family f : gen::all_families) {
        for (int i = 0; i < 20; ++i) {
            const gen::Instance in = gen::small_instance(f, rng, 40);
            const auto model = reference::sieve_alt::answers(in), task = reference::answers(in);
            const auto n = static_cast<std::int64_t>(in.a.size());
            for (std::size_t k = 0; k < in.queries.size(); ++k) {
                const auto [l, r] = in.queries[k];
                ASSERT_LE(model[k], task[k]) << in.text();
                // Queries are 1-based, so r == n is the last position, where no run is cut off by
                // r. With l == r there is one subrange, the value squared.
                if (r == n || l == r) {
                    ASSERT_EQ(model[k], task[k]) << in.text();
                }
                if (model[k] < task[k]) some_below = true;
                ASSERT_EQ(model[k], reference::sieve_alt::answer(in.a, l, r));
            }
        }
    }
    // Without this, a model that simply equalled the task's answer would pass every check in the
    // loop.
    EXPECT_TRUE(some_below);
}

TEST(Pass, AgreesWithTheModelOnEveryArray) {
    // The sieve is built once, before the first pass, and serves every array.
    ga::sieve();
    EXPECT_EQ(support::first_failure_on_every_array(5, {1, 2, 3, 4, 6, 8, 12},
                                                    [](const gen::Instance& in) {
                                                        // Loading sets the answers back to 0, so none
                                                        // carries over from the array before.
                                                        sieve_tests::load_tables(in, ga::allocate_tables, ga::n, ga::q,
                                                                                 ga::a, ga::l, ga::r, ga::ans);
                                                        ga::passes();
                                                        return support::first_wrong_answer(
                                                            in, reference::sieve_alt::answers(in),
                                                            {ga::ans, ga::ans + in.queries.size()});
                                                    }),
              "");
}

}  // namespace
