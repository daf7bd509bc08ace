"""Reducing a failing instance to a smallest one that still fails the same way."""

import os
import sys

from . import execute, judge
from .tests import write_instance


def category(program, run, limits, expected):
    """'crash', 'wrong', 'format' or 'ok' for a run against the task's answers."""
    if judge.run_problem(run, limits, program.kind):
        return "crash"
    numbers, bad = judge.parse(run.stdout)
    if numbers is None or numbers != expected:
        return "wrong"
    if program.exact_bytes and run.stdout != judge.canonical(numbers, program.trailer):
        return "format"
    return "ok"


def remove_positions(a, queries, lo, hi):
    """Drops a[lo:hi] (0-based); queries are cut to the kept positions and
    dropped when nothing of them remains."""
    width = hi - lo
    out = []
    kept = []
    for k, (l, r) in enumerate(queries):
        l0, r0 = l - 1, r - 1
        nl = l0 if l0 < lo else (lo if l0 < hi else l0 - width)
        nr = r0 if r0 < lo else (lo - 1 if r0 < hi else r0 - width)
        if nl <= nr:
            out.append((nl + 1, nr + 1))
            kept.append(k)
    return a[:lo] + a[hi:], out, kept


def _prime_factors(v):
    ps, p = [], 2
    while p * p <= v:
        if v % p == 0:
            ps.append(p)
            while v % p == 0:
                v //= p
        p += 1
    if v > 1:
        ps.append(v)
    return ps


def lower_candidates(v):
    """Smaller values to try in place of v, smallest first."""
    c = set(range(1, min(v, 7)))
    c.update(v // p for p in _prime_factors(v))
    c.add(v - 1)
    c.discard(v)
    c.discard(0)
    return sorted(c)


class Shrinker:
    def __init__(self, program, tool, limits, workdir, log=sys.stderr):
        self.program = program
        self.tool = tool
        self.limits = limits
        self.path = os.path.join(workdir, "candidate.txt")
        self.runs = 0
        self.log = log
        self.target = None

    def check(self, a, queries, expected=None):
        """(fails the same way, run, expected) for a candidate instance."""
        if not a:
            return False, None, None
        write_instance(self.path, a, queries)
        self.runs += 1
        run = execute.run(self.program.argv, self.path, self.limits)
        if self.target == "crash":
            return category(self.program, run, self.limits, expected or []) == "crash", run, expected
        if judge.run_problem(run, self.limits, self.program.kind):
            return False, run, expected
        if expected is None:
            expected = self.tool.answers(self.path)
        return category(self.program, run, self.limits, expected) == self.target, run, expected

    def progress(self, a, queries):
        if self.log is not None and self.log.isatty():
            self.log.write(f"\rshrink: n {len(a)}, q {len(queries)} ({self.runs} runs)   ")
            self.log.flush()

    def shrink(self, a, queries, expected, first_query=None):
        """Returns (a, queries, expected, run) of the smallest failing instance found."""
        ok, run, _ = self.check(a, queries, expected)
        if not ok:
            raise RuntimeError("the instance does not fail as it did")
        # Queries first: the expected answers of a subset are a subset.
        if first_query is not None and len(queries) > 1:
            k = first_query - 1
            sub = [expected[k]] if expected is not None else None
            ok, r, _ = self.check(a, [queries[k]], sub)
            if ok:
                queries, expected, run = [queries[k]], sub, r
        queries, expected, run = self._queries(a, queries, expected, run)
        while True:
            before = (len(a), len(queries), sum(a))
            a, queries, expected, run = self._positions(a, queries, expected, run)
            queries, expected, run = self._queries(a, queries, expected, run)
            a, expected, run = self._values(a, queries, expected, run)
            if (len(a), len(queries), sum(a)) == before:
                break
        if self.log is not None and self.log.isatty():
            self.log.write("\r" + " " * 60 + "\r")
        return a, queries, expected, run

    def _queries(self, a, queries, expected, run):
        size = len(queries) // 2
        while size >= 1:
            k = 0
            while k < len(queries) and len(queries) > 1:
                cand = queries[:k] + queries[k + size:]
                sub = None if expected is None else expected[:k] + expected[k + size:]
                if self.target != "crash" and not cand:
                    k += size
                    continue
                ok, r, _ = self.check(a, cand, sub)
                if ok:
                    queries, expected, run = cand, sub, r
                    self.progress(a, queries)
                else:
                    k += size
            size //= 2
        # Then each query narrowed from either end.
        if self.target == "crash":
            return queries, expected, run
        for k in range(len(queries)):
            for side in (0, 1):
                step = queries[k][1] - queries[k][0]
                while step >= 1:
                    l, r = queries[k]
                    cand = (l + step, r) if side == 0 else (l, r - step)
                    if cand[0] > cand[1]:
                        step //= 2
                        continue
                    ok, r_, e = self.check(a, queries[:k] + [cand] + queries[k + 1:])
                    if ok:
                        queries, expected, run = queries[:k] + [cand] + queries[k + 1:], e, r_
                        self.progress(a, queries)
                    else:
                        step //= 2
            # and moved as far left as it still fails, for one canonical result
            while queries[k][0] > 1:
                cand = queries[:k] + [(queries[k][0] - 1, queries[k][1] - 1)] + queries[k + 1:]
                ok, r_, e = self.check(a, cand)
                if not ok:
                    break
                queries, expected, run = cand, e, r_
        return queries, expected, run

    def _positions(self, a, queries, expected, run):
        size = max(1, len(a) // 2)
        while size >= 1:
            lo = 0
            while lo < len(a) and len(a) > 1:
                na, nq, _ = remove_positions(a, queries, lo, min(len(a), lo + size))
                if self.target != "crash" and not nq:
                    lo += size
                    continue
                ok, r, e = self.check(na, nq)
                if ok:
                    a, queries, expected, run = na, nq, e, r
                    self.progress(a, queries)
                else:
                    lo += size
            size //= 2
        return a, queries, expected, run

    def _values(self, a, queries, expected, run):
        # The gcd of everything divided out, then each value everywhere at
        # once (keeps equal values equal), then each position alone.
        from math import gcd
        g = 0
        for v in a:
            g = gcd(g, v)
        if g > 1:
            na = [v // g for v in a]
            ok, r, e = self.check(na, queries)
            if ok:
                a, expected, run = na, e, r
        for v in sorted(set(a), reverse=True):
            for w in lower_candidates(v):
                na = [w if x == v else x for x in a]
                ok, r, e = self.check(na, queries)
                if ok:
                    a, expected, run = na, e, r
                    break
        for i in range(len(a)):
            # a neighbour's value first: equal neighbours make runs, and runs
            # are what several restricted solvers get wrong
            near = sorted({a[j] for j in (i - 1, i + 1) if 0 <= j < len(a) and a[j] < a[i]})
            for w in near + [w for w in lower_candidates(a[i]) if w not in near]:
                na = a[:i] + [w] + a[i + 1:]
                ok, r, e = self.check(na, queries)
                if ok:
                    a, expected, run = na, e, r
                    break
        self.progress(a, queries)
        return a, expected, run
