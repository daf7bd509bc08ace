"""Shrinking by halving steps: an outside solution whose products wrap in 32
bits shrinks from thousands of values up to 6000010 to the one value 46341
in a few hundred runs at most (one run per unit of a value would need
thousands), and a crash that needs n > 1000 finds that length without a run
per position."""

import os
import re
import unittest

from wbtest import HERE, BIN, workbench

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

    def test_nothing_to_shrink_on_a_right_solution(self):
        p = workbench("shrink", os.path.join(SOL, "fast.cpp"), "divisors n=300 seed=4")
        self.assertEqual(p.returncode, 1, p.stdout + p.stderr)
        self.assertIn("gives the expected output", p.stdout)


if __name__ == "__main__":
    unittest.main()
