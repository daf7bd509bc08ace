#!/usr/bin/python3
"""Two builds of the programs side by side, in paired rounds.

    python3 bench/before_after.py OLD_BIN NEW_BIN [--runs N] [--only A,B] [--skip-worst]

For every program in both bin folders and every instance of bench/run.py
(the maximal random families and the worst cases at n = 200000; those at
2^20 − 1 are left out), runs the old and the new binary once a round in a
shuffled order, N rounds, and prints a Markdown table: the old and the new
median wall time and the median of the rounds' new / old ratios, which the
machine's load moves far less than either time. The instances are made by
NEW_BIN's bench_gen with run.py's seeds, into NEW_BIN/../bench-data.
"""

import argparse
import os
import random
import statistics
import sys
from typing import Dict, List, Set, Tuple

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run as bench  # noqa: E402


def paired(old: str, new: str, path: str, runs: int, rng: random.Random) -> Tuple[float, float, float]:
    """Old median ms, new median ms and the median new / old ratio of `runs` rounds."""
    walls: Dict[str, List[float]] = {old: [], new: []}
    for b in walls:
        bench.run_once(b, path)
    for _ in range(runs):
        order = [old, new]
        rng.shuffle(order)
        for b in order:
            walls[b].append(bench.run_once(b, path)[0])
    ratios = [n / o for o, n in zip(walls[old], walls[new])]
    return statistics.median(walls[old]) * 1000, statistics.median(walls[new]) * 1000, statistics.median(ratios)


def main() -> None:
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("old")
    ap.add_argument("new")
    ap.add_argument("--runs", type=int, default=11)
    ap.add_argument("--only", default="")
    ap.add_argument("--skip-worst", action="store_true")
    args = ap.parse_args()
    bench.LAUNCH = os.path.join(args.new, "gcdsum_launch")
    gen = os.path.join(args.new, "bench_gen")
    data = os.path.join(os.path.dirname(os.path.abspath(args.new)), "bench-data")
    os.makedirs(data, exist_ok=True)
    wanted: Set[str] = set(filter(None, args.only.split(",")))
    rows = [(f, f, bench.MAX_N, bench.MAX_N) for f in bench.FAMILIES]
    if not args.skip_worst:
        rows += [w for w in bench.WORST if w[2] <= bench.MAX_N]
    rng = random.Random(bench.SEED)
    print("| program | instance | before ms | after ms | after / before |")
    print("|---|---|---|---|---|")
    for name, kind, n_max, q_max in bench.program_limits():
        if kind == "side" or (wanted and name not in wanted):
            continue
        old, new = os.path.join(args.old, name), os.path.join(args.new, name)
        if not (os.path.exists(old) and os.path.exists(new)):
            continue
        for label, fam, n, q in rows:
            if n > n_max or q > q_max:
                continue
            path = bench.generate(gen, [fam, n, q, bench.SEED],
                                  os.path.join(data, f"{fam.replace(' ', '_')}-{n}-{q}.txt"))
            before, after, r = paired(old, new, path, args.runs, rng)
            print(f"| {name} | {label} | {bench.ms_text(before)} | {bench.ms_text(after)} | ×{r:.2f} |", flush=True)


if __name__ == "__main__":
    main()
