// Exact but slow: every query tries every sub-range of its range, keeping a
// running gcd and sum from each start, O(q · n²) gcd steps. The package's
// time_limit_exceeded submission: right on small tests, far past any time
// limit on large ones. Self-contained, for a judge.
#include <cstdint>
#include <iostream>
#include <numeric>
#include <vector>

int main() {
    std::ios::sync_with_stdio(false);
    std::cin.tie(nullptr);
    int n = 0, q = 0;
    std::cin >> n >> q;
    std::vector<std::int64_t> a(n);
    for (auto& x : a) std::cin >> x;
    for (int k = 0; k < q; ++k) {
        int l = 0, r = 0;
        std::cin >> l >> r;
        std::int64_t best = 0;
        for (int x = l - 1; x < r; ++x) {
            std::int64_t g = 0, s = 0;
            for (int y = x; y < r; ++y) {
                g = std::gcd(g, a[y]);
                s += a[y];
                best = std::max(best, g * s);
            }
        }
        std::cout << best << '\n';
    }
}
