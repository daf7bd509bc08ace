// Crashes: the prefix sums are sized for at most 1000 values, and the
// checked access throws (std::terminate, SIGABRT) on longer arrays.
#include <algorithm>
#include <cstdio>
#include <numeric>
#include <utility>
#include <vector>

int main() {
    int n, q;
    std::scanf("%d %d", &n, &q);
    std::vector<long long> a(n + 1), pre(std::min(n, 1000) + 1, 0);
    // With n = 1001, pre has indices 0 to 1000, so pre.at(1001) throws before a query is read or
    // an answer printed.
    for (int i = 1; i <= n; ++i) std::scanf("%lld", &a[i]), pre.at(i) = pre.at(i - 1) + a[i];
    std::vector<std::pair<long long, int>> runs, next;
    while (q--) {
        int l, r;
        std::scanf("%d %d", &l, &r);
        long long best = 0;
        runs.clear();
        for (int y = l; y <= r; ++y) {
            next.clear();
            for (auto [g, s] : runs) {
                const long long h = std::gcd(g, a[y]);
                // Starts with equal gcd are neighbours, so comparing with the last run is enough
                // to keep one entry per gcd, at its leftmost start. For values 4, 6 the runs at y
                // = 2 are (2, 1) and (6, 2), with products 20 and 36.
                if (next.empty() || next.back().first != h) next.push_back({h, s});
            }
            if (next.empty() || next.back().first != a[y]) next.push_back({a[y], y});
            runs.swap(next);
            for (auto [g, s] : runs) best = std::max(best, g * (pre[y] - pre[s - 1]));
        }
        std::printf("%lld\n", best);
    }
}
