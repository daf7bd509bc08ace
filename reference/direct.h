// The task's answer of one query straight from the definition, with no
// solver's code: a sweep over the ends that keeps the gcd runs of the ranges
// ending there, leftmost start first. O((r - l + 1) K). For large instances,
// where the quadratic table of brute_sol does not fit, and for fuzzed ones.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace reference {

inline std::int64_t gcd(std::int64_t x, std::int64_t y) {
    while (y != 0) x = std::exchange(y, x % y);
    return x;
}

// a is 0-based, l and r 1-based; l > r is an empty range and answers 0.
inline std::int64_t direct_answer(const std::vector<std::int64_t>& a, std::int64_t l, std::int64_t r) {
    std::vector<std::pair<std::int64_t, std::int64_t>> runs, next;  // (gcd, leftmost start)
    std::vector<std::int64_t> pref(1, 0);
    for (std::int64_t i = l; i <= r; ++i) pref.push_back(pref.back() + a[i - 1]);
    std::int64_t best = 0;
    for (std::int64_t y = l; y <= r; ++y) {
        next.clear();
        for (const auto& [g, s] : runs) {
            const std::int64_t x = gcd(g, a[y - 1]);
            if (next.empty() || next.back().first != x) next.push_back({x, s});
        }
        if (next.empty() || next.back().first != a[y - 1]) next.push_back({a[y - 1], y});
        runs.swap(next);
        for (const auto& [g, s] : runs) best = std::max(best, g * (pref[y - l + 1] - pref[s - l]));
    }
    return best;
}

}  // namespace reference
