"""Right numbers, but all on one line separated by blanks; with --drop-last
the last answer is left out."""
import sys
from math import gcd

data = sys.stdin.buffer.read().split()
n, q = int(data[0]), int(data[1])
a = [int(x) for x in data[2:2 + n]]
out = []
for k in range(q):
    l, r = int(data[2 + n + 2 * k]) - 1, int(data[3 + n + 2 * k])
    best = 0
    for x in range(l, r):
        g = s = 0
        for y in range(x, r):
            g, s = gcd(g, a[y]), s + a[y]
            best = max(best, g * s)
    out.append(str(best))
if "--drop-last" in sys.argv[1:]:
    out.pop()
print(" ".join(out))
