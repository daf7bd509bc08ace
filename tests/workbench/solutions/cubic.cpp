// Right but slow: every sub-range of every query, O(len²) per query (cubic
// in n when q = n).
#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

int main() {
    int n, q;
    std::scanf("%d %d", &n, &q);
    std::vector<long long> a(n + 1);
    for (int i = 1; i <= n; ++i) std::scanf("%lld", &a[i]);
    while (q--) {
        int l, r;
        std::scanf("%d %d", &l, &r);
        long long best = 0;
        for (int x = l; x <= r; ++x) {
            long long g = 0, s = 0;
            for (int y = x; y <= r; ++y) {
                g = std::gcd(g, a[y]);
                s += a[y];
                best = std::max(best, g * s);
            }
        }
        std::printf("%lld\n", best);
    }
}
