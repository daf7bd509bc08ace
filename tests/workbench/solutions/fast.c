/* Right, in C: offline twice. By right end y, the best product of every gcd
   run ending at y is raised at its leftmost start in a Fenwick tree of
   suffix maxima; by left end l (descending), the runs starting at l are
   walked up to each query's right end. O((n + q) K log n). */
#include <stdio.h>
#include <stdlib.h>

typedef long long i64;

static i64 gcd(i64 x, i64 y) {
    while (y) {
        i64 t = x % y;
        x = y;
        y = t;
    }
    return x;
}

int main(void) {
    int n, q;
    if (scanf("%d %d", &n, &q) != 2) return 1;
    i64 *a = malloc(sizeof(i64) * (n + 2)), *pre = malloc(sizeof(i64) * (n + 2));
    pre[0] = 0;
    for (int i = 1; i <= n; ++i) {
        if (scanf("%lld", &a[i]) != 1) return 1;
        pre[i] = pre[i - 1] + a[i];
    }
    int *ql = malloc(sizeof(int) * (q + 1)), *qr = malloc(sizeof(int) * (q + 1));
    int *by_r = malloc(sizeof(int) * (n + 2)), *by_l = malloc(sizeof(int) * (n + 2));
    int *next_r = malloc(sizeof(int) * (q + 1)), *next_l = malloc(sizeof(int) * (q + 1));
    for (int i = 0; i <= n + 1; ++i) by_r[i] = by_l[i] = -1;
    for (int k = 0; k < q; ++k) {
        if (scanf("%d %d", &ql[k], &qr[k]) != 2) return 1;
        next_r[k] = by_r[qr[k]];
        by_r[qr[k]] = k;
        next_l[k] = by_l[ql[k]];
        by_l[ql[k]] = k;
    }
    i64 *ans = calloc(q + 1, sizeof(i64)), *fen = calloc(n + 2, sizeof(i64));
    i64 g[64], ng[64];
    int s[64], ns[64], m = 0;
    for (int y = 1; y <= n; ++y) {
        int k2 = 0;
        for (int j = 0; j < m; ++j) {
            i64 h = gcd(g[j], a[y]);
            if (k2 == 0 || ng[k2 - 1] != h) ng[k2] = h, ns[k2++] = s[j];
        }
        if (k2 == 0 || ng[k2 - 1] != a[y]) ng[k2] = a[y], ns[k2++] = y;
        m = k2;
        for (int j = 0; j < m; ++j) {
            g[j] = ng[j], s[j] = ns[j];
            i64 v = g[j] * (pre[y] - pre[s[j] - 1]);
            for (int x = n + 1 - s[j]; x <= n; x += x & -x)
                if (fen[x] < v) fen[x] = v;
        }
        for (int k = by_r[y]; k != -1; k = next_r[k]) {
            i64 b = 0;
            for (int x = n + 1 - ql[k]; x > 0; x -= x & -x)
                if (b < fen[x]) b = fen[x];
            ans[k] = b;
        }
    }
    /* forward runs of l: (gcd, farthest end), ends increasing */
    int e[64], ne[64];
    m = 0;
    for (int l = n; l >= 1; --l) {
        int k2 = 0;
        ng[k2] = a[l], ne[k2++] = l;
        for (int j = 0; j < m; ++j) {
            i64 h = gcd(g[j], a[l]);
            if (ng[k2 - 1] == h) ne[k2 - 1] = e[j];
            else ng[k2] = h, ne[k2++] = e[j];
        }
        m = k2;
        for (int j = 0; j < m; ++j) g[j] = ng[j], e[j] = ne[j];
        for (int k = by_l[l]; k != -1; k = next_l[k]) {
            for (int j = 0; j < m; ++j) {
                int y = e[j] < qr[k] ? e[j] : qr[k];
                i64 v = g[j] * (pre[y] - pre[l - 1]);
                if (ans[k] < v) ans[k] = v;
                if (e[j] >= qr[k]) break;
            }
        }
    }
    for (int k = 0; k < q; ++k) printf("%lld\n", ans[k]);
    return 0;
}
