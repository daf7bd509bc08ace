"""Independent models of the numbers the restricted solvers print.

Each is written from what the solver is documented to print, never from its
code. Positions inside are 0-based; queries come in 1-based as read. Every
model is quadratic in n (a table over all ranges), so it is used on small
instances only.
"""

from math import gcd

LIMIT = 700  # largest n a model is run on


def _contained_max(n, cell):
    """C[i][j] = the largest cell value over i <= x <= y <= j.

    cell is a dict {(x, y): value} of candidate sub-ranges."""
    rows = [None] * (n + 1)
    below = [0] * n
    for i in range(n - 1, -1, -1):
        row = [0] * n
        best = 0
        for j in range(i, n):
            v = cell.get((i, j), 0)
            if below[j] > v:
                v = below[j]
            if best > v:
                v = best
            row[j] = best = v
        rows[i] = row
        below = row
    return rows


def qsub(a, queries):
    """Every single element, and around every gap m | m+1 inside the query:
    the sub-ranges from a suffix change point of the left part to a prefix
    change point of the right part, the parts being the query cut to the
    segment-tree node that splits the gap (node ranges halve as
    mid = (tl + tr) // 2)."""
    n = len(a)
    pref = [0]
    for v in a:
        pref.append(pref[-1] + v)
    split = {}
    stack = [(0, n - 1)]
    while stack:
        tl, tr = stack.pop()
        if tl < tr:
            mid = (tl + tr) // 2
            split[mid] = (tl, tr)
            stack.append((tl, mid))
            stack.append((mid + 1, tr))
    cell = {}
    for k, v in enumerate(a):
        cell[(k, k)] = v * v
    for m, (tl, tr) in split.items():
        left = []  # (gcd of a[i..m], i) at each suffix change point i of [tl..m]
        g = 0
        for i in range(m, tl - 1, -1):
            h = gcd(g, a[i])
            if h != g:
                left.append((h, i))
            g = h
        right = []  # (gcd of a[m+1..j], j) at each prefix change point j of [m+1..tr]
        g = 0
        for j in range(m + 1, tr + 1):
            h = gcd(g, a[j])
            if h != g:
                right.append((h, j))
            g = h
        for g1, i in left:
            for g2, j in right:
                c = gcd(g1, g2) * (pref[j + 1] - pref[i])
                if c > cell.get((i, j), 0):
                    cell[(i, j)] = c
    c = _contained_max(n, cell)
    return [c[l - 1][r - 1] for l, r in queries]


def sieve_alt(a, queries):
    """The whole query range, and every maximal gcd run s..y inside it: y is
    the last position or extending y by one changes the gcd from s."""
    n = len(a)
    whole = []
    cell = {}
    for s in range(n):
        row = [0] * n
        g = 0
        total = 0
        for y in range(s, n):
            g = gcd(g, a[y])
            total += a[y]
            row[y] = g * total
            if y == n - 1 or gcd(g, a[y + 1]) != g:
                cell[(s, y)] = g * total
        whole.append(row)
    c = _contained_max(n, cell)
    return [max(c[l - 1][r - 1], whole[l - 1][r - 1]) for l, r in queries]


def runs(a, queries):
    """Both ends in one run of v (first s, last e): v² × max(e - l + 1, r - s + 1),
    reaching past the query to the run's ends. Otherwise the best block of
    equal values inside the query."""
    n = len(a)
    start = [0] * n
    for i in range(1, n):
        start[i] = start[i - 1] if a[i] == a[i - 1] else i
    end = [n - 1] * n
    for i in range(n - 2, -1, -1):
        end[i] = end[i + 1] if a[i] == a[i + 1] else i
    cell = {}
    for i in range(n):
        for j in range(i, end[i] + 1):
            cell[(i, j)] = a[i] * a[i] * (j - i + 1)
    c = _contained_max(n, cell)
    out = []
    for l, r in queries:
        l0, r0 = l - 1, r - 1
        if start[l0] == start[r0]:
            v = a[l0]
            out.append(v * v * max(end[l0] - l0 + 1, r0 - start[r0] + 1))
        else:
            out.append(c[l0][r0])
    return out


MODELS = {"gcdsum_qsub": qsub, "gcdsum_sieve_alt": sieve_alt, "gcdsum_runs": runs}
