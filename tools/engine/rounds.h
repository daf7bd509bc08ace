// The recipe of stress round k of a campaign: what tools/wb/stress.py's
// round_recipe draws, draw for draw, with Python's generator (PyRandom), so
// that the engine plays the very rounds the workbench names, replays and
// shrinks. The choice tables come from stress.py (Plan, read by the engine
// at start), so they are written once; the order of the draws is the one
// thing both files spell out, and tests/workbench checks that they agree.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tools/engine/pyrandom.h"

namespace engine {

// A choice table entry: a number as text, or "-" for the family's default.
using Choices = std::vector<std::string>;

struct Plan {
    std::string seed;  // the campaign seed as stress.py prints it
    std::int64_t max_n = 2000, max_q = 4000;
    std::int64_t all_queries_max_n = 40;  // queries=all only up to this n
    double no_queries = 0.02;             // the chance of q = 0
    Choices families, shapes, worst, len, step, top;
    std::map<std::string, Choices> vmax;  // families not listed fix their values
};

// One line of the campaign that tools/wb/stress.py's campaign_text writes
// ("key value..."); false when the key is not the plan's.
inline bool read_plan_line(Plan& p, const std::string& key, const std::vector<std::string>& rest) {
    auto one = [&]() -> const std::string& {
        if (rest.size() != 1) throw std::invalid_argument(key + " takes one value");
        return rest[0];
    };
    if (key == "seed") p.seed = one();
    else if (key == "max_n") p.max_n = std::stoll(one());
    else if (key == "max_q") p.max_q = std::stoll(one());
    else if (key == "all_queries_max_n") p.all_queries_max_n = std::stoll(one());
    else if (key == "no_queries") p.no_queries = std::stod(one());
    else if (key == "families") p.families = rest;
    else if (key == "shapes") p.shapes = rest;
    else if (key == "worst") p.worst = rest;
    else if (key == "len") p.len = rest;
    else if (key == "step") p.step = rest;
    else if (key == "top") p.top = rest;
    else if (key == "vmax" && !rest.empty()) p.vmax[rest[0]] = {rest.begin() + 1, rest.end()};
    else return false;
    return true;
}

// "" when every table a draw picks from has an entry, else what is missing.
inline std::string plan_gap(const Plan& p) {
    const std::pair<const char*, const Choices*> need[] = {
        {"families", &p.families}, {"shapes", &p.shapes}, {"len", &p.len}, {"step", &p.step}, {"top", &p.top}};
    for (const auto& [name, list] : need)
        if (list->empty()) return std::string("the campaign names no ") + name;
    for (const auto& [family, list] : p.vmax)
        if (list.empty()) return "the campaign names no vmax for " + family;
    return "";
}

inline std::int64_t size_cap(std::int64_t k, std::int64_t max_n) { return std::min(max_n, 4 + k / 4); }

// max(1, int(exp(uniform(0, log(top))))): log-uniform below top
inline std::int64_t log_uniform(PyRandom& rng, std::int64_t top) {
    const double x = rng.uniform(std::log(static_cast<double>(top)));
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(std::exp(x)));
}

template <class T>
const T& pick(PyRandom& rng, const std::vector<T>& from) {
    return from[rng.below(static_cast<std::uint32_t>(from.size()))];
}

inline std::string round_recipe(const Plan& p, std::int64_t k) {
    PyRandom rng("stress " + p.seed + " " + std::to_string(k));
    const std::int64_t cap = size_cap(k, p.max_n);
    const std::int64_t n = std::min(cap, log_uniform(rng, cap + 1));
    const std::string family = pick(rng, p.families);
    std::string shape = pick(rng, p.shapes);
    if (shape == "all" && n > p.all_queries_max_n) shape = "mixed";
    std::map<std::string, std::string> opts{{"n", std::to_string(n)}};
    if (shape != "all")
        opts["q"] = rng.random() < p.no_queries ? "0" : std::to_string(std::min(p.max_q, log_uniform(rng, 2 * n + 2)));
    if (shape != "mixed") opts["queries"] = shape;
    if (shape == "short") opts["len"] = pick(rng, p.len);
    static const Choices family_default{"-"};
    const auto vmax = p.vmax.find(family);
    opts["vmax"] = pick(rng, vmax == p.vmax.end() ? family_default : vmax->second);
    if (family == "equal_runs") {
        const std::int64_t runs[] = {2, 3, std::max<std::int64_t>(2, n / 2), std::max<std::int64_t>(2, n)};
        opts["run"] = std::to_string(runs[rng.below(4)]);
    }
    if (std::find(p.worst.begin(), p.worst.end(), family) != p.worst.end()) {
        opts["step"] = pick(rng, p.step);
        opts["top"] = pick(rng, p.top);
    }
    opts["seed"] = std::to_string(1 + rng.below(0x7fffffffU));
    std::string text = family;
    for (const char* key : {"n", "q", "vmin", "vmax", "queries", "len", "run", "step", "top", "seed"}) {
        const auto it = opts.find(key);
        if (it != opts.end() && it->second != "-") text += std::string(" ") + key + "=" + it->second;
    }
    return text;
}

}  // namespace engine
