"""stress: stand-in wrong solutions (a loop bound one short, products in 32
bits, a crash) are found from a fixed seed and shrunk to n <= 2, the
restricted solvers to their documented smallest instances;
the exact solvers pass a fixed budget; shards split a campaign by round
number, and the failure found does not depend on -j or on sharding."""

import itertools
import os
import re
import shlex
import subprocess
import tempfile
import unittest

from wbtest import BIN, HERE, WORKBENCH, workbench
from wb import stress

SOL = os.path.join(HERE, "solutions")
# compiled stand-ins are cached with the build, not in the home folder
os.environ.setdefault("XDG_CACHE_HOME", os.path.join(os.path.dirname(BIN), "workbench-cache"))

# stand-in, what the report says, the shrunk instance
FAULTS = [
    ("solutions/skip_last.cpp", "differs from the task's answer", "2 1\n1 1\n1 2\n"),
    ("solutions/overflow32.cpp", "differs from the task's answer", "1 1\n46341\n1 1\n"),
    ("solutions/crash.cpp", "crashes or exceeds a limit", "1 0\n1\n"),
    # the restricted solvers, to the smallest instances their documentation names
    ("gcdsum_qsub", "differs from the task's answer", "3 1\n1 1 1\n1 3\n"),
    ("gcdsum_sieve_alt", "differs from the task's answer", "3 1\n1 2 2\n1 2\n"),
    ("gcdsum_runs", "differs from the task's answer", "2 1\n1 1\n1 1\n"),
]
EXACT = ["gcdsum_stress", "gcdsum_lists", "gcdsum_fenwick", "gcdsum_sieve", "gcdsum_segtree", "gcdsum_implicit"]


def failing_round(out):
    m = re.search(r"^stress: round (\d+) fails", out, re.M)
    return int(m.group(1)) if m else None


class Stress(unittest.TestCase):
    def test_stand_ins_are_found_and_shrunk(self):
        for name, what, smallest in FAULTS:
            with self.subTest(name), tempfile.TemporaryDirectory() as out_dir:
                solution = os.path.join(HERE, name) if name.endswith(".cpp") else name
                p = workbench("stress", solution, "--seed", "1", "--rounds", "2000", "-j", "4", "--output-dir", out_dir)
                self.assertEqual(p.returncode, 1, p.stdout + p.stderr)
                self.assertIn(what, p.stdout)
                k = failing_round(p.stdout)
                stem = os.path.join(out_dir, f"stress-1-{k}-{os.path.splitext(os.path.basename(name))[0]}")
                with open(stem + ".in") as f:
                    self.assertEqual(f.read(), smallest, p.stdout)
                with open(stem + ".txt") as f:
                    report = f.read()
                self.assertIn("instance:\n" + smallest, report)
                self.assertIn("got:", report)
                if "crash" not in name:
                    self.assertIn("expected:\n", report)
                # the printed replay reproduces the same round's failure
                line = next(x for x in p.stdout.splitlines() if "replay the round:" in x)
                cmd = shlex.split(line.split("replay the round: ", 1)[1])
                self.assertEqual(cmd[0], WORKBENCH)
                again = subprocess.run([*cmd, "--output-dir", out_dir], capture_output=True, text=True, cwd=out_dir,
                                       timeout=300)
                self.assertEqual(failing_round(again.stdout), k, again.stdout + again.stderr)

    def test_no_shrink_reports_the_round_as_it_failed(self):
        with tempfile.TemporaryDirectory() as out_dir:
            p = workbench("stress", os.path.join(SOL, "overflow32.cpp"), "--seed", "3", "--rounds", "3000",
                          "--no-shrink", "--output-dir", out_dir)
            self.assertEqual(p.returncode, 1, p.stdout + p.stderr)
            self.assertIn("not shrunk", p.stdout)
            k = failing_round(p.stdout)
            recipe = re.search(rf"^  round {k}: (.*)$", p.stdout, re.M).group(1)
            with open(os.path.join(out_dir, f"stress-3-{k}-overflow32.in")) as f:
                self.assertEqual(f.read(), subprocess.run([os.path.join(BIN, "gcdsum_tool"), "gen", *recipe.split()],
                                                          capture_output=True, text=True).stdout)
        self.assertIn("shrink it: ", p.stdout)

    def test_exact_solvers_pass_a_fixed_budget(self):
        p = workbench("stress", *EXACT, os.path.join(SOL, "fast.cpp"), "--seed", "7", "--rounds", "200",
                      "-j", "6")
        self.assertEqual(p.returncode, 0, p.stdout + p.stderr)
        self.assertIn("stress: no failure: 200 rounds", p.stdout)

    def test_shards_are_disjoint_and_make_the_whole(self):
        whole = set(range(100))
        parts = [list(stress.shard_rounds((k, 7), 100)) for k in range(1, 8)]
        self.assertEqual(sum(len(x) for x in parts), len(whole))
        self.assertEqual(set().union(*map(set, parts)), whole)
        # without --rounds a shard plays the same rounds, and goes on
        self.assertEqual(list(itertools.islice(stress.shard_rounds((3, 7)), len(parts[2]) + 1)),
                         parts[2] + [parts[2][-1] + 7])

    def test_first_failure_does_not_depend_on_jobs_or_shards(self):
        fix = os.path.join(SOL, "overflow32.cpp")
        with tempfile.TemporaryDirectory() as d:
            def first(*extra):
                p = workbench("stress", fix, "--seed", "3", "--rounds", "3000", "--output-dir", d, *extra)
                return failing_round(p.stdout), p
            k1, p = first("-j", "1")
            self.assertIsNotNone(k1, p.stdout + p.stderr)
            self.assertEqual(first("-j", "8")[0], k1)
            per_shard = [first("--shard", f"{s}/3", "-j", "3")[0] for s in (1, 2, 3)]
        for s, k in enumerate(per_shard):
            self.assertEqual(k % 3, s, per_shard)
        self.assertEqual(min(per_shard), k1)
        self.assertEqual(per_shard[k1 % 3], k1)

    def test_rounds_start_tiny_and_grow(self):
        def n(k):
            return int(re.search(r"n=(\d+)", stress.round_recipe(5, k, ["small"], ["mixed"], 2000, 4000)).group(1))
        self.assertLessEqual(max(n(k) for k in range(24)), 10)
        self.assertGreater(max(n(k) for k in range(0, 20000, 50)), 500)


if __name__ == "__main__":
    unittest.main()
