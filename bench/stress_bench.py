#!/usr/bin/python3
"""The stress benchmark: rounds a second of the workbench's stress loop on
one worker and on all cores, against a floor loop measured in the same run.

    python3 bench/stress_bench.py [--bin DIR] [--pairs N] [--jobs J]
                                  [--tiny-rounds R] [--growth-rounds R]

The floor (bench/stress_floor) does the least a round must do: it makes the
round in process (the engine's own code: recipe, instance, brute-force
answers), writes the input to a file, spawns the solution once with
posix_spawn, reads its output and compares the bytes; no limits, no
containment, no Python. The workbench side is stress.run, the loop of
`tools/workbench stress`, with its engines, containment and judging, timed
from the first engine's start to the last one's end.

Both play the same rounds of one campaign with the same compiled solution
(tests/workbench/solutions/fast.cpp) on two round mixes: tiny (--max-n 10)
and the campaign's default growth (rounds 0..R-1 of --max-n 2000, sizes
growing with the round number). On one worker both play the same R rounds;
on all cores the floor runs J processes on interleaved rounds beside each
other, and the workbench runs -j J. Each pair takes turns on who goes first;
the table gives medians over the pairs and the ratios:

  * time a round, workbench / floor, one worker (target: at most 2 on tiny),
    and the same for the CPU time a round;
  * all cores / (J × one worker), for the workbench (target: at least 0.8)
    and for the floor (what the machine itself allows while it is shared).

The load average before and after says how busy the machine was.
"""

import argparse
import os
import resource
import statistics
import subprocess
import sys
import tempfile
import time
from typing import Callable, List, Tuple

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools"))
from wb import execute, stress, subjects, tests  # noqa: E402

SEED = 20270103
SOLUTION = os.path.join(ROOT, "tests", "workbench", "solutions", "fast.cpp")


Timing = Tuple[float, float]  # wall seconds, CPU seconds of this process and everything it waited for


def timed(fn: Callable[[], None]) -> Timing:
    def cpu() -> float:
        return sum(r.ru_utime + r.ru_stime for r in (resource.getrusage(resource.RUSAGE_SELF),
                                                      resource.getrusage(resource.RUSAGE_CHILDREN)))
    wall, used = time.monotonic(), cpu()
    fn()
    return time.monotonic() - wall, cpu() - used


def floor_rounds(bin_dir: str, argv: List[str], plan: str, rounds: int, jobs: int) -> None:
    """`jobs` floor processes play rounds 0..rounds-1 between them, beside each other."""
    path = os.path.join(bin_dir, "stress_floor")
    procs = [subprocess.Popen([path, str(j), str(rounds), str(jobs), *argv], stdin=subprocess.PIPE,
                              stdout=subprocess.PIPE, text=True) for j in range(jobs)]
    for p in procs:
        assert p.stdin is not None
        p.stdin.write(plan)
        p.stdin.close()
    for p in procs:
        assert p.stdout is not None
        out = p.stdout.read()
        if p.wait() != 0 or " differ 0" not in out:
            raise SystemExit(f"stress_floor failed: {out.strip()}")


def engine_rounds(camp: stress.Campaign, rounds: int, jobs: int) -> None:
    out = stress.run(camp, iter(range(rounds)), jobs)
    if out.failure is not None or out.done != rounds:
        raise SystemExit(f"stress.run: {out.done} of {rounds} rounds, failure {out.failure}")


def paired(pairs: int, a: Callable[[], None], b: Callable[[], None]) -> Tuple[List[Timing], List[Timing]]:
    """Timings of a and b, taking turns on who goes first."""
    ta: List[Timing] = []
    tb: List[Timing] = []
    for k in range(pairs):
        if k % 2 == 0:
            ta.append(timed(a))
            tb.append(timed(b))
        else:
            tb.append(timed(b))
            ta.append(timed(a))
    return ta, tb


def load() -> str:
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


def main() -> int:
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--bin", default=os.path.join(ROOT, "build", "bin"))
    ap.add_argument("--pairs", type=int, default=5)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    ap.add_argument("--tiny-rounds", type=int, default=2000, help="rounds of one worker on tiny instances")
    ap.add_argument("--growth-rounds", type=int, default=2000, help="rounds 0..R-1 of the default growth")
    args = ap.parse_args()
    for helper in ("stress_floor", "spawn_cost", "gcdsum_engine", "gcdsum_tool", "gcdsum_launch"):
        if not os.access(os.path.join(args.bin, helper), os.X_OK):
            raise SystemExit(f"{args.bin}/{helper} is not built (cmake --build build --target {helper})")
    os.environ.setdefault("XDG_CACHE_HOME", os.path.join(os.path.dirname(args.bin), "workbench-cache"))
    execute.use_launcher(args.bin)
    subject = subjects.resolve(SOLUTION, args.bin)
    tool = tests.Tool(args.bin)
    families, shapes = stress.gen_names()
    limits = execute.Limits()
    jobs = args.jobs
    commit = subprocess.run(["git", "-C", ROOT, "rev-parse", "--short", "HEAD"], capture_output=True,
                            text=True).stdout.strip() or "?"
    print(f"stress benchmark, commit {commit}, {os.cpu_count()} cores, {jobs} workers on all cores, "
          f"{args.pairs} pairs; load average before: {load()}")
    print(f"{'case':<8} {'rounds':>12} {'floor r/s':>10} {'stress r/s':>10} {'stress/floor':>12} {'cpu ratio':>9} "
          f"{'floor all':>10} {'stress all':>10} {'floor scale':>11} {'stress scale':>12}")
    for case, max_n, rounds, rounds_all in (("tiny", 10, args.tiny_rounds, args.tiny_rounds * jobs),
                                            ("growth", 2000, args.growth_rounds, args.growth_rounds)):
        camp = stress.Campaign([subject], tool, args.bin, limits, SEED, families, shapes, max_n)
        plan = stress.campaign_text(SEED, families, shapes, max_n, camp.max_q) + "go\n"
        f1, e1 = paired(args.pairs, lambda: floor_rounds(args.bin, subject.argv, plan, rounds, 1),
                        lambda: engine_rounds(camp, rounds, 1))
        fj, ej = paired(args.pairs, lambda: floor_rounds(args.bin, subject.argv, plan, rounds_all, jobs),
                        lambda: engine_rounds(camp, rounds_all, jobs))
        rate = {name: rounds_of / statistics.median(t[0] for t in times) for name, times, rounds_of in
                (("f1", f1, rounds), ("e1", e1, rounds), ("fj", fj, rounds_all), ("ej", ej, rounds_all))}
        ratio = statistics.median(e[0] / f[0] for e, f in zip(e1, f1))
        cpu_ratio = statistics.median(e[1] / f[1] for e, f in zip(e1, f1))
        print(f"{case:<8} {f'{rounds}/{rounds_all}':>12} {rate['f1']:>10.0f} {rate['e1']:>10.0f} {ratio:>11.2f}x "
              f"{cpu_ratio:>8.2f}x "
              f"{rate['fj']:>10.0f} {rate['ej']:>10.0f} {rate['fj'] / (jobs * rate['f1']):>11.2f} "
              f"{rate['ej'] / (jobs * rate['e1']):>12.2f}", flush=True)
    with tempfile.NamedTemporaryFile("w", suffix=".in") as f:
        f.write(tool.generate_text("uniform n=8 q=10 seed=1").decode())
        f.flush()
        costs = []
        for _ in range(args.pairs):
            with open(f.name) as given:
                p = subprocess.run([os.path.join(args.bin, "spawn_cost"), "200", *subject.argv], stdin=given,
                                   capture_output=True, text=True)
            if p.returncode != 0:
                raise SystemExit(f"spawn_cost failed: {p.stderr.strip()}")
            words = p.stdout.split()
            costs.append(dict(zip(words[::2], words[1::2])))
    median_of = {key: statistics.median(float(c[key]) for c in costs)
                 for key in ("contained_us", "bare_us", "cost_us", "contained_cpu_us", "bare_cpu_us")}
    print(f"containment a run ({costs[0]['containment']}; spawn_cost, 200 runs x {args.pairs}, taking turns with a "
          f"bare posix_spawn of the same binary on n = 8): {median_of['contained_us']:.0f} us contained, "
          f"{median_of['bare_us']:.0f} us bare, {median_of['cost_us']:.0f} us its own (the median paired "
          f"difference); CPU a run {median_of['contained_cpu_us']:.0f} us contained, "
          f"{median_of['bare_cpu_us']:.0f} us bare")
    print(f"load average after: {load()}")
    print("stress/floor: the median over the pairs of the time a round, one worker (target <= 2 on tiny);\n"
          "cpu ratio: the same for the CPU time a round (the solution's, the helpers' and Python's), which a\n"
          "shared machine disturbs less than the wall clock;\n"
          "scale: rounds a second on all cores / (workers x one worker's), from the medians (target >= 0.8)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
