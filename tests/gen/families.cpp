// The instance families: fixed recipes give fixed bytes (a change to a
// family's stream shows here first), and every family stays inside the
// task's limits at every size the tests and benchmarks use.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "common/programs.h"
#include "gen/cyclewalk.h"
#include "gen/families.h"

namespace {

// FNV-1a: enough to notice that bytes changed.
std::string digest(const std::string& s) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (unsigned char c : s) h = (h ^ c) * 0x100000001b3ULL;
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

gen::Recipe recipe(const std::string& words) {
    std::vector<std::string> v;
    for (std::size_t at = 0; at < words.size();) {
        const std::size_t end = std::min(words.find(' ', at), words.size());
        v.push_back(words.substr(at, end - at));
        at = end + 1;
    }
    const auto [r, error] = gen::parse_recipe(v);
    EXPECT_EQ(error, "") << words;
    EXPECT_EQ(gen::check(r, programs::contract), "") << words;
    return r;
}

// Recipes not already pinned through gcdsum_tool by the workbench's tests:
// the families it has no pins for, and the query shapes.
TEST(Families, PinnedRecipes) {
    const std::pair<const char*, const char*> pins[] = {
        {"rich n=400 q=30 seed=8", "e71d028b460dec33"},
        {"mixed n=300 q=40 seed=1", "7577364e07c0788e"},
        {"mixed n=5000 queries=short seed=2", "49cfc301a338dabe"},
        {"staircase n=2000 q=30 step=90 seed=3", "da61574b2390544b"},
        {"staircase_reversed n=2000 q=30 step=90 top=22 seed=3", "ecce243ad5daeb97"},
        {"mesa n=2000 q=30 step=40 seed=4", "07c8323851c7f3bb"},
        {"staircase_fine n=40000 q=10 seed=5", "5de6610b5a56f9a5"},
        {"repeated_query n=1000 q=20", "3d3dc681347e2c5c"},
        {"uniform n=500 q=60 queries=random seed=6", "27a7cc886c17b8b4"},
        {"divisors n=700 q=50 vmax=720720 queries=long seed=7", "e874bf5862210329"},
    };
    for (const auto& [words, want] : pins) EXPECT_EQ(digest(gen::generate(recipe(words)).text()), want) << words;
}

TEST(Families, PinnedCyclewalkShapes) {
    const std::pair<gen::cyclewalk::Shape, const char*> pins[] = {
        {gen::cyclewalk::Shape::single_cycle, "3d6c0821953540a9"},
        {gen::cyclewalk::Shape::short_cycles, "42c88abe8020d9fb"},
        {gen::cyclewalk::Shape::mixed_cycles, "351d83eb5aa2d165"},
        {gen::cyclewalk::Shape::few_values, "124a6543591da48e"},
    };
    for (const auto& [shape, want] : pins) {
        gen::Rng rng(11);
        const gen::cyclewalk::Instance in{500, 499, gen::cyclewalk::make_p(shape, 500, rng)};
        EXPECT_EQ(digest(in.text()), want) << gen::cyclewalk::name(shape);
    }
}

// Every value inside the recipe's bounds (the task's by default) and every
// query inside the array, for every family at sizes from 1 up.
TEST(Families, InsideTheLimits) {
    const std::vector<std::vector<std::string>> narrowings = {{}, {"vmax=720720"}, {"vmin=3", "vmax=40"}};
    for (std::string_view name : gen::family_names) {
        for (const auto& narrowing : narrowings) {
            for (std::int64_t n : {1, 2, 3, 7, 64, 1000, 60000}) {
                std::vector<std::string> words{std::string(name), "n=" + std::to_string(n), "seed=9"};
                words.insert(words.end(), narrowing.begin(), narrowing.end());
                const auto [s, error] = gen::parse_recipe(words);
                ASSERT_EQ(error, "");
                if (!gen::check(s, programs::contract).empty()) continue;  // refused, as it should be
                const gen::Instance in = gen::generate(s);
                const std::string what = std::string(name) + " n=" + std::to_string(n) + (narrowing.empty() ? "" : " " + narrowing.back());
                ASSERT_EQ(static_cast<std::int64_t>(in.a.size()), n) << what;
                const std::int64_t hi = s.vmax.value_or(gen::default_vmax(s.family));
                for (std::int64_t v : in.a) ASSERT_TRUE(v >= s.vmin && v <= hi) << what << ": " << v;
                for (const auto& [l, r] : in.queries) ASSERT_TRUE(1 <= l && l <= r && r <= n) << what;
            }
        }
    }
}

}  // namespace
