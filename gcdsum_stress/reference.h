// gcdsum_stress's reference and generator, which the program carries for its
// stress check and reference/task.h gives the rest of the package: brute_sol,
// the definition straight in an n × n table (O(n²) time, 8 n² bytes); gen,
// up to 1000 values in 1 … 20 with every range as a query, from std::rand;
// and write_instance, the form a failing round is dumped in.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <utility>
#include <vector>

#include "common/gcd.h"

namespace gcdsum_stress {

using std::int64_t;

// The definition, straight: B[i][j] ends as the best over i ≤ x ≤ y ≤ j.
inline std::vector<int64_t> brute_sol(const std::vector<int>& a, const std::vector<std::pair<int, int>>& queries) {
    const std::size_t n = a.size();
    std::vector<int64_t> B(n * n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        int g = 0;
        int64_t s = 0, m = 0;
        for (std::size_t j = i; j < n; ++j) {
            g = gcds::gcd(g, a[j]);
            s += a[j];
            const int64_t p = static_cast<int64_t>(g) * s;
            if (p > m) m = p;
            B[i * n + j] = m;
        }
    }
    for (std::size_t j = 1; j < n; ++j)
        for (std::size_t i = j; i >= 1; --i)
            if (B[i * n + j] > B[(i - 1) * n + j]) B[(i - 1) * n + j] = B[i * n + j];
    std::vector<int64_t> result(queries.size(), 0);
    for (std::size_t k = 0; k < queries.size(); ++k)
        result[k] = B[static_cast<std::size_t>(queries[k].first) * n + static_cast<std::size_t>(queries[k].second)];
    return result;
}

inline std::int64_t rand(std::int64_t l, std::int64_t r) {
    return l + static_cast<std::int64_t>(std::rand()) % (r - l + 1);
}

inline std::pair<std::vector<int>, std::vector<std::pair<int, int>>> gen() {
    const int n = static_cast<int>(rand(1, 1000));
    std::vector<int> a(n);
    for (int i = 0; i < n; ++i) a[i] = static_cast<int>(rand(1, 20));
    std::vector<std::pair<int, int>> queries;
    queries.reserve(static_cast<std::size_t>(n) * (n + 1) / 2);
    for (int i = 0; i < n; ++i)
        for (int j = i; j < n; ++j) queries.push_back({i, j});
    return {std::move(a), std::move(queries)};
}

// The failing instance as test dumps it: 1-based, every value followed by a blank.
inline void write_instance(std::ostream& os, const std::vector<int>& a,
                           const std::vector<std::pair<int, int>>& queries) {
    os << a.size() << " " << queries.size() << "\n";
    for (int v : a) os << v << " ";
    os << "\n";
    for (const auto& [l, r] : queries) os << l + 1 << " " << r + 1 << "\n";
}

}  // namespace gcdsum_stress
