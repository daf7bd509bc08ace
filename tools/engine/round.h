// What a stress round is before anything runs: its recipe, the instance's
// bytes and the task's answers as canonical output, made in process. The
// engine and the benchmark's floor loop (bench/stress_floor.cpp) make their
// rounds here, so the two differ only in how they run and judge.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gen/families.h"
#include "reference/direct.h"
#include "reference/task.h"
#include "tools/engine/rounds.h"
#include "tools/engine/verdict.h"

namespace engine {

struct Round {
    std::string recipe;
    std::string broken;  // why the recipe cannot be made, or ""
    std::int64_t n = 0;
    std::string input, expected;
};

// brute_sol while the queries cover much of its n × n table, else each
// query from the definition (the workbench's own choice of the two)
inline std::vector<std::int64_t> task_answers(const gen::Instance& inst) {
    const auto n = static_cast<std::int64_t>(inst.a.size());
    std::int64_t span = 0;
    for (const auto& [l, r] : inst.queries) span += r - l + 1;
    if (inst.queries.empty()) return {};
    if (span * 8 >= n * n && n <= reference::brute_limit) return reference::answers(inst);
    std::vector<std::int64_t> out;
    out.reserve(inst.queries.size());
    for (const auto& [l, r] : inst.queries) out.push_back(reference::direct_answer(inst.a, l, r));
    return out;
}

inline Round make_round(const Plan& plan, std::int64_t k) {
    Round r;
    r.recipe = round_recipe(plan, k);
    std::vector<std::string> words;
    for (std::size_t i = 0; i < r.recipe.size();) {
        const std::size_t j = std::min(r.recipe.find(' ', i), r.recipe.size());
        words.push_back(r.recipe.substr(i, j - i));
        i = j + 1;
    }
    const auto [recipe, error] = gen::parse_recipe(words);
    r.broken = error.empty() ? gen::check(recipe, programs::contract) : error;
    if (!r.broken.empty()) return r;
    const gen::Instance inst = gen::generate(recipe);
    r.n = static_cast<std::int64_t>(inst.a.size());
    r.input = inst.text();
    r.expected = canonical_text(task_answers(inst));
    return r;
}

}  // namespace engine
