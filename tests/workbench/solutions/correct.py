"""Right, in Python: each query swept from its left end, keeping the gcd runs
of the ranges that end at each position."""
import sys
from math import gcd


def main():
    data = sys.stdin.buffer.read().split()
    n, q = int(data[0]), int(data[1])
    a = [0] + [int(x) for x in data[2:2 + n]]
    pre = [0] * (n + 1)
    for i in range(1, n + 1):
        pre[i] = pre[i - 1] + a[i]
    out = []
    for k in range(q):
        l, r = int(data[2 + n + 2 * k]), int(data[3 + n + 2 * k])
        best, runs = 0, []
        for y in range(l, r + 1):
            nxt = []
            for g, s in runs:
                h = gcd(g, a[y])
                if not nxt or nxt[-1][0] != h:
                    nxt.append((h, s))
            if not nxt or nxt[-1][0] != a[y]:
                nxt.append((a[y], y))
            runs = nxt
            for g, s in runs:
                best = max(best, g * (pre[y] - pre[s - 1]))
        out.append(f"{best}\n")
    sys.stdout.write("".join(out))


main()
