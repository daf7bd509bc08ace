// Right but slow: each query scans its whole range over the gcd runs of
// every end, found once: O(n K + total query length × K), quadratic in n
// when q = n.
#include <algorithm>
#include <cstdio>
#include <numeric>
#include <utility>
#include <vector>

using i64 = long long;

int main() {
    int n, q;
    if (std::scanf("%d %d", &n, &q) != 2) return 1;
    std::vector<i64> a(n + 1), pref(n + 1, 0);
    for (int i = 1; i <= n; ++i) {
        std::scanf("%lld", &a[i]);
        pref[i] = pref[i - 1] + a[i];
    }
    // runs of end y: run_g/run_s[first[y] .. first[y + 1])
    std::vector<i64> run_g;
    std::vector<int> run_s, first(n + 2, 0);
    std::vector<std::pair<i64, int>> runs, next;
    for (int y = 1; y <= n; ++y) {
        next.clear();
        for (auto [g, s] : runs) {
            const i64 h = std::gcd(g, a[y]);
            if (next.empty() || next.back().first != h) next.push_back({h, s});
        }
        if (next.empty() || next.back().first != a[y]) next.push_back({a[y], y});
        runs.swap(next);
        first[y] = static_cast<int>(run_g.size());
        for (auto [g, s] : runs) {
            run_g.push_back(g);
            run_s.push_back(s);
        }
    }
    first[n + 1] = static_cast<int>(run_g.size());
    for (int k = 0; k < q; ++k) {
        int l, r;
        std::scanf("%d %d", &l, &r);
        i64 best = 0;
        for (int y = l; y <= r; ++y)
            for (int j = first[y]; j < first[y + 1]; ++j) {
                const int s = run_s[j] < l ? l : run_s[j];
                best = std::max(best, run_g[j] * (pref[y] - pref[s - 1]));
            }
        std::printf("%lld\n", best);
    }
    return 0;
}
