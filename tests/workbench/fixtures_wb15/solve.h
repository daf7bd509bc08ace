// Shared core of the stand-in solutions: an exact offline sweep over right
// ends (suffix maxima of run products by start, plus the runs from each
// query's left end), with seams where each stand-in plants its fault.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

namespace standin {

using i64 = long long;

inline i64 gcd(i64 x, i64 y) {
    while (y) {
        i64 t = x % y;
        x = y;
        y = t;
    }
    return x;
}

struct Faults {
    i64 (*product)(i64 g, i64 sum) = [](i64 g, i64 sum) { return g * sum; };
    int (*levels)(int n) = [](int n) { return 32 - __builtin_clz(static_cast<unsigned>(n)); };
    bool skip_last = false;
};

inline int solve(const Faults& f) {
    int n, q;
    if (std::scanf("%d %d", &n, &q) != 2) return 1;
    std::vector<i64> a(n + 1), pref(n + 1, 0);
    for (int i = 1; i <= n; ++i) {
        std::scanf("%lld", &a[i]);
        pref[i] = pref[i - 1] + a[i];
    }
    // gcd sparse table; level k covers 2^k positions
    const int levels = f.levels(n);
    std::vector<std::vector<i64>> st(levels);
    st.at(0) = a;
    for (int k = 1; k < levels; ++k) {
        st[k].assign(n + 1, 0);
        for (int i = 1; i + (1 << k) - 1 <= n; ++i) st[k][i] = gcd(st[k - 1][i], st[k - 1][i + (1 << (k - 1))]);
    }
    std::vector<int> ql(q), qr(q);
    std::vector<std::vector<int>> at(n + 1);
    for (int k = 0; k < q; ++k) {
        std::scanf("%d %d", &ql[k], &qr[k]);
        at[qr[k]].push_back(k);
    }
    std::vector<i64> fen(n + 2, 0), ans(q, 0);
    auto raise = [&](int s, i64 v) {  // suffix maxima: stored at s, read for every l <= s
        for (; s > 0; s -= s & -s) fen[s] = std::max(fen[s], v);
    };
    auto best_from = [&](int l) {
        i64 b = 0;
        for (; l <= n; l += l & -l) b = std::max(b, fen[l]);
        return b;
    };
    std::vector<std::pair<i64, int>> runs, next;  // (gcd, leftmost start) of the ranges ending at r
    for (int r = 1; r <= n; ++r) {
        next.clear();
        for (auto [g, s] : runs) {
            const i64 h = gcd(g, a[r]);
            if (next.empty() || next.back().first != h) next.push_back({h, s});
        }
        if (next.empty() || next.back().first != a[r]) next.push_back({a[r], r});
        runs.swap(next);
        for (auto [g, s] : runs) raise(s, f.product(g, pref[r] - pref[s - 1]));
        for (int k : at[r]) {
            const int l = ql[k];
            i64 b = best_from(l);
            // ranges that start at l: one piece per distinct gcd, each taken to its end
            int y = l;
            i64 g = a[l];
            while (y <= r) {
                for (int lv = levels - 1; lv >= 0; --lv) {
                    const int len = 1 << lv;
                    if (y + len <= r && st.at(lv)[y + 1] % g == 0) y += len;
                }
                b = std::max(b, f.product(g, pref[y] - pref[l - 1]));
                if (++y <= r) g = gcd(g, a[y]);
            }
            ans[k] = b;
        }
    }
    const int shown = f.skip_last && q > 0 ? q - 1 : q;
    for (int k = 0; k < shown; ++k) std::printf("%lld\n", ans[k]);
    return 0;
}

}  // namespace standin
