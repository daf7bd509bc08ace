"""Random rounds against the task's answers until the first failure.

Round k of campaign seed S is a generator recipe drawn from (S, k) alone, so
any round replays by its number, and shards split a campaign by round
number. Sizes start tiny (most faults show at n <= 10) and grow with k,
each round drawing n log-uniformly below the current cap so that small
rounds stay common. A worker is a gcdsum_engine process, which draws the
same rounds (tools/engine/rounds.h), answers, runs and judges them itself
and sends back only failures and counts; this process hands out round
numbers in order and, on a failure, waits only for the rounds before it,
so the failure reported is the first of the campaign whatever -j is.
Shrinking and reports work from the round's recipe here, as every other
command does."""

import collections
import itertools
import math
import os
import random
import selectors
import signal
import subprocess
import time
from dataclasses import dataclass
from typing import Any, Deque, Dict, Iterator, List, Optional, Sequence, TextIO, Tuple

from . import errors, files
from . import shrink as shrink_mod
from . import subjects as subjects_mod
from .programs import tool_json
from .execute import Limits
from .tests import FAMILIES, Queries, Tool, read_instance, recipe_text
from .ticker import Ticker

Fails = List[Tuple[str, str]]  # (solution name, category) of each failure of a round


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
LEN = [1, 2, 4, 16]  # the longest query of queries=short
NO_QUERIES = 0.02  # the chance of q = 0
WORST = ("staircase", "staircase_reversed", "mesa", "staircase_fine")


def gen_names() -> Tuple[List[str], List[str]]:
    """(families, query shapes) as gen/families.h declares them, in its order."""
    return list(FAMILIES), list(tool_json("families")["query_shapes"])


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
        opts["q"] = 0 if rng.random() < NO_QUERIES else min(max_q, max(1, int(math.exp(rng.uniform(0, math.log(2 * n + 2))))))
    if shape != "mixed":
        opts["queries"] = shape
    if shape == "short":
        opts["len"] = rng.choice(LEN)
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


ENGINE = "gcdsum_engine"
PLAY_SECONDS = 0.05  # the length of one play aimed at: stops and budgets wait for no more
PLAY_MOST = 1024  # rounds in one play
IN_FLIGHT = 2  # plays queued per engine, so that it never waits for the next


class Campaign:
    def __init__(self, subjects: List[subjects_mod.Subject], tool: Tool, bin_dir: str, limits: Limits, seed: int,
                 families: List[str], shapes: List[str], max_n: int, max_q: int = 4000) -> None:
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

    def engine_text(self) -> str:
        """The campaign as gcdsum_engine reads it: round_recipe's tables, the
        limits and the solutions, then "go"."""
        return campaign_text(self.seed, self.families, self.shapes, self.max_n, self.max_q) + \
            limits_line(self.limits, all(s.solution.address_space for s in self.subjects)) + "".join(subject_line(s) for s in self.subjects) + "go\n"


def _words(values: Sequence[object]) -> str:
    return " ".join("-" if v is None else str(v) for v in values)


def campaign_text(seed: int, families: List[str], shapes: List[str], max_n: int, max_q: int) -> str:
    lines = [f"seed {seed}", f"max_n {max_n}", f"max_q {max_q}", f"all_queries_max_n {ALL_QUERIES_MAX_N}",
             f"no_queries {NO_QUERIES!r}", "families " + _words(families), "shapes " + _words(shapes),
             "worst " + _words(WORST), "len " + _words(LEN), "step " + _words(STEP), "top " + _words(TOP)]
    lines += [f"vmax {family} " + _words(choices) for family, choices in VMAX.items()]
    return "".join(line + "\n" for line in lines)


def limits_line(limits: Limits, address_space: bool = True) -> str:
    """address_space=False: no address-space backstop (a runtime that reserves more than it uses is in the run)."""
    space = limits.address_space_mib() if address_space else 0
    return (f"limits {limits.wall_s!r} {limits.time_s!r} {limits.memory_mib!r} {space!r} "
            f"{limits.stack_mib!r} {limits.output_bytes()}\n")


def subject_line(s: subjects_mod.Subject) -> str:
    words = [w.encode().hex() or "-" for w in [s.trailer, *s.argv]]
    return f"subject {'bytes' if s.exact_bytes else 'tokens'} " + " ".join(words) + "\n"


@dataclass
class Outcome:
    done: int = 0
    largest_n: int = 0
    failure: Optional[Tuple[int, Fails]] = None  # (k, fails) of the first failing round
    seconds: float = 0.0
    interrupted: bool = False


class Engine:
    """One worker: a gcdsum_engine process and the plays sent to it, oldest first."""

    def __init__(self, path: str, campaign_text: str) -> None:
        self.proc = subprocess.Popen([path], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        assert self.proc.stdin is not None and self.proc.stdout is not None
        self.stdin, self.stdout = self.proc.stdin.fileno(), self.proc.stdout.fileno()
        self.plays: Deque[List[int]] = collections.deque()
        self.pending = b""
        self.size = 4  # rounds of the next play, grown to PLAY_SECONDS of work
        self.sent_at: Deque[float] = collections.deque()
        self.send(campaign_text)

    def send(self, text: str) -> None:
        try:
            os.write(self.stdin, text.encode())
        except BrokenPipeError:
            pass  # it has ended; its end of output says how

    def play(self, rounds: List[int]) -> None:
        self.plays.append(rounds)
        self.sent_at.append(time.monotonic())
        self.send("play " + " ".join(map(str, rounds)) + "\n")

    def lines(self) -> Optional[List[str]]:
        """The whole lines it has written since the last call; None at its end."""
        data = os.read(self.stdout, 1 << 16)
        if not data:
            return None
        self.pending += data
        *full, self.pending = self.pending.split(b"\n")
        return [x.decode() for x in full]

    def finished(self, played: int) -> None:
        """Its oldest play is done: sizes the next one to PLAY_SECONDS."""
        self.plays.popleft()
        started = self.sent_at.popleft()
        if self.sent_at:  # the next play was queued behind this one
            self.sent_at[0] = max(self.sent_at[0], time.monotonic())
        took = time.monotonic() - started
        if played > 0 and took > 0:
            self.size = max(1, min(PLAY_MOST, int(played / took * PLAY_SECONDS), 2 * self.size))

    def close(self, interrupted: bool) -> None:
        if interrupted or self.plays:  # what it still plays lies past the end: not worth a wait
            self.proc.terminate()
        try:
            os.close(self.stdin)
        except OSError:
            pass
        try:
            self.proc.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        assert self.proc.stdout is not None
        self.proc.stdout.close()


def run(campaign: Campaign, rounds_iter: Iterator[int], jobs: int, seconds: Optional[float] = None,
        log: Optional[TextIO] = None, tty: Optional[bool] = None) -> Outcome:
    """Plays the rounds of rounds_iter on jobs engines until the first
    failure, the end of the rounds or the time budget. Each engine gets a
    few rounds at a time in order; on a failure at k the others skip what
    lies beyond k but finish the rounds before it, so the failure reported is
    the first of the campaign whatever jobs is."""
    path = os.path.join(campaign.bin_dir, ENGINE)
    if not os.access(path, os.X_OK):
        raise errors.environment(f"{path} is not built (cmake --build build --target {ENGINE})")
    text = campaign.engine_text()
    out = Outcome()
    ticker = Ticker(log, tty=tty) if log is not None else None
    elapsed = ticker.elapsed if ticker else (lambda: 0.0)
    fails_at: Dict[int, Fails] = {}
    names = [s.name for s in campaign.subjects]
    engines: list[Engine] = []
    exhausted = False
    start = time.monotonic()
    sel = selectors.DefaultSelector()
    try:
        for _ in range(jobs):
            e = Engine(path, text)
            engines.append(e)
            sel.register(e.stdout, selectors.EVENT_READ, e)
        while True:
            timed_out = seconds is not None and time.monotonic() - start >= seconds
            for e in engines:
                while not exhausted and not fails_at and not timed_out and len(e.plays) < IN_FLIGHT:
                    rounds = list(itertools.islice(rounds_iter, e.size))
                    if len(rounds) < e.size:
                        exhausted = True
                    if not rounds:
                        break
                    e.play(rounds)
            first = min(fails_at) if fails_at else None
            waiting = [p[0] for e in engines for p in e.plays]
            if not waiting or (first is not None and min(waiting) > first):
                break
            for key, _ in sel.select(timeout=0.2):
                e = key.data
                lines = e.lines()
                if lines is None:
                    code = e.proc.wait()
                    if code == -signal.SIGINT:
                        raise KeyboardInterrupt
                    raise errors.environment(f"a stress engine ended with exit status {code}")
                for line in lines:
                    word, _, rest = line.partition(" ")
                    if word == "done":
                        played, largest = map(int, rest.split())
                        out.done += played
                        out.largest_n = max(out.largest_n, largest)
                        e.finished(played)
                    elif word in ("fail", "broken"):
                        k_text, _, what = rest.partition(" ")
                        k = int(k_text)
                        if word == "broken":
                            fails_at[k] = [("workbench", what)]
                        else:
                            fails_at[k] = [(names[int(i)], c) for i, c in (x.split(":") for x in what.split()[1:])]
                        if k == min(fails_at):
                            for other in engines:
                                other.send(f"stop {k}\n")
            if ticker:
                ticker.update(lambda: progress_text(out, elapsed()))
    except KeyboardInterrupt:
        out.interrupted = True
    finally:
        sel.close()
        for e in engines:
            e.close(out.interrupted)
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
        files.write_atomic(stem + ".txt", res.text(s, f"round {k} of campaign seed {campaign.seed}: {recipe}"))
        files.write_atomic(stem + ".in", shrink_mod.instance_text(res.a, res.queries))
        found.append(Finding(s, recipe, res, stem + ".txt", stem + ".in"))
    return found
