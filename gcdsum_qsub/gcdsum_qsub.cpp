// Range gcd-sum, online, restricted: a segment tree whose nodes keep the gcd
// change points of their range from both ends; a merge tries only the ranges
// from a suffix change point of the left part to a prefix change point of the
// right part. So it may print less than the task's answer: a = [1, 1, 1],
// query (1, 3) prints 2, not 3. O(n K²) build, O(K² log n) a query, K ≤ 23.
#include <cstdint>
#include <iostream>
#include <utility>
#include <vector>

#include "common/input.h"

namespace gcdsum_qsub {

using std::int64_t;

inline constexpr int max_n = 200000;

// Prefix sums, pr[i] = a[0] + … + a[i - 1]; static storage, so an instance
// touches only its first n + 1 entries.
inline int64_t pr[max_n + 1];

inline int gcd(int x, int y) {
    while (y != 0) {
        const int t = x % y;
        x = y;
        y = t;
    }
    return x;
}

inline int64_t getsum(int l, int r) { return pr[r + 1] - pr[l]; }

// Summary of a range: (gcd, position) at every change of the prefix gcd (from
// the left end) and of the suffix gcd (from the right end), and the best
// candidate seen inside.
struct q_node {
    std::vector<std::pair<int, int>> pre;
    std::vector<std::pair<int, int>> suf;
    int64_t best = 0;
};

struct q_sub_best {
    // Node numbers of a tree over n positions stay below 4n.
    explicit q_sub_best(int n) : t(static_cast<std::size_t>(n) * 4) {}

    std::vector<q_node> t;

    void build(int v, int tl, int tr, const int* values) {
        if (tl == tr) {
            const int x = values[tl];
            t[v].pre.assign(1, {x, tl});
            t[v].suf.assign(1, {x, tl});
            t[v].best = static_cast<int64_t>(x) * x;
            return;
        }
        const int mid = (tl + tr) >> 1;
        build(2 * v, tl, mid, values);
        build(2 * v + 1, mid + 1, tr, values);
        t[v] = comb(t[2 * v], t[2 * v + 1]);
    }

    static q_node comb(const q_node& L, const q_node& R) {
        q_node res;
        res.pre.reserve(L.pre.size() + R.pre.size());
        res.pre = L.pre;
        res.best = L.best > R.best ? L.best : R.best;
        for (const auto& [g1, i] : L.suf)
            for (const auto& [g2, j] : R.pre) {
                // Wrapping product, as the low 64 bits; within the limits it is exact.
                const auto c = static_cast<int64_t>(static_cast<std::uint64_t>(static_cast<int64_t>(gcd(g1, g2))) *
                                                    static_cast<std::uint64_t>(getsum(i, j)));
                if (c > res.best) res.best = c;
            }
        int d = res.pre.empty() ? 0 : res.pre.back().first;
        for (const auto& [g2, j] : R.pre) {
            if (g2 == 0) continue;
            const int c = gcd(d, g2);
            if (c == d) continue;
            res.pre.push_back({c, j});
            d = c;
        }
        res.suf.reserve(R.suf.size() + L.suf.size());
        res.suf = R.suf;
        d = res.suf.empty() ? 0 : res.suf.back().first;
        for (const auto& [g1, i] : L.suf) {
            if (g1 == 0) continue;
            const int c = gcd(d, g1);
            if (c == d) continue;
            res.suf.push_back({c, i});
            d = c;
        }
        return res;
    }

    q_node get(int v, int tl, int tr, int l, int r) const {
        if (r < l) return q_node{};
        if (l == tl && r == tr) return t[v];
        const int mid = (tl + tr) >> 1;
        return part(2 * v + 1, mid + 1, tr, l > mid + 1 ? l : mid + 1, r, [&](const q_node& right) {
            return part(2 * v, tl, mid, l, r < mid ? r : mid,
                        [&](const q_node& left) { return comb(left, right); });
        });
    }

private:
    // Calls f with get(v, tl, tr, l, r); a node the range covers whole is
    // passed in place instead of as a copy.
    template <class F>
    q_node part(int v, int tl, int tr, int l, int r, F f) const {
        static const q_node empty;
        if (r < l) return f(empty);
        if (l == tl && r == tr) return f(t[v]);
        return f(get(v, tl, tr, l, r));
    }
};

inline int main() {
    std::ios::sync_with_stdio(false);
    std::cin.tie(nullptr);
    input::TaskReader in(programs::get("gcdsum_qsub"));
    const int n = static_cast<int>(in.read_n());
    const int64_t q = in.read_q();
    std::vector<int> a(static_cast<std::size_t>(n));
    pr[0] = 0;
    for (int i = 0; i < n; ++i) {
        a[i] = static_cast<int>(in.read_value(i));
        pr[i + 1] = pr[i] + a[i];
    }
    q_sub_best tree(n);
    tree.build(1, 0, n - 1, a.data());
    input::Output& out = input::out();
    for (int64_t k = 0; k < q; ++k) {
        const auto [l, r] = in.read_query(k);
        const q_node node = tree.get(1, 0, n - 1, static_cast<int>(l) - 1, static_cast<int>(r) - 1);
        out.num(node.best);
        out.put('\n');
    }
    return 0;
}

}  // namespace gcdsum_qsub

#ifndef NO_PROGRAM_ENTRY
int main() { return gcdsum_qsub::main(); }
#endif
