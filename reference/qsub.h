// What gcdsum_qsub prints, from its description alone: for (l, r) the best of
// every single element squared and, for every split m with l ≤ m < r, of the
// ranges [i..j] with i a suffix change point of [x..m] and j a prefix change
// point of [m + 1..y], where [tl..tr] is the tree node whose halves meet
// after m, x = max(l, tl) and y = min(r, tr). Gcds and sums are taken
// straight from the values.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "gen/instance.h"
#include "reference/direct.h"

namespace reference::qsub {

using std::int64_t;

// Gcd and sum of every range inside lo … hi (1-based), by brute force.
class Window {
public:
    Window(const std::vector<int64_t>& a, int64_t lo, int64_t hi)
        : lo_(lo), len_(static_cast<std::size_t>(hi - lo + 1)), g_(len_ * len_), s_(len_ * len_) {
        for (int64_t i = lo; i <= hi; ++i) {
            int64_t g = 0, s = 0;
            for (int64_t j = i; j <= hi; ++j) {
                g = gcd(g, a[j - 1]);
                s += a[j - 1];
                g_[at(i, j)] = g;
                s_[at(i, j)] = s;
            }
        }
    }
    int64_t g(int64_t i, int64_t j) const { return g_[at(i, j)]; }
    int64_t s(int64_t i, int64_t j) const { return s_[at(i, j)]; }

private:
    std::size_t at(int64_t i, int64_t j) const {
        return static_cast<std::size_t>(i - lo_) * len_ + static_cast<std::size_t>(j - lo_);
    }
    int64_t lo_;
    std::size_t len_;
    std::vector<int64_t> g_, s_;
};

// The tree over 0 … n-1 halves [tl..tr] at (tl + tr) / 2; the node whose
// halves meet between 0-based m and m + 1, returned 1-based.
inline std::pair<int64_t, int64_t> split_node(int64_t n, int64_t m) {
    int64_t tl = 0, tr = n - 1;
    while (true) {
        const int64_t mid = (tl + tr) / 2;
        if (mid == m) return {tl + 1, tr + 1};
        if (m < mid)
            tr = mid;
        else
            tl = mid + 1;
    }
}

// w must cover l … r.
inline int64_t answer(const std::vector<int64_t>& a, const Window& w, int64_t l, int64_t r) {
    if (l > r) return 0;
    int64_t best = 0;
    for (int64_t k = l; k <= r; ++k) best = std::max(best, a[k - 1] * a[k - 1]);
    const auto n = static_cast<int64_t>(a.size());
    for (int64_t m = l; m < r; ++m) {
        const auto [tl, tr] = split_node(n, m - 1);
        const int64_t x = std::max(l, tl), y = std::min(r, tr);
        for (int64_t i = m; i >= x; --i) {
            if (i != m && w.g(i, m) == w.g(i + 1, m)) continue;
            for (int64_t j = m + 1; j <= y; ++j) {
                if (j != m + 1 && w.g(m + 1, j) == w.g(m + 1, j - 1)) continue;
                best = std::max(best, w.g(i, j) * w.s(i, j));
            }
        }
    }
    return best;
}

inline std::vector<int64_t> answers(const gen::Instance& in) {
    const Window w(in.a, 1, static_cast<int64_t>(in.a.size()));
    std::vector<int64_t> out;
    for (const auto& [l, r] : in.queries) out.push_back(answer(in.a, w, l, r));
    return out;
}

}  // namespace reference::qsub
