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
import shutil
import statistics
import subprocess

from . import execute, judge
from .reference import first_difference, parse_numbers

REFERENCE = "gcdsum_fenwick"
FAMILIES = ["uniform", "divisors"]
SEED = 20240601  # the benchmark's seed, so the instances are the benchmark's kind
KILL_FACTOR = 5  # a point over the limit is still measured up to this many limits
FIT_POINTS = 3  # the fewest points a slope is drawn through
NOISE_FACTOR = 2  # a point's median must be this many start-up times to count for the slope
FLOOR_RUNS = 3  # runs on n = 1 that give the start-up time
TOO_FAST = "too fast to measure at these sizes"
COLORS = ["#009e73", "#e69f00", "#0072b2", "#d55e00", "#cc79a7", "#56b4e9", "#f0e442", "#000000"]


def series_n(n_min, n_max):
    """n_min, 2 n_min, 4 n_min, ... below n_max, then n_max."""
    out, n = [], n_min
    while n < n_max:
        out.append(n)
        n *= 2
    return out + [n_max]


class Point:
    def __init__(self, n):
        self.n = n
        self.walls = []
        self.problem = None  # 'WA: ...', 'RE: ...' or 'killed'
        self.over = False  # past the time limit: the series ends here
        self.numbers = None  # the first run's answers, until compared
        self.killed_at = None  # seconds, when the kill limit ended it

    def median(self):
        return statistics.median(self.walls) if self.walls else None


class Series:
    def __init__(self, subject, family):
        self.subject, self.family = subject, family
        self.points = []
        self.done = False
        self.floor = 0.0  # the solution's start-up time: its median wall time on n = 1

    def measured(self):
        return [p for p in self.points if p.walls and not p.problem]

    def wrong(self):
        """The first point where the solution failed other than by time, or None."""
        return next((p for p in self.points if p.problem and not p.over), None)

    def fit(self):
        """(slope, intercept, points used) of log time against log n over the
        upper half of the points clear of start-up noise, or None (why_not()
        says why)."""
        return self._fit()[0]

    def why_not(self):
        """Why there is no slope, or None when there is one."""
        return self._fit()[1]

    def _fit(self):
        pts = self.measured()
        if len(pts) < FIT_POINTS:
            return None, f"fewer than {FIT_POINTS} measured points"
        clear = [p for p in pts if p.median() >= NOISE_FACTOR * self.floor]
        if len(clear) < FIT_POINTS:
            return None, TOO_FAST
        lo, hi = math.log(clear[0].n), math.log(clear[-1].n)
        upper = [p for p in clear if math.log(p.n) >= (lo + hi) / 2 - 1e-9]
        if len(upper) < FIT_POINTS:
            upper = clear[-FIT_POINTS:]
        xs = [math.log(p.n) for p in upper]
        ys = [math.log(p.median()) for p in upper]
        mx, my = sum(xs) / len(xs), sum(ys) / len(ys)
        sxx = sum((x - mx) ** 2 for x in xs)
        slope = sum((x - mx) * (y - my) for x, y in zip(xs, ys)) / sxx
        if slope < 0:
            return None, f"times fall as n grows (slope {slope:.2f}): noise, {TOO_FAST}"
        return (slope, my - slope * mx, upper), None

    def at(self, n):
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


def measure(subjects, families, ns, runs, tl, tool, workdir, limits, ticker=None):
    """{(subject name, family): Series}; runs of one point alternate between
    the solutions so that load on the machine hits them alike."""
    kill = execute.Limits(time_s=tl * KILL_FACTOR, memory_mib=limits.memory_mib, stack_mib=limits.stack_mib)
    table = {}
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
            reference = None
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
                    p.over = p.median() > tl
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
                    p.problem = f"WA: query {k + 1} differs from {REFERENCE}"
                p.numbers = None
                ser = table[(s.name, fam)]
                ser.points.append(p)
                if p.problem or p.over or (p.median() or 0) > tl:
                    ser.done = True
    return table


def startup_times(subjects, runs, workdir, limits):
    """{name: median wall time on an instance of n = q = 1}: what a run
    costs before any work, interleaved as the points are."""
    path = os.path.join(workdir, "startup.txt")
    with open(path, "w") as f:
        f.write("1 1\n1\n1 1\n")
    walls = {s.name: [] for s in subjects}
    for _ in range(runs):
        for s in subjects:
            walls[s.name].append(s.run(path, limits).wall)
    return {k: statistics.median(v) for k, v in walls.items()}


def fmt_time(sec):
    if sec is None:
        return "-"
    if sec >= 100:
        return f"{sec:.0f} s"
    if sec >= 1:
        return f"{sec:.2f} s"
    return f"{sec * 1000:.1f} ms"


def report(table, subjects, families, ns, runs, tl, n_max):
    """The table, the exponents and the verdicts, as text lines."""
    lines = [f"median wall time of {runs} run{'s' if runs != 1 else ''}, n = q, seed {SEED}+n; a point over the "
             f"{tl:g} s limit "
             f"(*) ends its series", ""]
    names = [s.name for s in subjects]
    w = [max(12, len(x) + 2) for x in names]
    lines.append("family     n        " + "".join(x.ljust(k) for x, k in zip(names, w)).rstrip())
    notes = []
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
                    cells.append((fmt_time(p.median()) + ("*" if p.over else "")).ljust(k))
            if any(c.strip() != "-" for c in cells):
                lines.append(f"{fam:<10} {n:<8} " + "".join(c.ljust(k) for c, k in zip(cells, w)).rstrip())
    lines += notes
    lines += ["", "empirical exponent (slope of log time against log n, upper half of each series):"]
    verdicts = ["", f"time limit {tl:g} s on the maximal tests (n = q = {n_max}):"]
    for s in subjects:
        parts, at_max, why = [], [], []
        for fam in families:
            ser = table[(s.name, fam)]
            f = ser.fit()
            parts.append(f"{f[0]:.2f} (n {f[2][0].n}..{f[2][-1].n})" if f else f"- ({ser.why_not()})")
            t, measured = ser.at(n_max)
            at_max.append((fam, t, measured))
            if t is None and ser.why_not() not in why:
                why.append(ser.why_not())
        lines += [f"  {s.name}, {fam}: {part}" for fam, part in zip(families, parts)]
        wrong = [(fam, table[(s.name, fam)].wrong()) for fam in families if table[(s.name, fam)].wrong()]
        if wrong:  # a time says nothing for answers that are wrong
            fam, p = wrong[0]
            verdicts.append(f"  {s.name}: not judged on time: {p.problem} ({fam}, n = {p.n})")
            continue
        known = [(fam, t, m) for fam, t, m in at_max if t is not None]
        if not known:
            verdicts.append(f"  {s.name}: unknown ({'; '.join(why)})")
            continue
        fits = all(t <= tl for _, t, _ in known)
        said = ", ".join(f"{'' if m else 'about '}{fmt_time(t)} on {fam}{'' if m else ' (extrapolated)'}"
                         for fam, t, m in known)
        verdicts.append(f"  {s.name}: {'fits' if fits else 'does not fit'}: {said}")
    return lines + verdicts


def plot(png, table, subjects, families, ns, tl, n_max):
    """A log-log PNG like the benchmark's: one line per solution and family
    (divisors dotted), the fit carried on dashed to n_max where a series was
    cut, and the time limit."""
    data = png[:-4] + ".dat" if png.endswith(".png") else png + ".dat"
    blocks, plots = [], []
    for i, s in enumerate(subjects):
        color = COLORS[i % len(COLORS)]
        for j, fam in enumerate(families):
            ser = table[(s.name, fam)]
            pts = [(p.n, p.median() * 1000) for p in ser.measured()]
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
    listed = subprocess.run(["gnuplot", "-e", "set terminal"], capture_output=True, text=True)
    cairo = "pngcairo" in listed.stdout + listed.stderr
    script = "\n".join([
        "set terminal pngcairo noenhanced size 1000,700 font ',11'" if cairo
        else "set terminal png noenhanced size 1000,700",
        f"set output '{png}'",
        f"set xrange [{min(ns) * 0.8}:{max(max(ns), n_max) * 1.25}]",
        "set title 'time against n (q = n)'",
        "set logscale xy",
        "set xlabel 'n (q = n)'",
        "set ylabel 'median wall time, ms'",
        "set key outside right",
        "set grid",
        "plot " + ", ".join(plots),
    ])
    try:
        subprocess.run(["gnuplot"], input=script, text=True, check=True, capture_output=True)
    finally:
        os.remove(data)


def have_gnuplot():
    return shutil.which("gnuplot") is not None


def json_text(table, subjects, families, tl, n_max):
    doc = {"time_limit_s": tl, "n_max": n_max, "series": []}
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
