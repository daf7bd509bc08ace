/* Wrong, in C: each query swept from its left end over the gcd runs of the
   ranges ending at each position, but the product is taken in 32 bits. */
#include <stdio.h>
#include <stdlib.h>

static long long gcd(long long x, long long y) { return y ? gcd(y, x % y) : x; }

int main(void) {
    int n, q;
    if (scanf("%d %d", &n, &q) != 2) return 1;
    long long *a = malloc(sizeof(long long) * (n + 1)), *pre = calloc(n + 1, sizeof(long long));
    for (int i = 1; i <= n; ++i) {
        if (scanf("%lld", &a[i]) != 1) return 1;
        pre[i] = pre[i - 1] + a[i];
    }
    long long g[64];
    int s[64];
    for (int k = 0; k < q; ++k) {
        int l, r, m = 0;
        if (scanf("%d %d", &l, &r) != 2) return 1;
        long long best = 0;
        for (int y = l; y <= r; ++y) {
            int m2 = 0;
            for (int j = 0; j < m; ++j) {
                long long h = gcd(g[j], a[y]);
                if (m2 == 0 || g[m2 - 1] != h) g[m2] = h, s[m2++] = s[j];
            }
            if (m2 == 0 || g[m2 - 1] != a[y]) g[m2] = a[y], s[m2++] = y;
            m = m2;
            for (int j = 0; j < m; ++j) {
                int v = (int)g[j] * (int)(pre[y] - pre[s[j] - 1]);
                if (best < v) best = v;
            }
        }
        printf("%lld\n", best);
    }
    return 0;
}
