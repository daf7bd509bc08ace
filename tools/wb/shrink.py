"""Reducing a failing instance to a smallest one that still fails the same way.

Positions and queries go in halves before one at a time, and a value moves
down by halving its distance to the lowest value tried, so even an instance
of n = 200000 takes a few runs per halving instead of one run per element
or per unit of a value. A budget (seconds, runs) ends the search early with
the smallest failing instance found so far."""

import hashlib
import os
import sys
import time
from dataclasses import dataclass
from math import gcd
from typing import TYPE_CHECKING, Any, Callable, Dict, List, Optional, Sequence, Set, TextIO, Tuple

from . import judge
from .execute import Limits, Run
from .reference import parse_numbers
from .tests import Queries, instance_text, read_instance, write_instance
from .ticker import Ticker

if TYPE_CHECKING:
    from .subjects import Subject

# The task's answers of a candidate: answers(path, a, queries).
AnswersFn = Callable[[str, List[int], Queries], List[int]]
Expected = Optional[List[int]]  # None: not computed yet
NOT_RUN = Run()  # the run of a candidate that was not run
# A candidate that fails as the first run did: (a, queries, expected, run).
Found = Tuple[List[int], Queries, Expected, Run]

SMALL_ENOUGH = 8  # a shrunk instance this small ends the search over starting queries
VALUES_ONE_BY_ONE = 2000  # beyond this many positions (or distinct values) values are left alone
ONE_BY_ONE = 64  # longer arrays lose positions in chunks of at least n / ONE_BY_ONE
TINY = 6  # values up to this are tried before bisecting a value down
TINY_MISSES = 16  # values lowered in a row without a tiny value helping: tiny values stop being tried

STRESS_SECONDS = 30.0  # the default budget of the shrink that stress starts
INTERRUPTED = "an interrupt"  # what stopped a search the user ended with Ctrl-C

WHAT = {"crash": "crashes or exceeds a limit", "wrong": "differs from the task's answer",
        "format": "prints the right numbers in the wrong format"}


def category(subject: "Subject", run: Run, limits: Limits, expected: List[int]) -> str:
    """'crash', 'wrong', 'format' or 'ok' for a run against the task's answers."""
    if judge.run_problem(run, limits, subject.kind):
        return "crash"
    numbers, bad = parse_numbers(run.stdout)
    if numbers is None or numbers != expected:
        return "wrong"
    if subject.exact_bytes and run.stdout != judge.canonical(numbers, subject.trailer):
        return "format"
    return "ok"


def remove_positions(a: List[int], queries: Queries, lo: int, hi: int) -> Tuple[List[int], Queries, List[int]]:
    """Drops a[lo:hi] (0-based); queries are cut to the kept positions and
    dropped when nothing of them remains."""
    width = hi - lo
    out: Queries = []
    kept: List[int] = []
    for k, (l, r) in enumerate(queries):
        l0, r0 = l - 1, r - 1
        nl = l0 if l0 < lo else (lo if l0 < hi else l0 - width)
        nr = r0 if r0 < lo else (lo - 1 if r0 < hi else r0 - width)
        if nl <= nr:
            out.append((nl + 1, nr + 1))
            kept.append(k)
    return a[:lo] + a[hi:], out, kept


def _prime_factors(v: int) -> List[int]:
    ps: List[int] = []
    p = 2
    while p * p <= v:
        if v % p == 0:
            ps.append(p)
            while v % p == 0:
                v //= p
        p += 1
    if v > 1:
        ps.append(v)
    return ps


def lower_candidates(v: int, tiny: bool = True) -> List[int]:
    """Values below v worth a try before bisecting, smallest first: the
    smallest values (only 1 when tiny is False), and v without one of its
    primes (keeps gcd structure)."""
    c = set(range(1, min(v, TINY + 1) if tiny else min(v, 2)))
    c.update(v // p for p in _prime_factors(v))
    c.discard(v)
    c.discard(0)
    return sorted(c)


class Budget:
    """At most seconds (from the first run) and runs; None: no bound."""

    def __init__(self, seconds: Optional[float] = None, runs: Optional[int] = None) -> None:
        self.seconds, self.runs = seconds, runs
        self.start: Optional[float] = None

    def started(self) -> None:
        if self.start is None:
            self.start = time.monotonic()

    def elapsed(self) -> float:
        return 0.0 if self.start is None else time.monotonic() - self.start

    def over(self, runs: int) -> Optional[str]:
        """Why the budget is spent after runs runs, or None."""
        if self.runs is not None and runs >= self.runs:
            return f"the budget of {self.runs} runs"
        if self.seconds is not None and self.elapsed() >= self.seconds:
            return f"the {self.seconds:g} s budget"
        return None

    def text(self) -> str:
        parts = ([f"{self.seconds:g} s"] if self.seconds is not None else []) + \
            ([f"{self.runs} runs"] if self.runs is not None else [])
        return " or ".join(parts)


class OutOfBudget(Exception):
    pass


def limit_note(run: Run) -> str:
    return "" if run.limit == "none" else f" (ended by the {run.limit} limit)"


@dataclass
class Result:
    target: str  # the category kept: crash, wrong or format
    a: List[int]
    queries: Queries
    expected: Expected
    run: Run
    runs: int
    source_n: int
    source_q: int
    seconds: float = 0.0
    stopped: Optional[str] = None  # the budget that ended the search, or None when it ran to the end
    shrunk: bool = True  # False: the instance as it failed, not shrunk at all
    limits: Optional[Limits] = None  # the limits it ran under, for what a crash was

    def text(self, subject: "Subject", origin: str) -> str:
        """The instance, the expected answers and what the solution did."""
        if self.shrunk:
            out = [f"{subject.name} {WHAT[self.target]}; shrunk from n {self.source_n}, q {self.source_q} to "
                   f"n {len(self.a)}, q {len(self.queries)} in {self.runs} runs, {self.seconds:.1f} s ({origin})\n"]
        else:
            out = [f"{subject.name} {WHAT[self.target]}; not shrunk: n {len(self.a)}, q {len(self.queries)} "
                   f"({origin})\n"]
        if self.stopped:
            out.append(f"stopped by {self.stopped}: the smallest failing instance found so far\n")
        out.append("instance:\n" + instance_text(self.a, self.queries))
        if self.expected is not None:
            out.append("expected:\n" + "".join(f"{x}\n" for x in self.expected))
        if self.target == "crash":
            problem = judge.run_problem(self.run, self.limits, subject.kind) if self.limits else None
            out.append(f"got: {problem[0]}: {problem[1]}\n" if problem else
                       f"got: {self.run.describe()}{limit_note(self.run)}\n")
            out += [line + "\n" for line in self.run.stderr_tail()]
        else:
            out.append("got:\n" + (self.run.stdout.decode(errors="replace") or "nothing\n"))
        return "".join(out)


class Shrinker:
    """answers(path, a, queries) gives the task's answers of a candidate."""

    def __init__(self, subject: "Subject", answers: AnswersFn, limits: Limits, workdir: str,
                 log: Optional[TextIO] = sys.stderr, tty: Optional[bool] = None,
                 budget: Optional[Budget] = None) -> None:
        self.subject = subject
        self.answers = answers
        self.limits = limits
        self.path = os.path.join(workdir, "candidate.txt")
        self.runs = 0
        self.target = ""
        self.ticker = Ticker(log, tty=tty) if log is not None else None
        self.shape = ""
        self.step = "first run"
        self.passed: Set[bytes] = set()  # digests of candidates that did not fail
        self.budget = budget or Budget()
        self.best: Optional[Found] = None  # (a, queries, expected, run) of the last candidate that failed
        self.stopped: Optional[str] = None  # why the budget ended the search
        self.tiny_misses = 0

    def check(self, a: List[int], queries: Queries,
              expected: Expected = None) -> Tuple[bool, Run, Expected]:
        """(fails the same way, run, expected) for a candidate instance;
        OutOfBudget once the budget is spent."""
        if not a:
            return False, NOT_RUN, None
        text = instance_text(a, queries)
        key = hashlib.sha1(text.encode()).digest()
        if key in self.passed:  # later rounds of the phases meet the same candidates again
            return False, NOT_RUN, expected
        self.budget.started()
        why = self.budget.over(self.runs)
        if why:
            self.stopped = why
            raise OutOfBudget(why)
        with open(self.path, "w") as f:
            f.write(text)
        self.runs += 1
        run = self.subject.run(self.path, self.limits)
        self.shape = f"n {len(a)}, q {len(queries)}"
        self.progress()
        if self.target == "crash":
            ok = category(self.subject, run, self.limits, expected or []) == "crash"
        elif judge.run_problem(run, self.limits, self.subject.kind):
            ok = False
        else:
            if expected is None:
                expected = self.answers(self.path, a, queries)
            ok = category(self.subject, run, self.limits, expected) == self.target
        if ok:
            self.best = (a, queries, expected, run)
        else:
            self.passed.add(key)
        return ok, run, expected

    def progress(self) -> None:
        if self.ticker:
            limit = self.budget.text()
            self.ticker.update(lambda: f"shrink: {self.step}; {self.shape}, {self.runs} runs, "
                                       f"{self.budget.elapsed():.1f}s" + (f" of {limit}" if limit else ""))

    def shrink(self, a: List[int], queries: Queries, expected: Expected, first_query: Optional[int] = None) -> Found:
        """Returns (a, queries, expected, run) of the smallest failing
        instance found, when the search ends or the budget does."""
        try:
            return self._shrink(a, queries, expected, first_query)
        except OutOfBudget:
            if self.best is None:
                raise
            return self.best
        except KeyboardInterrupt:  # the user's own budget: what was found is still worth printing
            if self.best is None:
                raise
            self.stopped = INTERRUPTED
            return self.best
        finally:
            if self.ticker:
                self.ticker.clear()

    def _shrink(self, a: List[int], queries: Queries, expected: Expected, first_query: Optional[int]) -> Found:
        self.step = "first run"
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
        return a, queries, expected, run

    def _queries(self, a: List[int], queries: Queries, expected: Expected,
                 run: Run) -> Tuple[Queries, Expected, Run]:
        self.step = "dropping queries"
        keep = 0 if self.target == "crash" else 1
        size = max(1, len(queries) // 2)
        while size >= 1 and len(queries) > keep:
            k = 0
            while k < len(queries) and len(queries) > keep:
                cand = queries[:k] + queries[k + size:]
                sub = None if expected is None else expected[:k] + expected[k + size:]
                if self.target != "crash" and not cand:
                    k += size
                    continue
                ok, r, _ = self.check(a, cand, sub)
                if ok:
                    queries, expected, run = cand, sub, r
                else:
                    k += size
            size //= 2
        if self.target == "crash":
            return queries, expected, run
        # Then each query narrowed from either end and moved left, each by
        # steps that halve when they no longer fail.
        self.step = "narrowing queries"
        for k in range(len(queries)):
            moves: Sequence[Callable[[int, int, int], Tuple[int, int]]] = (
                lambda l, r, d: (l + d, r), lambda l, r, d: (l, r - d), lambda l, r, d: (l - d, r - d))
            for side, move in enumerate(moves):
                lo, hi = queries[k]
                step = lo - 1 if side == 2 else hi - lo
                while step >= 1:
                    moved = move(*queries[k], step)
                    if moved[0] < 1 or moved[0] > moved[1]:
                        step //= 2
                        continue
                    got = queries[:k] + [moved] + queries[k + 1:]
                    ok, r_, e = self.check(a, got)
                    if ok:
                        queries, expected, run = got, e, r_
                    else:
                        step //= 2
        return queries, expected, run

    def _positions(self, a: List[int], queries: Queries, expected: Expected, run: Run) -> Found:
        # The ends first, by steps that halve: a failure that needs a long
        # array gets its length in a few runs.
        self.step = "cutting the array's ends"
        for at_end in (True, False):
            step = len(a) // 2
            while step >= 1 and len(a) > 1:
                lo = len(a) - step if at_end else 0
                na, nq, _ = remove_positions(a, queries, lo, lo + step)
                ok, r, e = self.check(na, nq) if (nq or self.target == "crash") else (False, NOT_RUN, None)
                if ok:
                    a, queries, expected, run = na, nq, e, r
                    step = min(step, len(a) - 1)
                else:
                    step //= 2
        size = max(1, len(a) // 2)
        self.step = "dropping positions"
        # One position at a time only in short arrays: in a long one that
        # alone costs a run per position, for a few positions at most.
        while size >= max(1, len(a) // ONE_BY_ONE):
            lo = 0
            while lo < len(a) and len(a) > 1:
                na, nq, _ = remove_positions(a, queries, lo, min(len(a), lo + size))
                if self.target != "crash" and not nq:
                    lo += size
                    continue
                ok, r, e = self.check(na, nq)
                if ok:
                    a, queries, expected, run = na, nq, e, r
                else:
                    lo += size
            size //= 2
        return a, queries, expected, run

    def _lowest(self, v: int, make: Callable[[int], List[int]], queries: Queries, state: List[Any],
                first: Sequence[int] = ()) -> int:
        """Lowers one value (placed by make(w)) as far as the failure allows:
        first a few telling values, then steps toward 1 that halve when a
        step no longer fails. state = [a, expected, run] is updated. The
        value just below is tried before any step: when it passes, no step
        would fail (the steps assume as much), so a value that cannot move
        costs its few telling values and one run, not one run per halving."""
        tried: Set[int] = set()

        def fails(w: int) -> bool:
            tried.add(w)
            na = make(w)
            ok, r, e = self.check(na, queries)
            if ok:
                state[:] = [na, e, r]
            return ok

        best = v
        for w in list(first) + lower_candidates(v, tiny=self.tiny_misses < TINY_MISSES):
            if w < best and w not in tried and fails(w):
                if 1 < w <= TINY:
                    self.tiny_misses = 0
                best = w
                break
        else:
            self.tiny_misses += 1
        if best > 1 and best - 1 not in tried and not fails(best - 1):
            return best
        step = best - 1
        while step >= 1:
            w = best - step
            if w not in tried and fails(w):
                best = w
                step = min(step, best - 1)
            else:
                step //= 2
        return best

    def _values(self, a: List[int], queries: Queries, expected: Expected,
                run: Run) -> Tuple[List[int], Expected, Run]:
        # The gcd of everything divided out, then each value everywhere at
        # once (keeps equal values equal), then each position alone.
        self.step = "dividing out the common gcd"
        g = 0
        for v in a:
            g = gcd(g, v)
        if g > 1:
            na = [v // g for v in a]
            ok, r, e = self.check(na, queries)
            if ok:
                a, expected, run = na, e, r
        state: List[Any] = [a, expected, run]
        distinct = sorted(set(a), reverse=True)
        if len(distinct) <= VALUES_ONE_BY_ONE:
            for k, v in enumerate(distinct):
                self.step = f"lowering value {k + 1} of {len(distinct)} everywhere"

                def everywhere(w: int, base: List[int] = state[0], v: int = v) -> List[int]:
                    return [w if x == v else x for x in base]
                self._lowest(v, everywhere, queries, state)
        if len(state[0]) <= VALUES_ONE_BY_ONE:
            self._each_position(queries, state)
        a, expected, run = state
        return a, expected, run

    def _each_position(self, queries: Queries, state: List[Any]) -> None:
        """Each position's value lowered alone. In a long array the copies of
        one value are alike but for where they stand: when its first and its
        last copy cannot go lower, the copies between them are not tried one
        by one (358 equal values would cost a few thousand runs)."""
        orig = list(state[0])
        order = list(range(len(orig)))
        if len(orig) > ONE_BY_ONE:
            ends: Dict[int, List[int]] = {}
            for i, v in enumerate(orig):
                ends.setdefault(v, [i, i])[1] = i
            head = [i for i, v in enumerate(orig) if i in ends[v]]
            order = head + [i for i in order if i not in ends[orig[i]]]
        stuck: Dict[int, int] = {}  # value -> copies tried that did not move
        moved_any: Set[int] = set()  # values with a copy that did
        for done, i in enumerate(order):
            v = orig[i]
            if len(orig) > ONE_BY_ONE and stuck.get(v, 0) >= 2 and v not in moved_any:
                continue
            self.step = f"lowering position {done + 1} of {len(order)} alone"
            base = state[0]
            # a neighbour's value first: equal neighbours make runs, and
            # runs are what several restricted solvers get wrong
            near = sorted({base[j] for j in (i - 1, i + 1) if 0 <= j < len(base) and base[j] < base[i]})

            def place(w: int, base: List[int] = base, i: int = i) -> List[int]:
                return base[:i] + [w] + base[i + 1:]
            if base.count(base[i]) > 1:
                moved = self._lowest(base[i], place, queries, state, near) < base[i]
            else:  # lowered everywhere at once above: only the neighbours are new
                moved = False
                for w in near:
                    ok, r, e = self.check(place(w), queries)
                    if ok:
                        state[:] = [place(w), e, r]
                        moved = True
                        break
            if moved:
                moved_any.add(v)
            else:
                stuck[v] = stuck.get(v, 0) + 1


def shrink_failure(subject: "Subject", answers: AnswersFn, limits: Limits, workdir: str, a: List[int],
                   queries: Queries, expected: List[int], first_run: Run, log: Optional[TextIO] = sys.stderr,
                   tty: Optional[bool] = None, budget: Optional[Budget] = None) -> Optional[Result]:
    """Shrinks a failing run of subject on (a, queries) within budget (a
    Budget; None: no bound); None when it does not fail."""
    s = Shrinker(subject, answers, limits, workdir, log, tty, budget)
    s.target = category(subject, first_run, limits, expected)
    if s.target == "ok":
        return None
    numbers, _ = parse_numbers(first_run.stdout)
    starts: List[Optional[int]] = [None]
    if numbers is not None and s.target == "wrong":
        # The shortest differing queries first: the less they cover, the
        # less there is to cut away.
        differ = [k for k in range(len(queries)) if k >= len(numbers) or numbers[k] != expected[k]]
        differ.sort(key=lambda k: queries[k][1] - queries[k][0])
        starts = [k + 1 for k in differ[:3]] or [None]
    best: Optional[Found] = None
    for start in starts:
        s.best = None
        try:
            got = s.shrink(a, queries, expected, start)
        except OutOfBudget:  # before this start's first run
            break
        if best is None or (len(got[0]), len(got[1]), sum(got[0])) < (len(best[0]), len(best[1]), sum(best[0])):
            best = got
        if len(best[0]) <= SMALL_ENOUGH or s.stopped:
            break
    if best is None:  # the budget allowed no run at all: the instance as it came
        best = (a, queries, expected, first_run)
    a2, q2, e2, run = best
    if e2 is None and s.target != "crash":
        write_instance(s.path, a2, q2)
        e2 = answers(s.path, a2, q2)
    res = Result(s.target, a2, q2, e2, run, s.runs, len(a), len(queries), s.budget.elapsed(), s.stopped)
    res.limits = limits
    return res


def as_found(subject: "Subject", limits: Limits, a: List[int], queries: Queries, expected: List[int],
             first_run: Run) -> Optional[Result]:
    """The Result of a failing run left as it is; None when it does not fail."""
    target = category(subject, first_run, limits, expected)
    if target == "ok":
        return None
    res = Result(target, a, queries, expected, first_run, 0, len(a), len(queries), shrunk=False)
    res.limits = limits
    return res


def shrink_instance(subject: "Subject", answers: AnswersFn, limits: Limits, workdir: str, path: str,
                    log: Optional[TextIO] = sys.stderr, budget: Optional[Budget] = None) -> Optional[Result]:
    """shrink_failure for the instance file at path (a, queries read from it)."""
    a, queries = read_instance(path)
    first = subject.run(path, limits)
    return shrink_failure(subject, answers, limits, workdir, a, queries, answers(path, a, queries), first, log=log,
                          budget=budget)
