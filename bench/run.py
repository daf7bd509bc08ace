#!/usr/bin/python3
"""Benchmarks every program of the package against two floors.

    python3 bench/run.py [--runs N] [--build DIR] [--no-build] [--only A,B]
                         [--skip-max] [--skip-worst] [--skip-fixed] [--skip-scaling]
                         [--timeout S] [--report DIR | --write-docs] [--in-a-row]
                         [--install-gnuplot]

Builds the programs (Release, no tests) into build-bench/, generates the
instances with bench_gen from fixed seeds, runs every program once untimed and
then in N paired rounds per instance, every program once a round in a
shuffled order, so that the load of a shared machine falls on all of them
alike (--in-a-row runs each N times in a row instead), and prints:

  * the maximal instances (n = q = 200000) of every random family and the
    worst cases built against the methods (gen/worst_cases.h; the
    n = 2^20 - 1 ones only for the programs whose limits allow them):
    median wall time, peak memory and the ratios to both floors measured in
    the same run on the same input;
  * the fixed cost of every program on a one-value instance;
  * time against n (q = n) on the uniform and divisor-rich families, and
    cyclewalk's time against n with k = n - 1, drawn with gnuplot as log-log
    PNGs;
  * every target, met or not.

Two floors: io_floor reads with the solvers' checking reader and writes with
their writer; raw_floor takes the whole input at once, parses it by hand,
keeps nothing and writes the same bytes, which is as little as any program
can do. One yardstick on the maximal instances: tuned_solver, an exact
solver written for speed alone with raw_floor's I/O, which gcdsum_fenwick
is to be ahead of.

The tables and plots go to DIR (default: BUILD/bench-report); --write-docs
writes them to the tracked docs/ instead. Nothing is installed unless asked:
without gnuplot the plots are skipped and the install command is printed.
Each run is measured by gcdsum_launch: wall time around fork and wait4,
peak memory from wait4's ru_maxrss. Standard output of the timed runs goes to /dev/null; one more run
per program and instance checks that the exact solvers agree.
"""

import argparse
import datetime
import hashlib
import os
import platform
import random
import resource
import statistics
import subprocess
import sys
import tempfile
from dataclasses import dataclass, field
from typing import Dict, List, Optional, Sequence, Set, Tuple

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools"))
from wb import programs as programs_table  # noqa: E402  the one reader of common/programs.h
from wb.figures import have_gnuplot, loglog, ms_text  # noqa: E402  as the workbench's scale prints and draws

FAMILIES = ["uniform", "small", "divisors", "pow2", "equal_runs", "all_max"]
SCALING_FAMILIES = ["uniform", "divisors"]
SCALING_N = [1000, 2000, 5000, 10000, 20000, 50000, 100000, 200000]
MAX_N = 200000
SEED = 20240601
FLOOR = "io_floor"
RAW_FLOOR = "raw_floor"
FLOORS = (FLOOR, RAW_FLOOR)
# io_floor reads with the task's own limits.
FLOOR_N_MAX = 200000
BIG_N = (1 << 20) - 1

# Worst cases (gen/worst_cases.h): (label, bench_gen family, n, q).
WORST = [
    # Values up to 4000000 keep every gcd x sum of 2^20 - 1 uniform values in 64 bits.
    ("uniform 2^20-1", "uniform vmax=4000000", BIG_N, 1),
    ("staircase 2^20-1", "staircase", BIG_N, 1),
    ("reversed 2^20-1", "staircase_reversed", BIG_N, 1),
    ("mesa 2^20-1", "mesa", BIG_N, 1),
    ("staircase", "staircase", MAX_N, 1),
    ("reversed", "staircase_reversed", MAX_N, 1),
    ("mesa", "mesa", MAX_N, 1),
    ("staircase_fine", "staircase_fine", MAX_N, MAX_N),
    ("repeated_query", "repeated_query", MAX_N, MAX_N),
]
# The speed targets, against the raw floor.
IO_FLOOR_TARGET = 1.1
YARDSTICK = "tuned_solver"
FENWICK_FAMILIES = ("uniform", "divisors")  # where gcdsum_fenwick is to be ahead of the yardstick
EXACT_TARGETS: Dict[str, float] = {"uniform": 5, "divisors": 12}
EVERY_FAMILY_TARGET = 20  # the restricted solvers on every family, every program on every worst case
STAIRCASE_BASE = "uniform 2^20-1"
STAIRCASES = ("staircase 2^20-1", "reversed 2^20-1", "mesa 2^20-1")
STAIRCASE_TARGET = 3
SIEVE_ALONE = "sieve_alone"

Row = Tuple[str, str, int, int]  # (label, bench_gen family, n, q) of an instance
Series = Dict[str, List[Tuple[int, float]]]  # {label: [(n, median ms)]}


def log(msg: str) -> None:
    print(msg, file=sys.stderr, flush=True)


def program_table() -> List[Tuple[str, str]]:
    """(name, kind) rows of common/programs.h, in table order."""
    return [(name, kind) for name, kind, _, _ in program_limits()]


def program_limits() -> List[Tuple[str, str, int, int]]:
    """(name, kind, n_max, q_max) rows of common/programs.h, in table order."""
    return [(p.name, p.kind, p.n_max, p.q_max) for p in programs_table.table()]


INSTALL_GNUPLOT = ["apt-get", "install", "-y", "-q", "gnuplot-nox"]


def ensure_gnuplot(install: bool) -> bool:
    if have_gnuplot():
        return True
    if install:
        log(f"bench: installing gnuplot: {' '.join(INSTALL_GNUPLOT)}")
        env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
        subprocess.run(["apt-get", "update", "-q"], check=False, env=env, stdout=subprocess.DEVNULL)
        subprocess.run(INSTALL_GNUPLOT, check=False, env=env, stdout=subprocess.DEVNULL)
        if have_gnuplot():
            return True
    log(f"bench: gnuplot is missing, so the plots are skipped; to draw them, install it "
        f"(as root: {' '.join(INSTALL_GNUPLOT)}) or run again with --install-gnuplot")
    return False


def build(build_dir: str, settings: Sequence[str] = ("-DCMAKE_BUILD_TYPE=Release",),
          targets: Sequence[str] = ()) -> None:
    """The programs without tests into build_dir: every one, or only targets."""
    subprocess.run(["cmake", "-S", ROOT, "-B", build_dir, "-DGCDSUM_TESTS=OFF", *settings],
                   check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build_dir, "-j", str(os.cpu_count() or 4)]
                   + (["--target", *targets] if targets else []), check=True, stdout=subprocess.DEVNULL)


class Timeout(Exception):
    pass


LAUNCH = ""  # gcdsum_launch, set in main


def run_once(binary: str, input_path: str, output_path: str = os.devnull, timeout: float = 60.0) -> Tuple[float, int]:
    """Wall seconds and peak KiB of one run, measured by gcdsum_launch; raises Timeout or RuntimeError."""
    with tempfile.TemporaryFile() as ferr:
        rep = subprocess.run([LAUNCH, "--wall", f"{timeout:g}", "--in", input_path, "--out", output_path, "--",
                              binary], stdout=subprocess.PIPE, stderr=ferr, check=True, text=True).stdout.split()
        fields = dict(w.split("=", 1) for w in rep)
        wall, peak = float(fields["wall"]), int(fields["peak_kib"])
        status = fields["code"] if fields["status"] == "exit" else f"{fields['status']} {fields['code']}"
        if fields["limit"] == "wall":
            raise Timeout()
        if status != "0":
            ferr.seek(0)
            said = ferr.read(300).decode(errors="replace").strip()
            raise RuntimeError(f"{os.path.basename(binary)} ended with {status} on "
                               f"{os.path.basename(input_path)}: {said}")
    return wall, peak


def normalized_hash(path: str) -> str:
    with open(path, "rb") as f:
        data = f.read()
    # gcdsum_implicit writes one more line feed at the end.
    if data.endswith(b"\n\n"):
        data = data[:-1]
    return hashlib.sha256(data).hexdigest()


@dataclass
class Result:
    walls: List[float] = field(default_factory=list)
    peak: int = 0
    timeout: bool = False
    error: Optional[str] = None
    digest: Optional[str] = None  # of the output, for the exact solvers' agreement

    def median_ms(self) -> Optional[float]:
        return statistics.median(self.walls) * 1000 if self.walls else None


# Paired rounds by default: on a shared machine whose load changes by the
# minute, runs in a row measure each program at another load, while a round
# of all of them in a shuffled order puts every program beside every other
# alike. (A program that follows a memory-hungry one may wait for the kernel
# to compact memory for its huge pages; shuffling spreads that too.)
# A warm-up run puts the binary and the input in the page cache.
IN_A_ROW = False
SHUFFLE = random.Random(SEED)


Cell = Dict[str, Result]  # by program, on one instance


def measure(binaries: Dict[str, str], input_path: str, runs: int, timeout: float,
            check_dir: Optional[str] = None) -> Cell:
    """Runs every binary `runs` times on one input; returns {name: Result}."""
    results = {name: Result() for name in binaries}

    def timed(name: str, binary: str, keep: bool = True) -> None:
        res = results[name]
        if res.timeout or res.error:
            return
        try:
            wall, peak = run_once(binary, input_path, timeout=timeout)
            if keep:
                res.walls.append(wall)
            res.peak = max(res.peak, peak)
        except Timeout:
            res.timeout = True
        except RuntimeError as e:
            res.error = str(e)

    if IN_A_ROW:
        for name, binary in binaries.items():
            timed(name, binary, keep=False)
            for _ in range(runs):
                timed(name, binary)
    else:
        for name, binary in binaries.items():
            timed(name, binary, keep=False)
        order = list(binaries.items())
        for _ in range(runs):
            SHUFFLE.shuffle(order)
            for name, binary in order:
                timed(name, binary)
    if check_dir:
        for name, binary in binaries.items():
            res = results[name]
            if res.timeout or res.error or name in FLOORS:
                continue
            out = os.path.join(check_dir, name + ".out")
            run_once(binary, input_path, out, timeout=timeout)
            res.digest = normalized_hash(out)
            os.remove(out)
    return results


def fmt_mib(kib: int) -> str:
    return f"{kib / 1024:.0f}" if kib >= 10240 else f"{kib / 1024:.1f}"


def generate(gen: str, args: Sequence[object], path: str) -> str:
    if os.path.exists(path):
        return path
    with open(path + ".tmp", "wb") as f:
        subprocess.run([gen] + [str(a) for a in args], stdout=f, check=True)
    os.replace(path + ".tmp", path)
    return path


def machine_line() -> str:
    cpu = platform.processor() or platform.machine()
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    cpu = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    commit = subprocess.run(["git", "-C", ROOT, "rev-parse", "--short", "HEAD"], capture_output=True,
                            text=True).stdout.strip() or "?"
    dirty = subprocess.run(["git", "-C", ROOT, "status", "--porcelain", "--untracked-files=no"],
                           capture_output=True, text=True).stdout.strip()
    return (f"{datetime.date.today().isoformat()}, commit {commit}{' + local changes' if dirty else ''}, "
            f"{cpu}, {os.cpu_count()} CPUs, Linux {platform.release()}")


def instance_table(rows: Sequence[Row], solvers: Dict[str, str], kinds: Dict[str, str],
                   limits: Dict[str, Tuple[int, int]], floors: Dict[str, str], gen: str, data_dir: str, runs: int,
                   timeout: float) -> Tuple[List[str], Dict[str, Cell]]:
    """Markdown lines of one matrix of instances, and its cells {label: {name: Result}}.

    rows: (label, bench_gen family, n, q); a program runs only on the
    instances within its limits, io_floor only within the task's."""
    cells: Dict[str, Cell] = {}
    majority: Dict[str, Optional[str]] = {}  # the exact solvers' most common output digest, by instance
    for label, fam, n, q in rows:
        path = generate(gen, [fam, n, q, SEED], os.path.join(data_dir, f"{fam.replace(' ', '_')}-{n}-{q}.txt"))
        binaries = {name: b for name, b in floors.items() if name != FLOOR or n <= FLOOR_N_MAX}
        binaries.update({s: b for s, b in solvers.items() if n <= limits[s][0] and q <= limits[s][1]})
        log(f"bench: {label} (n = {n}, q = {q}): {', '.join(binaries)}")
        cells[label] = measure(binaries, path, runs, timeout, check_dir=data_dir)
        exact = [r.digest for s, r in cells[label].items() if kinds.get(s) == "exact" and r.digest]
        majority[label] = statistics.mode(exact) if exact else None

    labels = [row[0] for row in rows]
    lines = ["| program | " + " | ".join(labels) + " |", "|---|" + "---|" * len(labels)]
    for name in list(floors) + list(solvers):
        row = [f"{name} ({kinds[name]})" if name in kinds else f"{name} (floor)"]
        for label in labels:
            res = cells[label].get(name)
            if res is None:
                row.append("-")
            elif res.error:
                row.append("error")
            elif res.timeout:
                row.append(f"> {timeout:.0f} s")
            elif name in floors:
                row.append(f"{ms_text(res.median_ms())} ms, {fmt_mib(res.peak)} MiB")
            else:
                mark = ""
                if kinds[name] in ("exact", "yardstick") and res.digest != majority[label]:
                    mark = " **differs**"
                row.append(f"{ms_text(res.median_ms())} ms {ratios(cells[label], name)}, "
                           f"{fmt_mib(res.peak)} MiB{mark}")
        lines.append("| " + " | ".join(row) + " |")
    return lines, cells


def ratio(cell: Cell, name: str, floor: str) -> Optional[float]:
    """The median of name over the median of floor in one cell, or None."""
    res, fl = cell.get(name), cell.get(floor)
    if not res or not fl or not res.walls or not fl.walls or res.timeout or res.error:
        return None
    return (res.median_ms() or 0) / (fl.median_ms() or 1)


def ratios(cell: Cell, name: str) -> str:
    """"×io / ×raw" of one program in one cell; "-" where io_floor did not run."""
    got = [ratio(cell, name, fl) for fl in FLOORS]
    return " / ".join("-" if r is None else f"×{r:.1f}" for r in got)


def fixed_table(programs: Dict[str, str], kinds: Dict[str, str], floors: Dict[str, str], sieve_alone: Optional[str],
                data_dir: str, runs: int, timeout: float) -> Tuple[List[str], Cell]:
    one_value = os.path.join(data_dir, "one-value.txt")
    with open(one_value, "w") as f:
        f.write("1 1\n5\n1 1\n")
    inputs = {
        "cyclewalk": ("1 5\n1\n", "n = 1, k = 5, p = [1]"),
        "sumdiff": ("1 2 3\n", "1 2 3"),
    }
    binaries = dict(floors)
    if sieve_alone:
        binaries[SIEVE_ALONE] = sieve_alone
    binaries.update(programs)
    results: Cell = {}
    log(f"bench: fixed costs: {', '.join(binaries)}")
    # All programs in one round-robin so that they share the same noise.
    paths: Dict[str, str] = {}
    for name in binaries:
        if name in inputs:
            path = os.path.join(data_dir, f"tiny-{name}.txt")
            with open(path, "w") as f:
                f.write(inputs[name][0])
            paths[name] = path
        else:
            paths[name] = one_value
    res = {name: Result() for name in binaries}
    for _ in range(runs):
        for name, binary in binaries.items():
            try:
                wall, peak = run_once(binary, paths[name], timeout=timeout)
                res[name].walls.append(wall)
                res[name].peak = max(res[name].peak, peak)
            except (Timeout, RuntimeError) as e:
                res[name].error = str(e) or "timeout"
    lines = ["| program | input | median ms | peak MiB | note |", "|---|---|---|---|---|"]
    sieve_ms = res[SIEVE_ALONE].median_ms() if SIEVE_ALONE in res and res[SIEVE_ALONE].walls else None
    for name in binaries:
        r = res[name]
        what = inputs[name][1] if name in inputs else "n = 1, q = 1, a = [5]"
        note = ""
        if name == FLOOR:
            note = "reads and writes only"
        elif name == RAW_FLOOR:
            note = "input at once, no checks, no tables"
        elif name == SIEVE_ALONE:
            note = "gcdsum_sieve's sieve and nothing else"
        elif name in ("gcdsum_sieve", "gcdsum_sieve_alt") and sieve_ms and r.walls:
            note = f"×{(r.median_ms() or 0) / sieve_ms:.2f} its sieve alone"
        if r.error or not r.walls:
            lines.append(f"| {name} | {what} | error | - | {r.error} |")
        else:
            lines.append(f"| {name} | {what} | {ms_text(r.median_ms())} | {fmt_mib(r.peak)} | {note} |")
    results.update(res)
    return lines, results


def plot(png: str, title: str, series: Series, xlabel: str = "n (q = n)", restricted: Sequence[str] = ()) -> None:
    """series: {label: [(n, ms)]}; a log-log PNG with one line per label, restricted solvers dotted."""
    data = png[:-4] + ".dat"
    with open(data, "w") as f:
        for label, points in series.items():
            f.write(f'"{label}"\n')
            for n, ms in points:
                f.write(f"{n} {ms:.4f}\n")
            f.write("\n\n")
    plots = []
    for i, label in enumerate(series):
        if label == FLOOR:
            style = "lw 3 dt 2 lc rgb 'black'"
        elif label == RAW_FLOOR:
            style = "lw 3 dt 3 lc rgb 'gray40'"
        elif restricted and label in restricted:
            style = "lw 2 dt 3"
        else:
            style = "lw 2"
        plots.append(f"'{data}' index {i} using 1:2 with linespoints {style} title '{label}'")
    loglog(png, plots, title, xlabel, (min(SCALING_N) * 0.8, max(SCALING_N) * 1.25))
    os.remove(data)


def scaling(solvers: Dict[str, str], kinds: Dict[str, str], floors: Dict[str, str], gen: str, data_dir: str,
            runs: int, timeout: float, docs: str, have_gnuplot: bool, cyclewalk: Optional[str]) -> List[str]:
    lines: List[str] = []
    for fam in SCALING_FAMILIES:
        series: Series = {name: [] for name in list(floors) + list(solvers)}
        slow: Set[str] = set()
        for n in SCALING_N:
            path = generate(gen, [fam, n, n, SEED + n], os.path.join(data_dir, f"scale-{fam}-{n}.txt"))
            binaries = {**floors, **{s: b for s, b in solvers.items() if s not in slow}}
            log(f"bench: scaling {fam} n = {n}")
            res = measure(binaries, path, runs, timeout)
            for name, r in res.items():
                ms = r.median_ms()
                if ms is not None and not r.timeout and not r.error:
                    series[name].append((n, ms))
                else:
                    slow.add(name)
        lines += scaling_table(f"{fam}: median ms against n (q = n)", "program", series)
        if have_gnuplot:
            plot(os.path.join(docs, f"scaling-{fam}.png"), f"{fam} values, random ranges: time against n", series,
                 restricted=[s for s in solvers if kinds[s] == "restricted"])

    if cyclewalk:
        series = {"cyclewalk, one cycle": [], "cyclewalk, cycles of 1-64": []}
        for label, shape in zip(series, ["cycle", "cycles"]):
            for n in SCALING_N:
                path = generate(gen, [shape, n, n - 1, SEED + n], os.path.join(data_dir, f"cw-{shape}-{n}.txt"))
                log(f"bench: scaling cyclewalk {shape} n = {n}")
                r = measure({"cyclewalk": cyclewalk}, path, runs, timeout)["cyclewalk"]
                ms = r.median_ms()
                if ms is None or r.timeout or r.error:
                    break
                series[label].append((n, ms))
        lines += scaling_table("cyclewalk: median ms against n (k = n − 1)", "permutation", series)
        if have_gnuplot:
            plot(os.path.join(docs, "scaling-cyclewalk.png"), "cyclewalk, k = n - 1: time against n", series,
                 xlabel="n (k = n - 1)")
    return lines


def scaling_table(title: str, first_column: str, series: Series) -> List[str]:
    """A Markdown table of median times, one row per series, one column per n."""
    lines = [f"### {title}", "", f"| {first_column} | " + " | ".join(str(n) for n in SCALING_N) + " |",
             "|---|" + "---|" * len(SCALING_N)]
    for name, points in series.items():
        got = dict(points)
        lines.append(f"| {name} | " + " | ".join(ms_text(got.get(n)) for n in SCALING_N) + " |")
    return lines + [""]


def verdict(ok: bool, detail: str = "") -> str:
    return ("met" if ok else "NOT met") + (f" ({detail})" if detail else "")


def targets(cells: Dict[str, Cell], fixed: Cell, kinds: Dict[str, str], solvers: Dict[str, str]) -> List[str]:
    """One line per performance target: what it asks, met or not, and the figures behind it."""
    out: List[str] = []

    def ms(r: Result) -> float:  # of a result known to have runs
        return r.median_ms() or 0.0

    uni = cells.get("uniform")
    r = ratio(uni, FLOOR, RAW_FLOOR) if uni else None
    if r:
        out.append(f"- io_floor within {IO_FLOOR_TARGET}× raw_floor on uniform: {verdict(r <= IO_FLOOR_TARGET, f'×{r:.2f}')}")
    # Every program of the table, one line each, as the targets name them.
    programs = [s for s in solvers if s != YARDSTICK]
    if "gcdsum_fenwick" in programs and YARDSTICK in solvers:
        got = [(fam, ratio(cells[fam], "gcdsum_fenwick", YARDSTICK)) for fam in FENWICK_FAMILIES if fam in cells]
        shown = " / ".join(f"{fam} ×{r:.2f}" if r else f"{fam} (no result)" for fam, r in got)
        ok = bool(got) and all(r is not None and r < 1 for _, r in got)
        out.append(f"- gcdsum_fenwick ahead of {YARDSTICK} on {' and '.join(FENWICK_FAMILIES)} (its time over the "
                   f"yardstick's): {verdict(ok, shown)}")
    limits = " and ".join(f"{limit}× raw_floor on {fam}" for fam, limit in EXACT_TARGETS.items())
    for s in programs:
        if kinds[s] != "exact" or s == "gcdsum_fenwick":
            continue
        got = [(fam, ratio(cells[fam], s, RAW_FLOOR) if fam in cells else None) for fam in EXACT_TARGETS]
        shown = " / ".join(f"{fam} ×{r:.2f}" if r else f"{fam} (no result)" for fam, r in got)
        ok = all(r is not None and r <= EXACT_TARGETS[fam] for fam, r in got)
        out.append(f"- {s} within {limits}: {verdict(ok, shown)}")
    for s in programs:
        if kinds[s] != "restricted":
            continue
        got = [(fam, ratio(cells[fam], s, RAW_FLOOR)) for fam in FAMILIES if fam in cells and s in cells[fam]]
        if not got:
            continue
        worst_fam, worst = max(got, key=lambda x: x[1] or float("inf"))
        over = [f"{fam} ×{r:.1f}" if r else f"{fam} (no result)" for fam, r in got
                if r is None or r > EVERY_FAMILY_TARGET]
        out.append(f"- {s} within {EVERY_FAMILY_TARGET}× raw_floor on every family: "
                   f"{verdict(not over, ', '.join(over) or f'at most ×{worst:.1f}, on {worst_fam}')}")
    over = []
    for fam, res in cells.items():
        for s in programs:
            if s not in res:
                continue  # outside the program's limits
            r = ratio(res, s, RAW_FLOOR)
            if r is None:
                over.append(f"{s} on {fam} (no result)")
            elif r > EVERY_FAMILY_TARGET:
                over.append(f"{s} on {fam} ×{r:.0f}")
    if cells:
        out.append(f"- every program on every instance, worst cases included, within {EVERY_FAMILY_TARGET}× "
                   f"raw_floor: {verdict(not over, ', '.join(over))}")
    base = cells.get(STAIRCASE_BASE)
    if base:
        slow: List[str] = []
        for s in ("gcdsum_segtree", "gcdsum_implicit"):
            if s not in base or not base[s].walls:
                continue
            for label in STAIRCASES:
                if label in cells and s in cells[label] and cells[label][s].walls:
                    r = ms(cells[label][s]) / ms(base[s])
                    if r > STAIRCASE_TARGET:
                        slow.append(f"{s} on {label} ×{r:.1f}")
        out.append(f"- gcdsum_segtree and gcdsum_implicit on the 2^20-1 staircases within {STAIRCASE_TARGET}× "
                   f"their {STAIRCASE_BASE}: {verdict(not slow, ', '.join(slow))}")
    heavy = [f"{s} on {fam} {fmt_mib(r.peak)} MiB" for fam, res in cells.items() for s, r in res.items()
             if s in solvers and r.peak > 1024 * 1024]
    if cells:
        out.append(f"- peak memory under 1 GiB: {verdict(not heavy, ', '.join(heavy))}")
    if fixed:
        slow = [f"{s} {ms(fixed[s]):.1f} ms" for s in fixed
                if s not in (*FLOORS, SIEVE_ALONE, "gcdsum_sieve", "gcdsum_sieve_alt") and fixed[s].walls
                and ms(fixed[s]) > 5]
        out.append(f"- one-value instance within 5 ms (all but the sieve pair): {verdict(not slow, ', '.join(slow))}")
        if SIEVE_ALONE in fixed and fixed[SIEVE_ALONE].walls and any(
                s in fixed and fixed[s].walls for s in ("gcdsum_sieve", "gcdsum_sieve_alt")):
            sieve = ms(fixed[SIEVE_ALONE])
            pair = [f"{s} ×{ms(fixed[s]) / sieve:.2f}" for s in ("gcdsum_sieve", "gcdsum_sieve_alt")
                    if s in fixed and fixed[s].walls]
            ok = all(ms(fixed[s]) / sieve <= 1.2 for s in ("gcdsum_sieve", "gcdsum_sieve_alt")
                     if s in fixed and fixed[s].walls)
            out.append(f"- sieve pair within 1.2× its sieve alone: {verdict(ok, ', '.join(pair))}")
    return out


def main() -> None:
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--runs", type=int, default=11, help="timed runs per program and instance (default %(default)s)")
    ap.add_argument("--build", default=os.path.join(ROOT, "build-bench"), help="build directory")
    ap.add_argument("--no-build", action="store_true", help="use the binaries already in the build directory")
    ap.add_argument("--only", default="", help="comma-separated programs to run (default: all that are built)")
    ap.add_argument("--skip-max", action="store_true")
    ap.add_argument("--skip-worst", action="store_true", help="leave out the worst-case instances")
    ap.add_argument("--skip-fixed", action="store_true")
    ap.add_argument("--skip-scaling", action="store_true")
    ap.add_argument("--timeout", type=float, default=60.0, help="seconds before a run is given up (default %(default)g)")
    ap.add_argument("--report", help="where bench.md and the plots go (default: BUILD/bench-report)")
    ap.add_argument("--write-docs", action="store_true", help="write them to the tracked docs/ instead")
    ap.add_argument("--out", default="bench.md", help="name of the Markdown file in the report folder")
    ap.add_argument("--in-a-row", action="store_true",
                    help="run each program N times in a row instead of in paired, shuffled rounds")
    ap.add_argument("--install-gnuplot", action="store_true",
                    help=f"install gnuplot for the plots if it is missing ({' '.join(INSTALL_GNUPLOT)}, as root)")
    args = ap.parse_args()
    global IN_A_ROW
    IN_A_ROW = args.in_a_row
    if args.write_docs and args.report:
        ap.error("--report and --write-docs name two places; give one")
    report = os.path.join(ROOT, "docs") if args.write_docs else args.report or os.path.join(args.build, "bench-report")

    have_gnuplot = args.skip_scaling or ensure_gnuplot(args.install_gnuplot)
    if not args.no_build:
        log(f"bench: building into {args.build}")
        build(args.build)
    bin_dir = os.path.join(args.build, "bin")
    programs_table.use_bin(bin_dir)
    limit_rows = program_limits()
    rows = [(name, kind) for name, kind, _, _ in limit_rows]
    kinds = dict(rows)
    limits = {name: (n_max, q_max) for name, _, n_max, q_max in limit_rows}
    wanted: Set[str] = set(filter(None, args.only.split(",")))
    present = {name: os.path.join(bin_dir, name) for name, _ in rows
               if os.path.exists(os.path.join(bin_dir, name)) and (not wanted or name in wanted)}
    missing = [name for name, _ in rows if name not in present and (not wanted or name in wanted)]
    solvers = {n: b for n, b in present.items() if kinds[n] != "side"}
    yardstick = os.path.join(bin_dir, YARDSTICK)
    if os.path.exists(yardstick) and (not wanted or YARDSTICK in wanted):
        solvers[YARDSTICK] = yardstick
        kinds[YARDSTICK] = "yardstick"
        limits[YARDSTICK] = (MAX_N, MAX_N)
    floors = {name: os.path.join(bin_dir, name) for name in FLOORS}
    gen = os.path.join(bin_dir, "bench_gen")
    global LAUNCH
    LAUNCH = os.path.join(bin_dir, "gcdsum_launch")
    sieve_alone: Optional[str] = os.path.join(bin_dir, SIEVE_ALONE)
    if not os.path.exists(sieve_alone or ""):
        sieve_alone = None
    data_dir = os.path.join(args.build, "bench-data")
    os.makedirs(data_dir, exist_ok=True)
    os.makedirs(report, exist_ok=True)
    resource.setrlimit(resource.RLIMIT_STACK, (8 << 20, resource.getrlimit(resource.RLIMIT_STACK)[1]))

    order = ("each program warmed up once, then run in a row" if IN_A_ROW
             else "each program warmed up once, then paired rounds of all programs in a shuffled order")
    doc = ["# Benchmarks", "", f"Measured by `python3 bench/run.py` ({args.runs} runs per cell, {order}, medians): "
           f"{machine_line()}.", ""]
    doc += ["Instances from `bench_gen` (bench/bench_gen.cpp) with fixed seeds, the whole array and then uniformly random ranges. "
            "Families (gen/families.h): uniform (values 1 … 6000010), small (1 … 20), divisors (divisors of one "
            "highly divisible base, long gcd chains), pow2 (staircases of powers of two), equal_runs (runs of up "
            "to n/8 equal values 1 … 12), all_max (every value 6000010). "
            "Two floors: `io_floor` reads the instance with the solvers' reader and writes q numbers of 14 to 19 "
            "digits with their writer; `raw_floor` maps (or reads) the whole input at once, parses it by hand "
            "without checks, keeps nothing and writes the same bytes, the least any program can do. Ratios are given "
            "against both (×io_floor / ×raw_floor). `tuned_solver` (bench/tuned_solver.cpp) is an exact solver "
            "written for speed alone with raw_floor's I/O, gcdsum_fenwick's yardstick. Exact solvers whose output "
            "differs from the others' are marked.", ""]
    if missing:
        doc += [f"Not built at the time: {', '.join(missing)}.", ""]
    cells: Dict[str, Cell] = {}
    fixed: Cell = {}
    table = (solvers, kinds, limits, floors, gen, data_dir, args.runs, args.timeout)
    if not args.skip_max and solvers:
        lines, cells = instance_table([(f, f, MAX_N, MAX_N) for f in FAMILIES], *table)
        doc += [f"## Maximal instances (n = q = {MAX_N}, random ranges)", "",
                "Median wall time, ratios to io_floor / raw_floor on the same input, peak resident memory.", ""]
        doc += lines + [""]
    if not args.skip_worst and solvers:
        lines, worst = instance_table(WORST, *table)
        cells.update(worst)
        doc += ["## Worst cases", "",
                "Instances built against the methods (gen/worst_cases.h), and as their yardstick at 2^20 − 1 uniform values up to 4000000 (larger ones would let gcd × sum leave 64 bits) with the one query (1, n): staircases of powers of 2 (2^0 … 2^18, "
                "10000 each, then 2^19 to the end), the same reversed, a mesa (up, a plateau of 2^19, down), each "
                "with the one query (1, n); a finer staircase (2^0 … 2^21, 1500 each, then 2^22) with random "
                "ranges; one query (2, n − 1) asked q times, on rising powers of 2 meeting falling powers of 3 at "
                "every split of its tree descent. The 2^20 − 1 instances run only where the limits of "
                "common/programs.h allow them (io_floor does not read them). "
                "Median wall time, ratios to io_floor / raw_floor, peak resident memory.", ""]
        doc += lines + [""]
    if not args.skip_fixed and present:
        lines, fixed = fixed_table(present, kinds, floors, sieve_alone, data_dir, args.runs, args.timeout)
        doc += ["## Fixed costs (one-value instance)", ""] + lines + [""]
    verdicts = targets(cells, fixed, kinds, solvers)
    if verdicts:
        doc += ["## Targets", ""] + verdicts + [""]
    if not args.skip_scaling:
        package = {s: b for s, b in solvers.items() if s != YARDSTICK}
        lines = scaling(package, kinds, floors, gen, data_dir, args.runs, args.timeout, report, have_gnuplot,
                        present.get("cyclewalk"))
        doc += ["## Scaling", ""]
        if have_gnuplot:
            doc += ["![uniform](scaling-uniform.png)", "", "![divisors](scaling-divisors.png)", ""]
            if "cyclewalk" in present:
                doc += ["![cyclewalk](scaling-cyclewalk.png)", ""]
        doc += lines
    text = "\n".join(doc).rstrip() + "\n"
    with open(os.path.join(report, args.out), "w") as f:
        f.write(text)
    print(text)
    log(f"bench: written to {os.path.join(report, args.out)}")


if __name__ == "__main__":
    main()
