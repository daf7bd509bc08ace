// The task's answers of a whole instance: brute_sol, the quadratic reference
// that gcdsum_stress carries, while its n × n table is small, and the direct
// sweep per query beyond. Both answer 0 for a query with l > r.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "gcdsum_stress/reference.h"
#include "gen/instance.h"
#include "reference/direct.h"

namespace reference {

// brute_sol's table is 8 n² bytes: 32 MB here.
inline constexpr std::int64_t brute_limit = 2000;

inline std::vector<std::int64_t> brute_answers(const gen::Instance& in) {
    const std::vector<int> a(in.a.begin(), in.a.end());
    std::vector<std::pair<int, int>> qs;
    qs.reserve(in.queries.size());
    for (const auto& [l, r] : in.queries) qs.push_back({static_cast<int>(l) - 1, static_cast<int>(r) - 1});
    return gcdsum_stress::brute_sol(a, qs);
}

inline std::vector<std::int64_t> answers(const gen::Instance& in) {
    if (static_cast<std::int64_t>(in.a.size()) <= brute_limit) return brute_answers(in);
    std::vector<std::int64_t> out;
    out.reserve(in.queries.size());
    for (const auto& [l, r] : in.queries) out.push_back(direct_answer(in.a, l, r));
    return out;
}

}  // namespace reference
