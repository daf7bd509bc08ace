// Right, in Java (the file's name is not its public class's, as judges
// allow): offline by right end with a Fenwick tree of suffix maxima over the
// leftmost starts of the gcd runs, then by left end over the runs starting
// there. O((n + q) K log n).
import java.io.*;
import java.util.*;

public class Main {
    static long gcd(long x, long y) {
        while (y != 0) { long t = x % y; x = y; y = t; }
        return x;
    }

    public static void main(String[] args) throws IOException {
        DataInputStream in = new DataInputStream(new BufferedInputStream(System.in, 1 << 16));
        int n = (int) read(in), q = (int) read(in);
        long[] a = new long[n + 2], pre = new long[n + 2];
        for (int i = 1; i <= n; ++i) { a[i] = read(in); pre[i] = pre[i - 1] + a[i]; }
        int[] ql = new int[q], qr = new int[q], byR = new int[n + 2], byL = new int[n + 2];
        int[] nextR = new int[q], nextL = new int[q];
        Arrays.fill(byR, -1);
        Arrays.fill(byL, -1);
        for (int k = 0; k < q; ++k) {
            ql[k] = (int) read(in); qr[k] = (int) read(in);
            nextR[k] = byR[qr[k]]; byR[qr[k]] = k;
            nextL[k] = byL[ql[k]]; byL[ql[k]] = k;
        }
        long[] ans = new long[q], fen = new long[n + 2], g = new long[64], ng = new long[64];
        int[] s = new int[64], ns = new int[64];
        int m = 0;
        for (int y = 1; y <= n; ++y) {
            int m2 = 0;
            for (int j = 0; j < m; ++j) {
                long h = gcd(g[j], a[y]);
                if (m2 == 0 || ng[m2 - 1] != h) { ng[m2] = h; ns[m2++] = s[j]; }
            }
            if (m2 == 0 || ng[m2 - 1] != a[y]) { ng[m2] = a[y]; ns[m2++] = y; }
            m = m2;
            for (int j = 0; j < m; ++j) {
                g[j] = ng[j]; s[j] = ns[j];
                long v = g[j] * (pre[y] - pre[s[j] - 1]);
                for (int x = n + 1 - s[j]; x <= n; x += x & -x) if (fen[x] < v) fen[x] = v;
            }
            for (int k = byR[y]; k != -1; k = nextR[k]) {
                long b = 0;
                for (int x = n + 1 - ql[k]; x > 0; x -= x & -x) if (b < fen[x]) b = fen[x];
                ans[k] = b;
            }
        }
        int[] e = new int[64], ne = new int[64];
        m = 0;
        for (int l = n; l >= 1; --l) {
            int m2 = 0;
            ng[m2] = a[l]; ne[m2++] = l;
            for (int j = 0; j < m; ++j) {
                long h = gcd(g[j], a[l]);
                if (ng[m2 - 1] == h) ne[m2 - 1] = e[j];
                else { ng[m2] = h; ne[m2++] = e[j]; }
            }
            m = m2;
            for (int j = 0; j < m; ++j) { g[j] = ng[j]; e[j] = ne[j]; }
            for (int k = byL[l]; k != -1; k = nextL[k]) {
                for (int j = 0; j < m; ++j) {
                    int y = Math.min(e[j], qr[k]);
                    ans[k] = Math.max(ans[k], g[j] * (pre[y] - pre[l - 1]));
                    if (e[j] >= qr[k]) break;
                }
            }
        }
        StringBuilder out = new StringBuilder();
        for (int k = 0; k < q; ++k) out.append(ans[k]).append('\n');
        System.out.print(out);
    }

    static long read(DataInputStream in) throws IOException {
        int c = in.read();
        while (c <= ' ') c = in.read();
        long x = 0;
        while (c > ' ') { x = x * 10 + (c - '0'); c = in.read(); }
        return x;
    }
}
