// One query's answer straight from the definition, in O((r - l + 1) K): a
// sweep over the ends keeping the gcd runs of the ranges that start at or
// after l. Independent of every solver; for checking large instances and
// fuzzed ones. a is 0-based, l and r 1-based.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace support {

inline std::int64_t direct_answer(const std::vector<std::int64_t>& a, std::int64_t l, std::int64_t r) {
    // runs: (gcd, leftmost start) of the ranges ending at the current end.
    std::vector<std::pair<std::int64_t, std::int64_t>> runs, next;
    std::vector<std::int64_t> pref(1, 0);
    for (std::int64_t i = l; i <= r; ++i) pref.push_back(pref.back() + a[i - 1]);
    std::int64_t best = 0;
    for (std::int64_t y = l; y <= r; ++y) {
        next.clear();
        for (auto [g, s] : runs) {
            std::int64_t x = g, v = a[y - 1];
            while (v != 0) x = std::exchange(v, x % v);
            if (next.empty() || next.back().first != x) next.push_back({x, s});
        }
        if (next.empty() || next.back().first != a[y - 1]) next.push_back({a[y - 1], y});
        runs.swap(next);
        for (auto [g, s] : runs) best = std::max(best, g * (pref[y - l + 1] - pref[s - l]));
    }
    return best;
}

}  // namespace support
