// Wrong: sums and products in 32-bit int, which overflow once
// gcd × sum passes 2147483647 (any value above 46340 alone does).
#include <algorithm>
#include <cstdio>
#include <numeric>
#include <utility>
#include <vector>

int main() {
    int n, q;
    std::scanf("%d %d", &n, &q);
    std::vector<int> a(n + 1), pre(n + 1, 0);
    // Added as unsigned because signed overflow is undefined; the cast back keeps the low 32 bits,
    // so a large prefix sum can turn negative.
    for (int i = 1; i <= n; ++i) std::scanf("%d", &a[i]), pre[i] = static_cast<int>(static_cast<unsigned>(pre[i - 1]) + static_cast<unsigned>(a[i]));
    std::vector<std::pair<int, int>> runs, next;
    while (q--) {
        int l, r;
        std::scanf("%d %d", &l, &r);
        // Starting from 0 hides products that wrap to a negative: a query on the single value
        // 46341 has product 2147488281, which becomes -2147479015, and 0 is printed.
        int best = 0;
        runs.clear();
        for (int y = l; y <= r; ++y) {
            next.clear();
            for (auto [g, s] : runs) {
                const int h = std::gcd(g, a[y]);
                if (next.empty() || next.back().first != h) next.push_back({h, s});
            }
            if (next.empty() || next.back().first != a[y]) next.push_back({a[y], y});
            runs.swap(next);
            for (auto [g, s] : runs)
                best = std::max(best, static_cast<int>(static_cast<unsigned>(g) * static_cast<unsigned>(pre[y] - pre[s - 1])));
        }
        std::printf("%d\n", best);
    }
}
