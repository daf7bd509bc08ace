// The number gcdsum_sieve_alt prints, from its description: for a query
// (L, R), the best of the whole range and of every maximal gcd run inside it,
// a run s … y being maximal when y is the array's last position or
// G(s, y + 1) ≠ G(s, y).
#pragma once

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

#include "gen/instance.h"

namespace reference::sieve_alt {

// Every query of the instance. run[s][y] holds G(s, y) × S(s, y) when s … y
// is a maximal gcd run and 0 otherwise; best[s][y] is its maximum over y' ≤ y.
inline std::vector<std::int64_t> answers(const gen::Instance& in) {
    const std::vector<std::int64_t>& a = in.a;
    const std::size_t n = a.size();
    std::vector<std::vector<std::int64_t>> best(n, std::vector<std::int64_t>(n, 0)), whole = best;
    for (std::size_t s = 0; s < n; ++s) {
        std::int64_t g = 0, sum = 0, m = 0;
        for (std::size_t y = s; y < n; ++y) {
            g = std::gcd(g, a[y]);
            sum += a[y];
            whole[s][y] = g * sum;
            if (y + 1 == n || std::gcd(g, a[y + 1]) != g) m = std::max(m, g * sum);
            best[s][y] = m;
        }
    }
    std::vector<std::int64_t> out;
    for (const auto& [l, r] : in.queries) {
        const auto L = static_cast<std::size_t>(l - 1), R = static_cast<std::size_t>(r - 1);
        std::int64_t v = whole[L][R];
        for (std::size_t s = L; s <= R; ++s) v = std::max(v, best[s][R]);
        out.push_back(v);
    }
    return out;
}

// One query (1-based l ≤ r), in O((r - l + 1)²): for large instances.
inline std::int64_t answer(const std::vector<std::int64_t>& a, std::int64_t l, std::int64_t r) {
    const auto n = static_cast<std::int64_t>(a.size());
    std::int64_t v = 0;
    for (std::int64_t s = l - 1; s < r; ++s) {
        std::int64_t g = 0, sum = 0;
        for (std::int64_t y = s; y < r; ++y) {
            g = std::gcd(g, a[y]);
            sum += a[y];
            if (y + 1 == n || std::gcd(g, a[y + 1]) != g) v = std::max(v, g * sum);
            if (s == l - 1 && y == r - 1) v = std::max(v, g * sum);
        }
    }
    return v;
}

}  // namespace reference::sieve_alt
