#!/usr/bin/python3
"""Where a solver's time goes on a maximal instance.

    python3 bench/profile.py [--family F] [--build DIR] [--top N] PROGRAM [PROGRAM ...]

Builds the programs with -O2 -g (the same code as the benchmark, plus line
tables) into build-prof/, generates the instance with bench_gen as
bench/run.py does, and for each program prints:

  * user and system time and peak memory of one run (rusage), beside the
    two floors' on the same input; system time here is almost all page faults;
  * the top source lines and functions of its user time, from `perf record`
    sampling user space only (sampling the kernel too slows page clearing
    down on a virtual machine and so distorts the very share it reports).

The output is Markdown, ready for docs/profiles.md.
"""

import argparse
import os
import resource
import subprocess
import sys
import tempfile
from typing import List, Tuple

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run as bench  # noqa: E402


def rusage_of(binary: str, path: str, runs: int = 5) -> Tuple[float, float, float]:
    """Median user ms, median system ms and peak MiB over `runs` runs."""
    users: List[float] = []
    systems: List[float] = []
    # The children's peak in rusage is the largest child's so far, the build's
    # included, so the peak comes from gcdsum_launch.
    peak = max(bench.run_once(binary, path)[1] for _ in range(2))
    for _ in range(runs):
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        with open(path, "rb") as fin:
            subprocess.run([binary], stdin=fin, stdout=subprocess.DEVNULL, check=True)
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        users.append((after.ru_utime - before.ru_utime) * 1000)
        systems.append((after.ru_stime - before.ru_stime) * 1000)
    users.sort()
    systems.sort()
    return users[len(users) // 2], systems[len(systems) // 2], peak / 1024


def perf_top(binary: str, path: str, sort: str, top: int) -> List[Tuple[str, str]]:
    with tempfile.TemporaryDirectory() as tmp:
        data = os.path.join(tmp, "perf.data")
        with open(path, "rb") as fin:
            subprocess.run(["perf", "record", "-q", "--all-user", "-F", "20000", "-o", data, binary],
                           stdin=fin, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        rep = subprocess.run(["perf", "report", "-i", data, "--no-children", "--stdio", "--sort", sort],
                             capture_output=True, text=True, check=True).stdout
    rows: List[Tuple[str, str]] = []
    for line in rep.splitlines():
        parts = line.split(None, 1)
        if len(parts) == 2 and parts[0].endswith("%"):
            rows.append((parts[0], parts[1].strip()))
    return rows[:top]


def source_text(where: str) -> str:
    """The code on a file:line of the repository, or nothing for library lines."""
    name, _, line = where.rpartition(":")
    for folder, _, files in os.walk(bench.ROOT):
        if "/build" in folder or "/." in folder:
            continue
        if name in files and line.isdigit():
            with open(os.path.join(folder, name)) as f:
                lines = f.read().splitlines()
            n = int(line)
            if 0 < n <= len(lines):
                return lines[n - 1].strip().replace("|", "\\|")
    return ""


def main() -> None:
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("programs", nargs="+")
    worst = {fam: (n, q) for _, fam, n, q in bench.WORST if n == bench.MAX_N}
    ap.add_argument("--family", default="uniform", choices=bench.FAMILIES + list(worst))
    ap.add_argument("--build", default=os.path.join(bench.ROOT, "build-prof"))
    ap.add_argument("--top", type=int, default=12)
    args = ap.parse_args()

    bench.build(args.build, ("-DCMAKE_BUILD_TYPE=RelWithDebInfo", "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g"),
                args.programs + [*bench.FLOORS, "bench_gen", "gcdsum_launch"])
    bin_dir = os.path.join(args.build, "bin")
    bench.LAUNCH = os.path.join(bin_dir, "gcdsum_launch")
    data_dir = os.path.join(args.build, "bench-data")
    os.makedirs(data_dir, exist_ok=True)
    resource.setrlimit(resource.RLIMIT_STACK, (8 << 20, resource.getrlimit(resource.RLIMIT_STACK)[1]))
    n, q = worst.get(args.family, (bench.MAX_N, bench.MAX_N))
    path = bench.generate(os.path.join(bin_dir, "bench_gen"), [args.family, n, q, bench.SEED],
                          os.path.join(data_dir, f"{args.family}-{n}-{q}.txt"))
    fu, fs, fm = rusage_of(os.path.join(bin_dir, bench.FLOOR), path)
    ru, rs, rm = rusage_of(os.path.join(bin_dir, bench.RAW_FLOOR), path)
    print(f"Instance: {args.family}, n = {n}, q = {q}; {bench.machine_line()}.\n")
    print(f"io_floor: user {fu:.1f} ms, system {fs:.1f} ms, peak {fm:.1f} MiB; "
          f"raw_floor: user {ru:.1f} ms, system {rs:.1f} ms, peak {rm:.1f} MiB (medians of 5).\n")
    for name in args.programs:
        binary = os.path.join(bin_dir, name)
        u, s, m = rusage_of(binary, path)
        print(f"### {name}\n")
        print(f"User {u:.1f} ms (floors {fu:.1f} / {ru:.1f}), system {s:.1f} ms (floors {fs:.1f} / {rs:.1f}), "
              f"peak {m:.1f} MiB (medians of 5).\n")
        print("| share of user time | source line | code |\n|---|---|---|")
        for share, what in perf_top(binary, path, "srcline", args.top):
            code = source_text(what)
            print(f"| {share} | {what} | {'`' + code + '`' if code else ''} |")
        print("\n| share of user time | function |\n|---|---|")
        for share, what in perf_top(binary, path, "symbol", 6):
            what = what.replace("[.] ", "").split("  ")[0].strip()
            print(f"| {share} | `{what}` |")
        print()


if __name__ == "__main__":
    main()
