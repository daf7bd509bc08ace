// The summing walks against the walk taken one move at a time, on every
// function of up to 6 positions, on cycles of every length and on random
// shapes, for step counts below, at and above the cycle lengths.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cyclewalk/cyclewalk.cpp"
#include "reference/cyclewalk.h"
#include "tests/support/check.h"

namespace {

using std::int64_t;

// base plus the positions (1-based) of r moves along `to`, from every start.
std::vector<int64_t> moved(const std::vector<int>& to, int r, int64_t base) {
    std::vector<int64_t> a(to.size());
    for (std::size_t i = 0; i < to.size(); ++i) {
        int64_t sum = base;
        int at = static_cast<int>(i);
        for (int t = 0; t < r; ++t) {
            at = to[at];
            sum += at + 1;
        }
        a[i] = sum;
    }
    return a;
}

bool is_permutation(const std::vector<int>& to) {
    std::vector<bool> hit(to.size(), false);
    for (int v : to) {
        if (hit[v]) return false;
        hit[v] = true;
    }
    return true;
}

std::string show(const std::vector<int>& to, int r) {
    std::string s = "moves to:";
    for (int v : to) s += ' ' + std::to_string(v);
    return s + "; r = " + std::to_string(r);
}

// Every routine that applies to `to` gives the literal numbers.
void check(const std::vector<int>& to, int r, int64_t base, const std::string& context = "") {
    const auto want = moved(to, r, base);
    ASSERT_EQ(cyclewalk::walk_graph(to, r, base), want) << "walk_graph, " << show(to, r) << context;
    if (is_permutation(to)) {
        ASSERT_EQ(cyclewalk::walk_cycles(to, r, base), want) << "walk_cycles, " << show(to, r) << context;
    }
    ASSERT_EQ(cyclewalk::walk_literal(to, r, base), want) << "walk_literal, " << show(to, r) << context;
}

TEST(CycleWalkRoutines, EveryFunctionOfUpToSixPositions) {
    for (int n = 1; n <= 6; ++n) {
        std::vector<int> to(n, 0);
        for (;;) {
            for (int r = 0; r <= 2 * n + 1; ++r) check(to, r, r % 3 == 0 ? 0 : 1000003);
            int j = 0;  // next function in counting order
            while (j < n && ++to[j] == n) to[j++] = 0;
            if (j == n) break;
        }
    }
}

TEST(CycleWalkRoutines, CyclesOfEveryLength) {
    gen::Rng rng(support::seed(71));
    const int n = 60;
    for (int len = 1; len <= n; ++len) {
        const auto to = reference::cyclewalk::moves(gen::cyclewalk::with_cycles(n, gen::cyclewalk::split(n, len), rng));
        for (int r = 0; r <= 2 * n; ++r) check(to, r, 7, "; cycle length " + std::to_string(len));
    }
}

TEST(CycleWalkRoutines, RandomShapes) {
    const std::uint64_t seed = support::seed(72);
    gen::Rng rng(seed);
    for (gen::cyclewalk::Shape shape : gen::cyclewalk::all_shapes) {
        for (int round = 0; round < 60; ++round) {
            const int n = static_cast<int>(round < 50 ? rng.uniform(1, 40) : rng.uniform(41, 700));
            const auto to = reference::cyclewalk::moves(gen::cyclewalk::make_p(shape, n, rng));
            const int rs[] = {0, 1, n - 1, n, 2 * n + 1, static_cast<int>(rng.uniform(0, n - 1)),
                              static_cast<int>(rng.uniform(0, 3 * n))};
            for (int r : rs)
                check(to, r, 0, std::string("; ") + gen::cyclewalk::name(shape) + ", " + support::replay_hint(seed));
        }
    }
}

// Trees the program cannot be given (only position 0 may be reached from
// two positions there): every node with many predecessors, deep and bushy.
TEST(CycleWalkRoutines, RandomFunctions) {
    const std::uint64_t seed = support::seed(73);
    gen::Rng rng(seed);
    for (int round = 0; round < 400; ++round) {
        const int n = static_cast<int>(rng.uniform(1, 300));
        std::vector<int> to(n);
        const bool deep = rng.chance(50);  // mostly one step down, toward a small cycle
        for (int v = 0; v < n; ++v)
            to[v] = deep && v > 2 && rng.chance(90) ? v - 1 - static_cast<int>(rng.uniform(0, 1))
                                                   : static_cast<int>(rng.uniform(0, deep && n > 3 ? 2 : n - 1));
        const int rs[] = {0, 1, n - 1, n + 3, static_cast<int>(rng.uniform(0, n)), static_cast<int>(rng.uniform(0, 4 * n))};
        for (int r : rs) check(to, r, 0, "; " + support::replay_hint(seed));
    }
}

}  // namespace
