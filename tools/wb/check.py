"""check: the contestant's one question, right and fast enough, answered
by the workbench's pieces in turn: the named test sets, a stress campaign
on a time budget, and the growth of the time with n, then one verdict.

Wrong and crashed come before too slow: a failure found on a small
instance is shrunk (the stress campaign's first, else the smallest failing
test) and printed with the commands that replay it, so a slow solution
that is also wrong learns what to mend first."""

import dataclasses
import os
import shlex
from typing import Dict, List, Optional, Sequence, TextIO, Tuple

from . import judge, pipeline, places, reference
from . import programs as programs_mod
from . import scale as scale_mod
from . import shrink as shrink_mod
from . import stress as stress_mod
from . import subjects as subjects_mod
from . import tests as tests_mod
from .execute import Limits
from .places import shown_path
from .figures import time_text
from .subjects import Subject
from .tests import Test, Tool

TEST_SETS = ["@quick", "@max"]
TIME_LIMIT = 2.0  # seconds: the task's, as scale takes it
STRESS_SECONDS = 30.0
GROWTH_N_MIN = 1000  # n doubles from here to the task's largest n, as scale's series
GROWTH_RUNS = 3
STDERR_LINES = 5
CRASHES = ("RE", "MLE", "OLE")
WRONG = ("WA", "FMT")


@dataclasses.dataclass
class Growth:
    family: str
    slope: Optional[float]
    why_not: Optional[str]  # why there is no slope
    fit_n: Tuple[int, int]
    at_max: Optional[float]  # seconds at the largest n
    measured: bool  # at_max measured, not extrapolated
    problem: Optional[str]  # what ended the series early, if anything


@dataclasses.dataclass
class Failure:
    """A failure, shrunk where it could be: the instance file and its report."""
    category: str  # shrink's: crash, wrong or format
    origin: str  # where it was found
    result: Optional[shrink_mod.Result]
    instance_path: Optional[str] = None
    report_path: Optional[str] = None
    round_args: Optional[List[str]] = None  # the stress command that replays its round
    test_source: Optional[str] = None  # the test it came from, as a command names it


@dataclasses.dataclass
class Report:
    verdict: str  # accepted, wrong answer, too slow, crashed
    lines: List[str]

    @property
    def accepted(self) -> bool:
        return self.verdict == "accepted"


class Check:
    def __init__(self, subject: Subject, tool: Tool, bin_dir: str, limits: Limits, jobs: int, workdir: str,
                 outdir: str, stream: TextIO, replay_words: Sequence[str],
                 shrink_seconds: Optional[float] = shrink_mod.STRESS_SECONDS) -> None:
        self.subject, self.tool, self.bin_dir, self.limits = subject, tool, bin_dir, limits
        self.jobs, self.work, self.outdir, self.stream = jobs, workdir, outdir, stream
        self.shrink_seconds = shrink_seconds  # each shrink's budget; None: none
        self.replay_words = list(replay_words)  # options every printed command repeats (limits, --language)

    # -- the three measurements

    def tests(self) -> Tuple[List[Test], Dict[str, judge.Cell]]:
        """(tests, cells by test id) of the named sets."""
        tests = tests_mod.resolve(TEST_SETS, self.tool, self.work)
        valid = [t for t in tests if t.stats]
        self.log(f"check: {len(valid)} tests ({', '.join(TEST_SETS)})")
        cells, _ = pipeline.run_matrix([self.subject.solution], valid, self.limits, self.tool,
                                       reference.references(self.bin_dir), pipeline.Runner(self.jobs))
        return valid, {t.id: cells[(self.subject.name, t.id)] for t in valid}

    def stress(self, seconds: float, seed: int) -> Tuple[stress_mod.Campaign, stress_mod.Outcome]:
        families, shapes = stress_mod.gen_names()
        camp = stress_mod.Campaign([self.subject], self.tool, self.bin_dir, self.limits, seed, families, shapes,
                                   programs_mod.brute_limit())
        self.log(f"check: stress campaign seed {seed}, {seconds:g}s")
        out = stress_mod.run(camp, stress_mod.shard_rounds((1, 1)), self.jobs, seconds, log=self.stream)
        return camp, out

    def growth(self, runs: int) -> Tuple[int, List[Growth]]:
        n_max = min(p.n_max for p in subjects_mod.programs_mod.solvers() if p.kind == "exact")
        ns = scale_mod.series_n(min(GROWTH_N_MIN, n_max), n_max)
        self.log(f"check: growth on {', '.join(scale_mod.FAMILIES)}, n = q = {ns[0]}..{ns[-1]}")
        table = scale_mod.measure([self.subject], scale_mod.FAMILIES, ns, runs, self.limits.time_s, self.tool,
                                  self.work, self.limits)
        out = []
        for fam in scale_mod.FAMILIES:
            ser = table[(self.subject.name, fam)]
            f = ser.fit()
            t, measured = ser.at(n_max)
            problem = next((p.problem for p in ser.points if p.problem), None)
            out.append(Growth(fam, f[0] if f else None, ser.why_not(), (f[2][0].n, f[2][-1].n) if f else (0, 0), t,
                              measured, problem))
        return n_max, out

    def log(self, msg: str) -> None:
        print(msg, file=self.stream, flush=True)

    def round_problem(self, camp: stress_mod.Campaign, k: int) -> Optional[Tuple[str, str]]:
        """What ended round k's run, as judge.run_problem tells it, or None."""
        path = os.path.join(self.work, "round.txt")
        camp.instance(k, path)
        return judge.run_problem(self.subject.run(path, self.limits), self.limits, self.subject.kind)

    # -- shrinking and the commands that replay

    def command(self, args: Sequence[str]) -> str:
        return places.command(list(args), self.bin_dir)

    def run_command(self, test: str) -> str:
        """The run of this solution on one test (a quoted word), with check's limits."""
        who = ["--solution", self.subject.given] if self.subject.solution.outside else ["--programs", self.subject.name]
        return self.command(["run", *who, *self.replay_words, test])

    def from_stress(self, camp: stress_mod.Campaign, k: int, fails: stress_mod.Fails) -> Failure:
        found = stress_mod.settle(camp, k, fails, self.work, self.outdir, log=self.stream,
                                  shrink_seconds=self.shrink_seconds)[0]
        round_args = ["stress", self.subject.given, *self.replay_words, "--seed", str(camp.seed), "--round", str(k)]
        if found.result is None:
            return Failure("crash" if "crash" in fails[0][1] else "wrong", f"stress round {k}: {found.note}",
                           None, round_args=round_args)
        return Failure(found.result.target, f"stress round {k} (n {found.result.source_n})", found.result,
                       found.instance_path, found.report_path, round_args)

    def from_test(self, test: Test) -> Failure:
        answers = subjects_mod.Answers(self.tool, self.bin_dir)
        res = shrink_mod.shrink_instance(self.subject, answers, self.limits, self.work, test.path,
                                         log=self.stream, budget=shrink_mod.Budget(self.shrink_seconds))
        source = test.replay_source()
        if res is None:
            return Failure("crash", f"{test.id} {test.name} (passed when run again)", None, test_source=source)
        stem = os.path.join(self.outdir, f"check-{self.subject.name}")
        with open(stem + ".txt", "w") as f:
            f.write(res.text(self.subject, f"from {test.name}"))
        with open(stem + ".in", "w") as f:
            f.write(shrink_mod.instance_text(res.a, res.queries))
        return Failure(res.target, f"{test.id} {test.name}", res, stem + ".in", stem + ".txt", test_source=source)

    # -- the verdict block

    def failure_lines(self, fail: Failure) -> List[str]:
        out = []
        res = fail.result
        if res is not None:
            out.append(f"  smallest failing instance (n {len(res.a)}, q {len(res.queries)}, shrunk from "
                       f"{fail.origin} in {res.runs} runs" + (f", stopped by {res.stopped}" if res.stopped else "")
                       + "):")
            out += ["    " + x for x in shrink_mod.instance_text(res.a, res.queries).splitlines()]
            if res.target == "crash":
                out.append(f"  got: {res.run.describe()}{shrink_mod.limit_note(res.run)}")
                err = last_lines(res.run.stderr)
                if err:
                    out.append("  last lines of its stderr:")
                    out += ["    " + x for x in err]
            else:
                out.append("  expected: " + " ".join(map(str, res.expected or [])))
                got = res.run.stdout.decode(errors="replace").split()
                out.append("  got:      " + (" ".join(got[:len(res.queries) + 2]) or "nothing"))
        else:
            out.append(f"  found on {fail.origin}")
        if fail.instance_path and fail.report_path:
            out.append(f"  saved: {shown_path(fail.instance_path)} (with expected and got: "
                       f"{shown_path(fail.report_path)})")
            where = shlex.quote(shown_path(fail.instance_path))
            out.append(f"  replay: {self.run_command(where)}")
        if fail.round_args:
            out.append(f"  replay the stress round: {self.command(fail.round_args)}")
        if fail.test_source:
            out.append(f"  replay the test: {self.run_command(fail.test_source)}")
        return out


def last_lines(stderr: bytes, count: int = STDERR_LINES) -> List[str]:
    lines = [x.rstrip() for x in stderr.decode(errors="replace").splitlines() if x.strip()]
    return [x[:200] for x in lines[-count:]]


def growth_text(growth: List[Growth], n_max: int, tl: float) -> str:
    parts = []
    for g in growth:
        slope = f"slope {g.slope:.2f} (n {g.fit_n[0]}..{g.fit_n[1]})" if g.slope is not None else \
            f"no slope ({g.why_not})" if g.why_not else "no slope"
        parts.append(f"{slope} on {g.family}")
    return "growth: " + ", ".join(parts)


def at_max_text(growth: List[Growth], n_max: int) -> str:
    known = [g for g in growth if g.at_max is not None]
    if not known:
        return f"time at n = q = {n_max}: unknown"
    return f"at n = q = {n_max}: " + ", ".join(
        f"{time_text(g.at_max)} on {g.family}" + ("" if g.measured else " (extrapolated)") for g in known)


def run(c: Check, seconds: float, seed: int, runs: int) -> Report:
    tl = c.limits.time_s
    tests, cells = c.tests()
    failing = [t for t in tests if cells[t.id].verdict in WRONG + CRASHES]
    slow = [t for t in tests if cells[t.id].verdict == "TLE"]
    camp, out = c.stress(seconds, seed)
    slow_round = None
    rounds = f"{out.done} stress round{'' if out.done == 1 else 's'} (n up to {out.largest_n})"
    fail = None
    if out.failure is not None and not any(n == "workbench" for n, _ in out.failure[1]):
        k, fails = out.failure
        problem = c.round_problem(camp, k) if fails[0][1] == "crash" else None
        if problem and problem[0] == "TLE":  # slow, not broken: the growth below tells how slow
            slow_round = (k, problem[1])
        else:
            fail = c.from_stress(camp, k, fails)
    if fail is not None and fail.result is None and failing:
        fail = None  # did not fail again: the tests' failure tells more
    if fail is None and failing:
        smallest = min(failing, key=lambda t: (t.summary["n"] * max(1, t.summary["q"]), t.summary["n"]))
        fail = c.from_test(smallest)
    head = f"check: {c.subject.name}: {len(tests)} tests, {rounds}, time limit {tl:g} s"
    if fail is not None:
        bad = [f"{t.id} {cells[t.id].verdict}" for t in failing]
        verdict = "crashed" if fail.category == "crash" else "wrong answer"
        lines = [head, f"verdict: {verdict}"]
        if bad:
            lines.append(f"  failing tests: {', '.join(bad[:8])}" + (f" and {len(bad) - 8} more" if len(bad) > 8 else ""))
            first = cells[failing[0].id]
            lines.append(f"  first: {failing[0].id} {failing[0].name}: {first.verdict}: {first.detail}")
        return Report(verdict, lines + c.failure_lines(fail))
    n_max, growth = c.growth(runs)
    over = [g for g in growth if g.at_max is not None and g.at_max > tl]
    times: List[Tuple[float, Optional[Test]]] = [(cells[t.id].cpu or 0.0, t) for t in tests
                                                 if cells[t.id].verdict == "OK"]
    if slow or over or slow_round:
        lines = [head, "verdict: too slow"]
        if slow_round:
            lines.append(f"  stress round {slow_round[0]} ({camp.recipe(slow_round[0])}): TLE: {slow_round[1]}")
        for t in slow[:3]:
            lines.append(f"  {t.id} {t.name}: TLE: {cells[t.id].detail}")
        if len(slow) > 3:
            lines.append(f"  and {len(slow) - 3} more tests over the limit")
        lines.append("  " + growth_text(growth, n_max, tl))
        lines.append("  " + at_max_text(growth, n_max) + f", against the {tl:g} s limit")
        if slow:
            lines.append("  replay: " + c.run_command(slow[0].replay_source()))
        return Report("too slow", lines)
    largest, where = max(times, key=lambda x: x[0]) if times else (0.0, None)
    margin = tl - largest
    lines = [head, "verdict: accepted",
             f"  {len(tests)} tests and {out.done} stress rounds right",
             f"  largest time {time_text(largest)}" + (f" ({where.id} {where.name})" if where else "")
             + f" of the {tl:g} s limit: margin {time_text(margin)}"
             + (f" ({tl / largest:.1f}x)" if largest > 0 else ""),
             "  " + growth_text(growth, n_max, tl),
             "  " + at_max_text(growth, n_max)]
    return Report("accepted", lines)
