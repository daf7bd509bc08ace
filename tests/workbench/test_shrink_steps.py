"""Shrinking by halving steps: an outside solution whose products wrap in 32
bits shrinks from thousands of values up to 6000010 to the one value 46341
in a few hundred runs at most (one run per unit of a value would need
thousands), a crash that needs n > 1000 finds that length without a run
per position, and one whose sums wrap keeps its 358 values near the maximum
without a search per value. A budget, or an interrupt, ends the search with
what it has."""

import os
import re
import signal
import subprocess
import sys
import unittest

from wbtest import HERE, BIN, WORKBENCH, workbench

SOL = os.path.join(HERE, "solutions")
os.environ.setdefault("XDG_CACHE_HOME", os.path.join(os.path.dirname(BIN), "workbench-cache"))


class ShrinkSteps(unittest.TestCase):
    def test_a_wrapping_product_shrinks_to_46341_in_few_runs(self):
        for recipe in ["uniform n=3000 q=3000 seed=5", "all_max n=50 q=80 vmax=3000000 seed=2"]:
            with self.subTest(recipe):
                p = workbench("shrink", "--solution", os.path.join(SOL, "overflow32.cpp"), recipe)
                self.assertEqual(p.returncode, 0, p.stdout + p.stderr)
                self.assertIn("instance:\n1 1\n46341\n1 1\nexpected:\n2147488281\ngot:\n0\n", p.stdout)
                runs = int(re.search(r"in (\d+) runs", p.stdout).group(1))
                self.assertLess(runs, 400, p.stdout)

    def test_a_failure_that_needs_a_long_array_gets_its_length_quickly(self):
        # crashes once n > 1000: one run per position would be over a thousand
        p = workbench("shrink", "--solution", os.path.join(SOL, "crash_long.cpp"), "small n=1300 q=50 seed=3")
        self.assertEqual(p.returncode, 0, p.stdout + p.stderr)
        self.assertIn("instance:\n1001 0\n" + " ".join(["1"] * 1001) + "\n", p.stdout)
        self.assertLess(int(re.search(r"in (\d+) runs", p.stdout).group(1)), 400, p.stdout[:300])

    def test_equal_values_that_cannot_go_lower_cost_few_runs(self):
        # the failure needs a range sum over 2^31: 358 values, none lower
        # alone (11282 runs when every copy was bisected)
        # (runs, not seconds: about 1 s here, and a loaded machine must not fail it)
        p = workbench("shrink", os.path.join(SOL, "sum32.cpp"), "all_max n=591 q=8 seed=1835782987")
        self.assertEqual(p.returncode, 0, p.stdout + p.stderr)
        self.assertIn("instance:\n358 1\n" + " ".join(["5998558"] * 358) + "\n1 358\n", p.stdout)
        self.assertLess(int(re.search(r"in (\d+) runs", p.stdout).group(1)), 500, p.stdout[:300])

    def test_a_budget_ends_the_search_with_the_smallest_instance_so_far(self):
        cases = [  # options, recipe, solution, what stopped it, the instance's first line
            (["--max-runs", "5"], "all_max n=591 q=8 seed=1835782987", "sum32.cpp", "the budget of 5 runs", "591 1"),
            (["--time", "3", "--tl", "0.2"], "uniform n=20000 q=20000 seed=3", "cubic.cpp", "the 3 s budget", None),
        ]
        for opts, recipe, sol, why, first in cases:
            with self.subTest(sol):
                p = workbench("shrink", *opts, os.path.join(SOL, sol), recipe)
                self.assertEqual(p.returncode, 0, p.stdout + p.stderr)
                self.assertIn(f"stopped by {why}: the smallest failing instance found so far", p.stdout)
                shown = p.stdout.split("instance:\n", 1)[1].splitlines()[0]
                if first:
                    self.assertEqual(shown, first)
                else:  # the time limit's case: smaller than it came, and not long past the budget
                    self.assertNotEqual(shown, "20000 20000", p.stdout[:300])
                    self.assertIn("got: TLE", p.stdout)
                    # by the search's own clock (the set-up before it is the
                    # machine's load, not the budget's): the budget is looked
                    # at before each run, so at most one run past it (--tl
                    # 0.2: a wall limit of 1.4 s), with its start and judging
                    took = float(re.search(r" runs, ([\d.]+) s \(", p.stdout).group(1))
                    self.assertGreaterEqual(took, 3, p.stdout[:300])
                    self.assertLess(took, 3 + 1.4 + 2, p.stdout[:300])

    def test_an_interrupt_ends_the_search_the_same_way(self):
        p = subprocess.Popen([sys.executable, WORKBENCH, "--bin", BIN, "shrink", "--tl", "0.2",
                              os.path.join(SOL, "cubic.cpp"), "uniform n=20000 q=20000 seed=3"],
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                             preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))
        assert p.stderr is not None
        for line in p.stderr:  # the first progress line comes once a candidate has failed
            if line.startswith("shrink: "):
                break
        p.send_signal(signal.SIGINT)
        out, err = p.communicate(timeout=120)
        self.assertEqual(p.returncode, 130, out + err)
        self.assertIn("stopped by an interrupt: the smallest failing instance found so far\ninstance:\n", out)

    def test_nothing_to_shrink_on_a_right_solution(self):
        p = workbench("shrink", os.path.join(SOL, "fast.cpp"), "divisors n=300 seed=4")
        self.assertEqual(p.returncode, 1, p.stdout + p.stderr)
        self.assertIn("gives the expected output", p.stdout)


if __name__ == "__main__":
    unittest.main()
