"""How a solution's time grows with n: medians of contained runs on a
geometric series of n = q, an empirical exponent (the slope of log time
against log n over the upper half of each series, where start-up costs no
longer dominate), a verdict on the time limit at the maximal tests, and a
log-log plot in the style of the package's benchmark plots. A slope needs
three points whose times stand clear of the start-up time (the same run
on an instance of n = 1), and a negative one is noise, never a fit."""

import json
import math
import os
import statistics
from dataclasses import dataclass, field
from typing import TYPE_CHECKING, Any, Dict, List, Optional, Sequence, Tuple

from . import execute, judge
from .figures import loglog, time_text
from .reference import first_difference, parse_numbers
from .tests import Tool
from .ticker import Ticker

if TYPE_CHECKING:
    from .subjects import Subject

REFERENCE = "gcdsum_fenwick"
FAMILIES = ["uniform", "divisors"]
SEED = 20240601  # the benchmark's seed, so the instances are the benchmark's kind
KILL_FACTOR = 5  # a point over the limit is still measured up to this many limits
FIT_POINTS = 3  # the fewest points a slope is drawn through
NOISE_FACTOR = 2  # a point's median must be this many start-up times to count for the slope
FLOOR_RUNS = 3  # runs on n = 1 that give the start-up time
TOO_FAST = "too fast to measure at these sizes"
COLORS = ["#009e73", "#e69f00", "#0072b2", "#d55e00", "#cc79a7", "#56b4e9", "#f0e442", "#000000"]


def series_n(n_min: int, n_max: int) -> List[int]:
    """n_min, 2 n_min, 4 n_min, ... below n_max, then n_max."""
    out: List[int] = []
    n = n_min
    while n < n_max:
        out.append(n)
        n *= 2
    return out + [n_max]


@dataclass
class Point:
    n: int
    walls: List[float] = field(default_factory=list)
    problem: Optional[str] = None  # 'WA: ...', 'RE: ...' or 'killed'
    over: bool = False  # past the time limit: the series ends here
    numbers: Optional[List[int]] = None  # the first run's answers, until compared
    killed_at: Optional[float] = None  # seconds, when the kill limit ended it

    def median(self) -> Optional[float]:
        return statistics.median(self.walls) if self.walls else None


Fit = Tuple[float, float, List[Point]]  # slope, intercept, the points it went through


@dataclass
class Series:
    subject: "Subject"
    family: str
    points: List[Point] = field(default_factory=list)
    done: bool = False
    floor: float = 0.0  # the solution's start-up time: its median wall time on n = 1

    def measured(self) -> List[Point]:
        return [p for p in self.points if p.walls and not p.problem]

    def wrong(self) -> Optional[Point]:
        """The first point where the solution failed other than by time, or None."""
        return next((p for p in self.points if p.problem and not p.over), None)

    def fit(self) -> Optional[Fit]:
        """(slope, intercept, points used) of log time against log n over the
        upper half of the points clear of start-up noise, or None (why_not()
        says why)."""
        return self._fit()[0]

    def why_not(self) -> Optional[str]:
        """Why there is no slope, or None when there is one."""
        return self._fit()[1]

    def _fit(self) -> Tuple[Optional[Fit], Optional[str]]:
        pts = self.measured()
        if len(pts) < FIT_POINTS:
            return None, f"fewer than {FIT_POINTS} measured points"
        clear = [p for p in pts if (p.median() or 0) >= NOISE_FACTOR * self.floor]
        if len(clear) < FIT_POINTS:
            return None, TOO_FAST
        lo, hi = math.log(clear[0].n), math.log(clear[-1].n)
        upper = [p for p in clear if math.log(p.n) >= (lo + hi) / 2 - 1e-9]
        if len(upper) < FIT_POINTS:
            upper = clear[-FIT_POINTS:]
        xs = [math.log(p.n) for p in upper]
        ys = [math.log(p.median() or 0) for p in upper]
        mx, my = sum(xs) / len(xs), sum(ys) / len(ys)
        sxx = sum((x - mx) ** 2 for x in xs)
        slope = sum((x - mx) * (y - my) for x, y in zip(xs, ys)) / sxx
        if slope < 0:
            return None, f"times fall as n grows (slope {slope:.2f}): noise, {TOO_FAST}"
        return (slope, my - slope * mx, upper), None

    def at(self, n: int) -> Tuple[Optional[float], bool]:
        """(seconds, measured?) at n: the median when measured, else the fit's value."""
        for p in self.measured():
            if p.n == n:
                return p.median(), True
        f = self.fit()
        # a larger n is no faster than a smaller one past the limit, whatever
        # noise did to the fit (or when there is none)
        past = [t for t in (p.median() or p.killed_at for p in self.points if p.over and p.n <= n) if t]
        if f is None:
            return (max(past), False) if past else (None, False)
        guess = math.exp(f[1] + f[0] * math.log(n))
        return max([guess] + past), False


Table = Dict[Tuple[str, str], Series]  # by (solution name, family)


def measure(subjects: Sequence["Subject"], families: Sequence[str], ns: Sequence[int], runs: int, tl: float,
            tool: Tool, workdir: str, limits: execute.Limits, ticker: Optional[Ticker] = None) -> Table:
    """{(subject name, family): Series}; runs of one point alternate between
    the solutions so that load on the machine hits them alike."""
    kill = execute.Limits(time_s=tl * KILL_FACTOR, memory_mib=limits.memory_mib, stack_mib=limits.stack_mib)
    table: Table = {}
    floors = startup_times(subjects, max(runs, FLOOR_RUNS), workdir, kill)
    for fam in families:
        for s in subjects:
            table[(s.name, fam)] = Series(s, fam)
            table[(s.name, fam)].floor = floors[s.name]
        for n in ns:
            live = [s for s in subjects if not table[(s.name, fam)].done]
            if not live:
                break
            path = os.path.join(workdir, f"{fam}-{n}.txt")
            tool.generate(f"{fam} n={n} q={n} seed={SEED + n}", path)
            points = {s.name: Point(n) for s in live}
            reference: Optional[List[int]] = None
            for r in range(runs):
                for s in live:
                    p = points[s.name]
                    if p.problem or sum(w > tl for w in p.walls) >= 2:
                        continue  # two runs past the limit are enough to end the series
                    if ticker:
                        ticker.update(lambda: f"scale: {fam} n = {n}, {s.name}, run {r + 1} of {runs}")
                    run = s.run(path, kill)
                    bad = judge.run_problem(run, kill, s.kind)
                    if bad:
                        p.problem = f"killed at {kill.time_s:g} s" if bad[0] == "TLE" else f"{bad[0]}: {bad[1]}"
                        p.over = bad[0] == "TLE"
                        p.killed_at = kill.time_s if p.over else None
                        continue
                    p.walls.append(run.wall)
                    # by the median, so that one run slowed by the machine ends nothing
                    p.over = (p.median() or 0) > tl
                    if r == 0:
                        numbers, _ = parse_numbers(run.stdout)
                        if s.name == REFERENCE:
                            reference = numbers
                        p.numbers = numbers
            for s in live:
                p = points[s.name]
                ref, got = reference, p.numbers
                # the restricted solvers differ from the task's answer by design
                if ref is not None and got is not None and got != ref and not p.problem and s.kind != "restricted":
                    k = first_difference(ref, got)
                    p.problem = (f"WA: query {k + 1} differs from {REFERENCE}" if k is not None
                                 else f"WA: {len(got)} answers, {REFERENCE} gives {len(ref)}")
                p.numbers = None
                ser = table[(s.name, fam)]
                ser.points.append(p)
                if p.problem or p.over or (p.median() or 0) > tl:
                    ser.done = True
    return table


def startup_times(subjects: Sequence["Subject"], runs: int, workdir: str,
                  limits: execute.Limits) -> Dict[str, float]:
    """{name: median wall time on an instance of n = q = 1}: what a run
    costs before any work, interleaved as the points are."""
    path = os.path.join(workdir, "startup.txt")
    with open(path, "w") as f:
        f.write("1 1\n1\n1 1\n")
    walls: Dict[str, List[float]] = {s.name: [] for s in subjects}
    for _ in range(runs):
        for s in subjects:
            walls[s.name].append(s.run(path, limits).wall)
    return {k: statistics.median(v) for k, v in walls.items()}


def report(table: Table, subjects: Sequence["Subject"], families: Sequence[str], ns: Sequence[int], runs: int,
           tl: float, n_max: int) -> List[str]:
    """The table, the exponents and the verdicts, as text lines."""
    lines = [f"median wall time of {runs} run{'s' if runs != 1 else ''}, n = q, seed {SEED}+n; a point over the "
             f"{tl:g} s limit "
             f"(*) ends its series", ""]
    names = [s.name for s in subjects]
    w = [max(12, len(x) + 2) for x in names]
    lines.append("family     n        " + "".join(x.ljust(k) for x, k in zip(names, w)).rstrip())
    notes: List[str] = []
    for fam in families:
        for n in ns:
            cells = []
            for s, k in zip(subjects, w):
                p = next((p for p in table[(s.name, fam)].points if p.n == n), None)
                if p is None:
                    cells.append("-".ljust(k))
                elif p.problem:
                    mark = f"[{len(notes) + 1}]"
                    notes.append(f"{mark} {s.name}, {fam}, n = {n}: {p.problem}")
                    cells.append(("killed" if p.problem.startswith("killed") else "error") + mark)
                else:
                    cells.append((time_text(p.median()) + ("*" if p.over else "")).ljust(k))
            if any(c.strip() != "-" for c in cells):
                lines.append(f"{fam:<10} {n:<8} " + "".join(c.ljust(k) for c, k in zip(cells, w)).rstrip())
    lines += notes
    lines += ["", "empirical exponent (slope of log time against log n, upper half of each series):"]
    verdicts = ["", f"time limit {tl:g} s on the maximal tests (n = q = {n_max}):"]
    for s in subjects:
        parts: List[str] = []
        at_max: List[Tuple[str, Optional[float], bool]] = []
        why: List[str] = []
        for fam in families:
            ser = table[(s.name, fam)]
            f = ser.fit()
            parts.append(f"{f[0]:.2f} (n {f[2][0].n}..{f[2][-1].n})" if f else f"- ({ser.why_not()})")
            t, measured = ser.at(n_max)
            at_max.append((fam, t, measured))
            reason = ser.why_not()
            if t is None and reason and reason not in why:
                why.append(reason)
        lines += [f"  {s.name}, {fam}: {part}" for fam, part in zip(families, parts)]
        wrong = [(fam, p) for fam in families for p in [table[(s.name, fam)].wrong()] if p is not None]
        if wrong:  # a time says nothing for answers that are wrong
            fam, bad = wrong[0]
            verdicts.append(f"  {s.name}: not judged on time: {bad.problem} ({fam}, n = {bad.n})")
            continue
        known = [(fam, t, m) for fam, t, m in at_max if t is not None]
        if not known:
            verdicts.append(f"  {s.name}: unknown ({'; '.join(why)})")
            continue
        fits = all(t <= tl for _, t, _ in known)
        said = ", ".join(f"{'' if m else 'about '}{time_text(t)} on {fam}{'' if m else ' (extrapolated)'}"
                         for fam, t, m in known)
        verdicts.append(f"  {s.name}: {'fits' if fits else 'does not fit'}: {said}")
    return lines + verdicts


def plot(png: str, table: Table, subjects: Sequence["Subject"], families: Sequence[str], ns: Sequence[int],
         tl: float, n_max: int) -> None:
    """A log-log PNG like the benchmark's: one line per solution and family
    (divisors dotted), the fit carried on dashed to n_max where a series was
    cut, and the time limit."""
    data = png[:-4] + ".dat" if png.endswith(".png") else png + ".dat"
    blocks: List[List[Tuple[int, float]]] = []
    plots: List[str] = []
    for i, s in enumerate(subjects):
        color = COLORS[i % len(COLORS)]
        for j, fam in enumerate(families):
            ser = table[(s.name, fam)]
            pts = [(p.n, (p.median() or 0) * 1000) for p in ser.measured()]
            if not pts:
                continue
            style = f"lw 2 lc rgb '{color}' pt {5 + 2 * j}" + (" dt 3" if j else "")
            blocks.append(pts)
            plots.append(f"'{data}' index {len(blocks) - 1} using 1:2 with linespoints {style} "
                         f"title '{s.name}, {fam}'")
            f = ser.fit()
            if f and pts[-1][0] < n_max:
                ext = [(n, math.exp(f[1] + f[0] * math.log(n)) * 1000) for n in (pts[-1][0], n_max)]
                blocks.append(ext)
                plots.append(f"'{data}' index {len(blocks) - 1} using 1:2 with lines lw 1 dt 2 lc rgb '{color}' "
                             f"title '{s.name}, {fam}: fit, slope {f[0]:.2f}'")
    with open(data, "w") as out:
        for pts in blocks:
            for n, ms in pts:
                out.write(f"{n} {ms:.4f}\n")
            out.write("\n\n")
    plots.append(f"{tl * 1000} with lines lw 2 dt 4 lc rgb 'red' title 'time limit {tl:g} s'")
    try:
        loglog(png, plots, "time against n (q = n)", "n (q = n)", (min(ns) * 0.8, max(max(ns), n_max) * 1.25))
    finally:
        os.remove(data)


def json_text(table: Table, subjects: Sequence["Subject"], families: Sequence[str], tl: float, n_max: int) -> str:
    doc: Dict[str, Any] = {"time_limit_s": tl, "n_max": n_max, "series": []}
    for s in subjects:
        for fam in families:
            ser = table[(s.name, fam)]
            f = ser.fit()
            t, measured = ser.at(n_max)
            doc["series"].append({
                "solution": s.name, "family": fam,
                "points": [{"n": p.n, "median_s": p.median(), "runs": len(p.walls), "over_limit": p.over,
                            "problem": p.problem} for p in ser.points],
                "slope": f[0] if f else None,
                "no_slope": ser.why_not(),
                "startup_s": ser.floor,
                "wrong": ser.wrong() is not None,
                "fit_n": [p.n for p in f[2]] if f else [],
                "at_n_max_s": t, "at_n_max_measured": measured,
                "fits": None if t is None or ser.wrong() else t <= tl,
            })
    return json.dumps(doc, indent=2) + "\n"
