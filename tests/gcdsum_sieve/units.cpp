// The sieve and the phases of the directional pass, called directly. Both
// programs are built into this one binary, as their sources allow.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "gcdsum_sieve/gcdsum_sieve.cpp"
#include "gcdsum_sieve_alt/gcdsum_sieve_alt.cpp"
#include "gen/families.h"
#include "reference/task.h"
#include "tests/gcdsum_sieve/load.h"
#include "tests/support/check.h"
#include "tests/support/differential.h"

namespace gs = gcdsum_sieve;
namespace ga = gcdsum_sieve_alt;

namespace {

// Built once: the sieve is the expensive part of every run.
class Sieve : public testing::Test {
protected:
    static void SetUpTestSuite() {
        gs::sieve();
        ga::sieve();
    }
};

// Loads an instance (1-based queries) into the tables, answers 0.
void load_sieve(const gen::Instance& in) { sieve_tests::load_tables(in, gs::allocate_tables, gs::n, gs::q, gs::a, gs::l, gs::r, gs::ans); }

using Records = std::vector<std::tuple<int, int, int, int>>;  // position, exponent, run end, next lower
using Runs = std::vector<std::pair<int, std::int64_t>>;  // last position, gcd

// The maximal gcd runs of start s, by increasing last position.
Runs runs_of(int s) {
    Runs out;
    for (int i = gs::add[s]; i != 0; i = gs::runs[i - 1].next) out.push_back({gs::runs[i - 1].last, gs::runs[i - 1].g});
    return out;
}

// The method as the task states it, marking from i itself.
TEST(SieveTable, IdenticalToTheStraightforwardSieve) {
    static int plain[gs::value_slots];
    for (int i = 2; i <= gs::sieve_max; ++i)
        if (plain[i] == 0)
            for (int j = i; j <= gs::sieve_max; j += i)
                if (plain[j] == 0) plain[j] = i;
    gs::sieve();
    int first_difference = -1;
    for (int v = 2; v <= gs::sieve_max && first_difference < 0; ++v)
        if (gs::smallest_prime(static_cast<unsigned>(v)) != plain[v]) first_difference = v;
    EXPECT_EQ(first_difference, -1) << "smallest_prime(" << first_difference
                                    << ") = " << gs::smallest_prime(static_cast<unsigned>(first_difference))
                                    << ", expected " << plain[first_difference];
    EXPECT_EQ(gs::smallest_prime(6000010), 2);
    EXPECT_EQ(gs::smallest_prime(2447 * 2447), 2447);  // the largest prime marking multiples
    EXPECT_EQ(gs::smallest_prime(2437 * 2459), 2437);  // a factor above the square root
    EXPECT_EQ(gs::smallest_prime(5999993), 5999993);   // the largest prime in range
}

TEST_F(Sieve, MaximalGcdRunsByStart) {
    load_sieve({{8, 4, 8}, {}});
    gs::by_left_end();
    gs::occurrences();
    gs::links();
    gs::chains();
    EXPECT_EQ(runs_of(0), (Runs{{0, 8}, {2, 4}}));
    EXPECT_EQ(runs_of(1), (Runs{{2, 4}}));
    EXPECT_EQ(runs_of(2), (Runs{{2, 8}}));
    gs::reset();
    // The exponent of 2 falls at the 2, before the block of even values ends.
    load_sieve({{8, 2, 8, 3, 1}, {}});
    gs::by_left_end();
    gs::occurrences();
    gs::links();
    gs::chains();
    EXPECT_EQ(runs_of(0), (Runs{{0, 8}, {2, 2}, {4, 1}}));
    EXPECT_EQ(runs_of(2), (Runs{{2, 8}, {4, 1}}));
    EXPECT_EQ(runs_of(3), (Runs{{3, 3}, {4, 1}}));
    EXPECT_EQ(runs_of(4), (Runs{{4, 1}}));  // a value 1 has no records: one step to the end
    gs::reset();
}

// Every list of the pass, by prime, and where each factor's record says it
// lies: (position, prime, exponent) of records[factor_record[i]].
std::map<int, Records> all_lists() {
    std::map<int, Records> out;
    for (std::size_t list = 0; list < gs::used.size(); ++list)
        for (int i = gs::list_begin(static_cast<int>(list)); i < gs::used_end[list]; ++i) {
            const gs::rec& x = gs::records[i];
            out[gs::used[list]].push_back({x.pos, x.e, x.run_end, x.next_lower});
        }
    return out;
}
std::vector<std::tuple<int, int, int>> factor_places() {
    std::vector<std::tuple<int, int, int>> out;
    for (int j = 0; j < gs::n; ++j)
        for (int i = gs::first_factor[j]; i < gs::first_factor[j + 1]; ++i) {
            const int at = gs::factor_record[i];
            const auto list = std::upper_bound(gs::used_end.begin(), gs::used_end.end(), at) - gs::used_end.begin();
            EXPECT_EQ(gs::used[static_cast<std::size_t>(list)], gs::factors[i].p);
            EXPECT_EQ(gs::records[at].e, gs::factors[i].e);
            out.push_back({gs::records[at].pos, gs::factors[i].p, gs::records[at].e});
        }
    return out;
}

// The reversed pass turns the forward pass's lists around in place; they
// must be the lists, links and factor records that building them afresh
// from the reversed array gives.
TEST_F(Sieve, TheReversedPassHasTheListsOfTheReversedArray) {
    for (const std::uint64_t seed : {46u, 47u}) {
        gen::Instance in = support::large_instance(gen::Family::rich, support::seed(seed), 3000, 1);
        for (int i = 0; i < 400; ++i) in.a[static_cast<std::size_t>(i)] = 1 << (i % 5);  // falling and rising exponents
        std::reverse(in.a.begin(), in.a.end());
        load_sieve(in);
        gs::by_left_end();
        gs::occurrences();
        gs::links();
        const auto fresh = all_lists();
        const auto fresh_places = factor_places();
        gs::reset();

        std::reverse(in.a.begin(), in.a.end());
        load_sieve(in);
        gs::solve();
        std::reverse(gs::a, gs::a + gs::n);
        gs::mirror_factors();
        gs::factors_known = true;
        gs::by_left_end();
        gs::occurrences();
        gs::links();
        EXPECT_EQ(all_lists(), fresh);
        EXPECT_EQ(factor_places(), fresh_places);
        gs::chains();
        gs::sweep();
        gs::reset();
        gs::factors_known = false;
    }
}

// Resetting only what a pass filled must leave every list as at program
// start, so the next pass starts from the same state.
TEST_F(Sieve, APassLeavesEveryListEmpty) {
    gen::Rng rng(support::seed(45));
    gen::Instance in;
    for (int i = 0; i < 3000; ++i) in.a.push_back(gen::values(gen::Family::mixed, rng, 1)[0]);
    in.queries = gen::random_ranges(rng, 3000, 3000);
    load_sieve(in);
    gs::passes();
    std::int64_t ranges_left = 0, lists_left = 0;
    for (int i = 0; i < gs::d.slots; ++i) ranges_left += gs::d.at[i] != 0;
    for (int x = 0; x < gs::n + 2; ++x) lists_left += (gs::qq[x] != 0) + (gs::have[x] != 0) + (gs::add[x] != 0);
    EXPECT_EQ(ranges_left, 0);
    EXPECT_EQ(lists_left, 0);
    EXPECT_TRUE(gs::used.empty());
    EXPECT_TRUE(gs::used_end.empty());
    EXPECT_EQ(gs::run_count, 0);
}

// Both passes in-process, on far more arrays than the program runs allow.
TEST_F(Sieve, PassesAgreeWithTheReferenceOnEveryArray) {
    EXPECT_EQ(support::first_failure_on_every_array(5, {1, 2, 3, 4, 6, 8, 12},
                                                    [](const gen::Instance& in) {
                                                        load_sieve(in);
                                                        gs::passes();
                                                        return support::first_wrong_answer(
                                                            in, reference::answers(in),
                                                            {gs::ans, gs::ans + in.queries.size()});
                                                    }),
              "");
}

// The checks fire only outside the input layer's limits: a value 0 keeps the
// gcd unchanged at `to`, and a right end n has no run reaching it. The
// diagnostic names the program's own source unit.
// Passes over [2, 0] (gcd(2, 0) = 2: the gcd does not change at `to`) and
// with the query (1, 3) over two values, in either program's tables.
void sieve_value_zero() {
    gs::allocate_tables(2, 1);
    gs::n = 2, gs::q = 0, gs::a[0] = 2, gs::a[1] = 0;
    gs::solve();
}
void alt_value_zero() {
    ga::allocate_tables(2, 1);
    ga::n = 2, ga::q = 0, ga::a[0] = 2, ga::a[1] = 0;
    ga::solve();
}
void sieve_right_end_past_n() {
    gs::allocate_tables(2, 1);
    gs::n = 2, gs::q = 1, gs::a[0] = 1, gs::a[1] = 1, gs::l[0] = 0, gs::r[0] = 2;
    gs::solve();
}
void alt_right_end_past_n() {
    ga::allocate_tables(2, 1);
    ga::n = 2, ga::q = 1, ga::a[0] = 1, ga::a[1] = 1, ga::l[0] = 0, ga::r[0] = 2;
    ga::solve();
}

TEST_F(Sieve, ConsistencyChecksNameTheirUnit) {
    EXPECT_DEATH(sieve_value_zero(),
                 "/gcdsum_sieve/gcdsum_sieve\\.cpp:[0-9]+: .*Assertion `G != gcd\\(G, a\\[to\\]\\)' failed");
    EXPECT_DEATH(sieve_right_end_past_n(), "/gcdsum_sieve/gcdsum_sieve\\.cpp:[0-9]+: .*Assertion `G != -1' failed");
    EXPECT_DEATH(alt_value_zero(),
                 "/gcdsum_sieve_alt/gcdsum_sieve_alt\\.cpp:[0-9]+: .*Assertion `G != gcd\\(G, a\\[to\\]\\)' failed");
    EXPECT_DEATH(alt_right_end_past_n(), "/gcdsum_sieve_alt/gcdsum_sieve_alt\\.cpp:[0-9]+: .*Assertion `G != -1' failed");
}

}  // namespace
