// Wrong, in Java: only the sub-ranges that start at the query's left end
// are tried, walking the gcd of l..y as y grows.
import java.io.*;

public class LeftEnd {
    static long gcd(long x, long y) { return y == 0 ? x : gcd(y, x % y); }

    public static void main(String[] args) throws IOException {
        StreamTokenizer in = new StreamTokenizer(new BufferedInputStream(System.in));
        in.nextToken(); int n = (int) in.nval;
        in.nextToken(); int q = (int) in.nval;
        long[] a = new long[n + 1];
        for (int i = 1; i <= n; ++i) { in.nextToken(); a[i] = (long) in.nval; }
        StringBuilder out = new StringBuilder();
        for (int k = 0; k < q; ++k) {
            in.nextToken(); int l = (int) in.nval;
            in.nextToken(); int r = (int) in.nval;
            long best = 0, g = 0, sum = 0;
            for (int y = l; y <= r; ++y) {
                g = gcd(g, a[y]);
                sum += a[y];
                best = Math.max(best, g * sum);
            }
            out.append(best).append('\n');
        }
        System.out.print(out);
    }
}
