#!/usr/bin/python3
"""Compares two builds of the programs byte for byte.

    python3 bench/same_output.py OLD_BIN NEW_BIN [--only A,B] [--quick]

Runs every program of common/programs.h from both bin folders on the same
inputs and reports every difference of standard output, standard error or
exit status:

  * the input of every case in the case files under tests/ (every program
    is given every input, so each meets the others' edge cases and errors);
  * bench_gen instances of every family and worst case, at a few sizes up
    to the largest the program accepts;
  * each through a pipe and as a regular file (which the programs map);
  * malformed variants of a small instance: cut at every few bytes, a digit
    turned into junk, a query end out of range, trailing bytes.

For speed work: a faster build must print what the old one printed.
Conversations over pipes are the tests in tests/streams.
Exit status 1 if anything differed.
"""

import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile
from typing import List, Set, Tuple

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools"))
from wb import programs as programs_table  # noqa: E402

FAMILIES = ["uniform", "small", "divisors", "pow2", "equal_runs", "all_max"]
WORST = ["staircase", "staircase_reversed", "mesa", "staircase_fine", "repeated_query"]


Input = Tuple[str, bytes]  # (label, the bytes on standard input)
Outcome = Tuple[int, bytes, bytes]  # status, stdout, stderr


def case_inputs() -> List[Input]:
    """(label, bytes) of every `in "..."` line of the case files under tests/."""
    out: List[Input] = []
    for folder, _, files in os.walk(os.path.join(ROOT, "tests")):
        for name in sorted(files):
            if not name.endswith(".txt"):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8", errors="replace") as f:
                for no, line in enumerate(f, 1):
                    m = re.match(r'^in "(.*)"\s*$', line)
                    if m:
                        text = m.group(1).encode().decode("unicode_escape").encode("latin-1")
                        out.append((f"{os.path.relpath(path, ROOT)}:{no}", text))
    return out


def malformed(base: bytes) -> List[Input]:
    """Variants of one small valid instance that break it in many places."""
    out: List[Input] = []
    for cut in range(0, len(base), 3):
        out.append((f"cut at {cut}", base[:cut]))
    for at in range(0, len(base), 5):
        if chr(base[at]).isdigit():
            out.append((f"junk at {at}", base[:at] + b"x" + base[at + 1:]))
            out.append((f"sign at {at}", base[:at] + b"-" + base[at + 1:]))
    out.append(("trailing bytes", base + b"7 7 junk\n"))
    out.append(("no final line feed", base.rstrip(b"\n")))
    out.append(("huge number", base.replace(b" ", b" 99999999999999999999 ", 1)))
    return out


def run(binary: str, data: bytes, as_file: bool, timeout: float = 120) -> Outcome:
    """Status, stdout and stderr, the input through a pipe or as a regular file (mapped)."""
    if not as_file:
        p = subprocess.run([binary], input=data, capture_output=True, timeout=timeout)
        return p.returncode, p.stdout, p.stderr
    with tempfile.TemporaryFile() as f:
        f.write(data)
        f.seek(0)
        p = subprocess.run([binary], stdin=f, capture_output=True, timeout=timeout)
    return p.returncode, p.stdout, p.stderr


def main() -> int:
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("old")
    ap.add_argument("new")
    ap.add_argument("--only", default="")
    ap.add_argument("--quick", action="store_true", help="the largest instances left out")
    args = ap.parse_args()
    wanted: Set[str] = set(filter(None, args.only.split(",")))
    programs_table.use_bin(args.new)
    progs = [p for p in programs_table.table() if not wanted or p.name in wanted]
    gen = os.path.join(args.old, "bench_gen")

    inputs = case_inputs()
    small = subprocess.run([gen, "small", "40", "60", "7"],
                           capture_output=True, check=True).stdout
    inputs += [(f"malformed: {label}", data) for label, data in malformed(small)]
    sizes = [1, 2, 3, 10, 1000, 65537] + ([] if args.quick else [200000])
    for fam in FAMILIES + WORST:
        for n in sizes:
            for q in sorted({1, n}):
                data = subprocess.run([gen, fam, str(n), str(q), str(n + 11)], capture_output=True).stdout
                if data:
                    inputs.append((f"{fam} n={n} q={q}", data))

    jobs: List[Tuple[str, str, "concurrent.futures.Future[Outcome]", "concurrent.futures.Future[Outcome]"]] = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=6) as pool:
        for p in progs:
            old, new = os.path.join(args.old, p.name), os.path.join(args.new, p.name)
            if not (os.path.exists(old) and os.path.exists(new)):
                print(f"{p.name}: not in both builds, skipped")
                continue
            for label, data in inputs:
                for as_file in (False, True):
                    jobs.append((p.name, label + (" (file)" if as_file else " (pipe)"),
                                 pool.submit(run, old, data, as_file), pool.submit(run, new, data, as_file)))
        differed = 0
        for name, label, a, b in jobs:
            ra, rb = a.result(), b.result()
            if ra != rb:
                differed += 1
                what = [w for w, x, y in zip(("status", "stdout", "stderr"), ra, rb) if x != y]
                print(f"DIFFERS {name} on {label}: {', '.join(what)}")
    print(f"{len(jobs)} runs compared, {differed} differed")
    return 1 if differed else 0


if __name__ == "__main__":
    sys.exit(main())
