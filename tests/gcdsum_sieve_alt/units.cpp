// The model of gcdsum_sieve_alt's number held against the task's answer, and
// the program's pass against the model, in-process on many arrays.
#include <gtest/gtest.h>

#include "gcdsum_sieve_alt/gcdsum_sieve_alt.cpp"
#include "gen/instance.h"
#include "tests/gcdsum_sieve_alt/model.h"
#include "tests/support/reference.h"

namespace ga = gcdsum_sieve_alt;

namespace {

TEST(Model, SmallestDeviatingInstance) {
    const gen::Instance in{{1, 2, 2}, {{1, 2}, {1, 3}, {2, 3}}};
    EXPECT_EQ(alt_model::answers(in), (std::vector<std::int64_t>{3, 8, 8}));
    EXPECT_EQ(support::reference_answers(in), (std::vector<std::int64_t>{4, 8, 8}));
    EXPECT_EQ(alt_model::answer(in.a, 1, 2), 3);
}

// Never above the task's answer, equal when r = n or l = r, and below it
// on some instances of the families the programs are run on.
TEST(Model, BelowTheTasksAnswerOnlyWhereItMayBe) {
    gen::Rng rng(support::seed(41));
    bool some_below = false;
    for (gen::Family f : gen::all_families) {
        for (int i = 0; i < 20; ++i) {
            const gen::Instance in = gen::small_instance(f, rng, 40);
            const auto model = alt_model::answers(in), task = support::reference_answers(in);
            const auto n = static_cast<std::int64_t>(in.a.size());
            for (std::size_t k = 0; k < in.queries.size(); ++k) {
                const auto [l, r] = in.queries[k];
                ASSERT_LE(model[k], task[k]) << in.text();
                if (r == n || l == r) {
                    ASSERT_EQ(model[k], task[k]) << in.text();
                }
                if (model[k] < task[k]) some_below = true;
                ASSERT_EQ(model[k], alt_model::answer(in.a, l, r));
            }
        }
    }
    EXPECT_TRUE(some_below);
}

TEST(Pass, AgreesWithTheModelOnEveryArray) {
    ga::sieve();
    const std::int64_t alphabet[] = {1, 2, 3, 4, 6, 8, 12};
    std::string failure;
    for (std::size_t n = 1; n <= 5 && failure.empty(); ++n) {
        gen::every_array(n, std::size(alphabet), [&](const std::vector<std::int64_t>& idx) {
            if (!failure.empty()) return;
            gen::Instance in;
            for (std::int64_t i : idx) in.a.push_back(alphabet[i - 1]);
            in.queries = gen::all_ranges(static_cast<std::int64_t>(n));
            ga::n = static_cast<int>(n);
            ga::q = static_cast<int>(in.queries.size());
            for (std::size_t i = 0; i < n; ++i) ga::a[i] = static_cast<int>(in.a[i]);
            for (int k = 0; k < ga::q; ++k) {
                ga::l[k] = static_cast<int>(in.queries[k].first) - 1;
                ga::r[k] = static_cast<int>(in.queries[k].second) - 1;
                ga::ans[k] = 0;
            }
            ga::passes();
            const std::vector<std::int64_t> want = alt_model::answers(in);
            for (std::size_t k = 0; k < want.size() && failure.empty(); ++k)
                if (ga::ans[k] != want[k])
                    failure = "query " + std::to_string(k + 1) + ": expected " + std::to_string(want[k]) + ", got " +
                              std::to_string(ga::ans[k]) + "\n" + in.text();
        });
    }
    EXPECT_EQ(failure, "");
}

}  // namespace
