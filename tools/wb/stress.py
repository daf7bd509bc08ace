"""Random rounds against the task's answers until the first failure.

Round k of campaign seed S is a generator recipe drawn from (S, k) alone, so
any round replays by its number, and shards split a campaign by round
number. Sizes start tiny (most faults show at n <= 10) and grow with k,
each round drawing n log-uniformly below the current cap so that small
rounds stay common. Workers are processes; the main process hands out
round numbers in order and, on a failure, waits only for the rounds before
it, so the failure reported is the first of the campaign whatever -j is."""

import itertools
import math
import multiprocessing
import os
import queue
import random
import re
import tempfile
import time
from dataclasses import dataclass
from typing import Any, Callable, Dict, Iterable, Iterator, List, Optional, Set, TextIO, Tuple

from . import errors
from . import shrink as shrink_mod
from . import subjects as subjects_mod
from .programs import ROOT
from .execute import Limits
from .tests import FAMILIES, Queries, Tool, read_instance, recipe_text
from .ticker import Ticker

Fails = List[Tuple[str, str]]  # (solution name, category) of each failure of a round
# What a worker reports of round k: (k, n, fails); n None when the round was
# skipped past a failure, -1 when the workbench itself failed on it.
Result = Tuple[int, Optional[int], Optional[Fails]]

GEN = os.path.join(ROOT, "gen", "families.h")

# vmax choices per family (None: the family's default); small ranges make
# equal values and long gcd chains, large ones reach 32-bit overflow.
VMAX: Dict[str, List[Optional[int]]] = {
    "uniform": [None, None, 2, 3, 6, 40, 1000, 70000],
    "small": [None, 2, 3, 4],
    "divisors": [None, 720, 5040, 65536],
    "pow2": [None, 16, 1024, 65536],
    "equal_runs": [None, 2, 3, 70000],
    "all_max": [None, 1, 2, 46341, 65536],
}
ALL_QUERIES_MAX_N = 40  # queries=all above this is mostly a large q
# staircases: positions per step and the highest exponent, None: the default
STEP: List[Optional[int]] = [None, 1, 2, 3]
TOP: List[Optional[int]] = [None, 1, 3, 22]
WORST = ("staircase", "staircase_reversed", "mesa", "staircase_fine")


def gen_names(path: str = GEN) -> Tuple[List[str], List[str]]:
    """(families, query shapes) as gen/families.h declares them, in its order."""
    with open(path, encoding="utf-8") as f:
        shapes = re.search(r"shapes\[\]\s*=\s*\{(.*?)\};", f.read(), re.S)
    if not shapes:
        raise errors.environment(f"no query-shape table in {path}")
    return list(FAMILIES), re.findall(r'\{"(\w+)"', shapes.group(1))


def size_cap(k: int, max_n: int) -> int:
    return min(max_n, 4 + k // 4)


def round_recipe(seed: int, k: int, families: List[str], shapes: List[str], max_n: int, max_q: int) -> str:
    rng = random.Random(f"stress {seed} {k}")
    cap = size_cap(k, max_n)
    n = min(cap, max(1, int(math.exp(rng.uniform(0, math.log(cap + 1))))))
    family = rng.choice(families)
    shape = rng.choice(shapes)
    if shape == "all" and n > ALL_QUERIES_MAX_N:
        shape = "mixed"
    opts: Dict[str, Any] = {"n": n}
    if shape != "all":
        opts["q"] = 0 if rng.random() < 0.02 else min(max_q, max(1, int(math.exp(rng.uniform(0, math.log(2 * n + 2))))))
    if shape != "mixed":
        opts["queries"] = shape
    if shape == "short":
        opts["len"] = rng.choice([1, 2, 4, 16])
    opts["vmax"] = rng.choice(VMAX.get(family, [None]))  # the other families fix their values
    if family == "equal_runs":
        opts["run"] = rng.choice([2, 3, max(2, n // 2), max(2, n)])
    if family in WORST:
        opts["step"], opts["top"] = rng.choice(STEP), rng.choice(TOP)
    opts["seed"] = rng.randrange(1, 2 ** 31)
    return recipe_text(family, opts)


def shard_rounds(shard: Tuple[int, int], rounds: Optional[int] = None, start: int = 0) -> Iterator[int]:
    """Round numbers of shard (K, N): those with k mod N = K - 1, from start,
    below rounds when it is given."""
    kk, nn = shard
    first = start + (kk - 1 - start) % nn
    it = itertools.count(first, nn)
    if rounds is None:
        return it
    end = rounds
    return itertools.takewhile(lambda k: k < end, it)


class Campaign:
    def __init__(self, subjects: List[subjects_mod.Subject], tool: Tool, bin_dir: str, limits: Limits, seed: int,
                 families: List[str], shapes: List[str], max_n: int = 2000, max_q: int = 4000) -> None:
        self.subjects, self.tool, self.bin_dir, self.limits = subjects, tool, bin_dir, limits
        self.seed, self.families, self.shapes, self.max_n, self.max_q = seed, families, shapes, max_n, max_q
        self._answers = subjects_mod.Answers(tool, bin_dir)

    def recipe(self, k: int) -> str:
        return round_recipe(self.seed, k, self.families, self.shapes, self.max_n, self.max_q)

    def instance(self, k: int, path: str) -> Tuple[str, List[int], Queries]:
        recipe = self.recipe(k)
        self.tool.generate(recipe, path)
        a, queries = read_instance(path)
        return recipe, a, queries

    def answers(self, path: str, a: List[int], queries: Queries) -> List[int]:
        return self._answers(path, a, queries)

    def play(self, k: int, path: str) -> Tuple[int, Fails]:
        """(n, [(subject name, category)] of the failures) of round k."""
        _, a, queries = self.instance(k, path)
        expected = self.answers(path, a, queries)
        fails: Fails = []
        for s in self.subjects:
            c = shrink_mod.category(s, s.run(path, self.limits), self.limits, expected)
            if c != "ok":
                fails.append((s.name, c))
        return len(a), fails


_WORKER: Optional[Campaign] = None  # the campaign, inherited by forked workers


def _work(tasks: "multiprocessing.Queue[Optional[int]]", results: "multiprocessing.Queue[Result]", stop: Any) -> None:
    try:
        with tempfile.TemporaryDirectory(prefix="workbench-stress.") as work:
            path = os.path.join(work, "round.txt")
            while True:
                k = tasks.get()
                if k is None:
                    return
                if 0 <= stop.value < k:
                    results.put((k, None, None))
                    continue
                try:
                    assert _WORKER is not None
                    n, fails = _WORKER.play(k, path)
                except Exception as e:  # a broken generator or reference must not hang the campaign
                    results.put((k, -1, [("workbench", f"round {k}: {type(e).__name__}: {e}")]))
                    continue
                results.put((k, n, fails))
    except KeyboardInterrupt:
        pass


@dataclass
class Outcome:
    done: int = 0
    largest_n: int = 0
    failure: Optional[Tuple[int, Fails]] = None  # (k, fails) of the first failing round
    seconds: float = 0.0
    interrupted: bool = False


def run(campaign: Campaign, rounds_iter: Iterator[int], jobs: int, seconds: Optional[float] = None,
        log: Optional[TextIO] = None, tty: Optional[bool] = None) -> Outcome:
    """Plays the rounds of rounds_iter on jobs worker processes until the
    first failure, the end of the rounds or the time budget."""
    global _WORKER
    _WORKER = campaign
    ctx = multiprocessing.get_context("fork")
    tasks: "multiprocessing.Queue[Optional[int]]" = ctx.Queue()
    results: "multiprocessing.Queue[Result]" = ctx.Queue()
    stop: Any = ctx.Value("q", -1)  # the first failing round known, -1 for none
    workers = [ctx.Process(target=_work, args=(tasks, results, stop), daemon=True) for _ in range(jobs)]
    for w in workers:
        w.start()
    out = Outcome()
    ticker = Ticker(log, tty=tty) if log is not None else None
    elapsed = ticker.elapsed if ticker else (lambda: 0.0)
    outstanding: Set[int] = set()
    fails_at: Dict[int, Fails] = {}
    exhausted = False
    start = time.monotonic()
    try:
        while True:
            timed_out = seconds is not None and time.monotonic() - start >= seconds
            while not exhausted and not fails_at and not timed_out and len(outstanding) < 4 * jobs:
                k = next(rounds_iter, None)
                if k is None:
                    exhausted = True
                    break
                tasks.put(k)
                outstanding.add(k)
            first = min(fails_at) if fails_at else None
            if not outstanding or (first is not None and min(outstanding) > first):
                break
            got: Optional[int] = None
            try:
                got, n, fails = results.get(timeout=0.2)
            except queue.Empty:
                dead = [w for w in workers if not w.is_alive()]
                if dead:  # its round would never report
                    raise RuntimeError(f"a stress worker ended with exit status {dead[0].exitcode}")
            if got is not None:
                outstanding.discard(got)
                if n is not None:
                    out.done += 1
                    out.largest_n = max(out.largest_n, n)
                    if fails:
                        fails_at[got] = fails
                        if stop.value < 0 or got < stop.value:
                            stop.value = got
            if ticker:
                ticker.update(lambda: progress_text(out, elapsed()))
    except KeyboardInterrupt:
        out.interrupted = True
    finally:
        stop.value = 0 if stop.value < 0 else stop.value
        for _ in workers:
            tasks.put(None)
        for w in workers:
            w.join(timeout=30)
            if w.is_alive():
                w.terminate()
        out.seconds = time.monotonic() - start
        if ticker:
            ticker.clear()
    if fails_at:
        k = min(fails_at)
        out.failure = (k, fails_at[k])
    return out


def progress_text(out: Outcome, elapsed: float) -> str:
    rate = out.done / elapsed if elapsed > 0 else 0.0
    return (f"stress: {out.done} rounds, {rate:.0f} rounds/s, largest n {out.largest_n}, "
            f"{elapsed:.1f}s elapsed")


@dataclass
class Finding:
    subject: Optional[subjects_mod.Subject]
    recipe: str
    result: Optional[shrink_mod.Result]  # None: not shrunk, and note says why
    report_path: str = ""
    instance_path: str = ""
    note: str = ""


def settle(campaign: Campaign, k: int, fails: Fails, workdir: str, outdir: str, log: Optional[TextIO] = None,
           tty: Optional[bool] = None, shrink_seconds: Optional[float] = shrink_mod.STRESS_SECONDS,
           shrink: bool = True) -> List[Finding]:
    """Shrinks the failing round k for every solution that failed on it
    (each within shrink_seconds; None: no bound; not at all unless shrink)
    and writes, per solution, the report (instance, expected, got) and the
    instance alone."""
    path = os.path.join(workdir, "failing.txt")
    recipe, a, queries = campaign.instance(k, path)
    expected = campaign.answers(path, a, queries)
    by_name = {s.name: s for s in campaign.subjects}
    found: List[Finding] = []
    for name, what in fails:
        s = by_name.get(name)
        if s is None:
            found.append(Finding(None, recipe, None, note=what))
            continue
        first = s.run(path, campaign.limits)
        if shrink:
            res = shrink_mod.shrink_failure(s, campaign.answers, campaign.limits, workdir, a, queries, expected,
                                            first, log=log, tty=tty, budget=shrink_mod.Budget(shrink_seconds))
        else:
            res = shrink_mod.as_found(s, campaign.limits, a, queries, expected, first)
        if res is None:  # passed when run again: a flaky solution
            found.append(Finding(s, recipe, None, note=f"{what} in the round, passed when run again"))
            continue
        stem = os.path.join(outdir, f"stress-{campaign.seed}-{k}-{s.name}")
        with open(stem + ".txt", "w") as f:
            f.write(res.text(s, f"round {k} of campaign seed {campaign.seed}: {recipe}"))
        with open(stem + ".in", "w") as f:
            f.write(shrink_mod.instance_text(res.a, res.queries))
        found.append(Finding(s, recipe, res, stem + ".txt", stem + ".in"))
    return found
