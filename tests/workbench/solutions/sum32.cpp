// Wrong: fast, but a range's sum is kept in a 32-bit int, which wraps once
// it passes 2147483647: it takes 358 values near the maximum, and no
// fewer, so the failure cannot lose positions, only lower its values.
// The sweep of fast.cpp otherwise.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <vector>

using i64 = long long;

// the bug: the sum lands in an int (C++20 converts modulo 2^32)
i64 range_sum(const std::vector<i64>& pre, int l, int r) { return static_cast<std::int32_t>(pre[r] - pre[l - 1]); }

int main() {
    int n, q;
    if (std::scanf("%d %d", &n, &q) != 2) return 1;
    std::vector<i64> a(n + 1), pre(n + 1, 0);
    for (int i = 1; i <= n; ++i) {
        std::scanf("%lld", &a[i]);
        pre[i] = pre[i - 1] + a[i];
    }
    int levels = 1;
    while ((1 << levels) <= n) ++levels;
    std::vector<std::vector<i64>> sp(levels, std::vector<i64>(n + 2));
    for (int i = 1; i <= n; ++i) sp[0][i] = a[i];
    for (int k = 1; k < levels; ++k)
        for (int i = 1; i + (1 << k) - 1 <= n; ++i) sp[k][i] = std::gcd(sp[k - 1][i], sp[k - 1][i + (1 << (k - 1))]);
    std::vector<int> ql(q), head(n + 1, -1), next(q, -1);
    for (int k = 0; k < q; ++k) {
        int l, r;
        std::scanf("%d %d", &l, &r);
        ql[k] = l;
        next[k] = head[r];
        head[r] = k;
    }
    std::vector<i64> fen(n + 2, 0), ans(q, 0);
    auto raise = [&](int i, i64 v) {  // suffix maximum: index from the right
        for (int x = n + 1 - i; x <= n; x += x & -x) fen[x] = std::max(fen[x], v);
    };
    auto suffix = [&](int i) {
        i64 b = 0;
        for (int x = n + 1 - i; x > 0; x -= x & -x) b = std::max(b, fen[x]);
        return b;
    };
    std::vector<std::pair<i64, int>> runs, nr;  // (gcd, leftmost start) of the ranges ending at y
    for (int y = 1; y <= n; ++y) {
        nr.clear();
        for (auto [g, s] : runs) {
            const i64 h = std::gcd(g, a[y]);
            if (nr.empty() || nr.back().first != h) nr.push_back({h, s});
        }
        if (nr.empty() || nr.back().first != a[y]) nr.push_back({a[y], y});
        runs.swap(nr);
        for (auto [g, s] : runs) raise(s, g * range_sum(pre, s, y));
        for (int k = head[y]; k != -1; k = next[k]) {
            const int l = ql[k];
            i64 best = suffix(l), g = a[l];
            int pos = l;
            while (pos <= y) {
                // the farthest e <= y with gcd(l..e) == g
                int e = pos;
                for (int lv = levels - 1; lv >= 0; --lv)
                    if (e + (1 << lv) <= y && sp[lv][e + 1] % g == 0) e += 1 << lv;
                best = std::max(best, g * range_sum(pre, l, e));
                pos = e + 1;
                if (pos <= y) g = std::gcd(g, a[pos]);
            }
            ans[k] = best;
        }
    }
    for (int k = 0; k < q; ++k) std::printf("%lld\n", ans[k]);
}
