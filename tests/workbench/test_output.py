"""run's report as a person reads it: at most 100 columns but for the
commands to copy; failures grouped by solution (the first in full, then
one line), every one with --verbose; a legend of only the marks shown; a
crash's last lines of stderr; an invalid test's own mark; a recipe whose
options make every value equal is warned about by name; misspelled
options and solvers get the closest name and the command's usage."""

import os
import re
import tempfile
import unittest

from wbtest import BIN, HERE, ROOT, workbench

SOL = os.path.join(HERE, "solutions")
os.environ.setdefault("XDG_CACHE_HOME", os.path.join(os.path.dirname(BIN), "workbench-cache"))
TESTS = [os.path.join(ROOT, "examples", "single.txt"), os.path.join(ROOT, "examples", "small.txt"),
         "small n=30 seed=1", "uniform n=40 q=40 seed=2"]
EMPTY = "empty=true"  # prints nothing: WA on every test


class Report(unittest.TestCase):
    def run_with(self, *args):
        p = workbench("run", "--solution", EMPTY, "--expect", "empty=OK", "--solution",
                      os.path.join(SOL, "index_error.py"), *args, *TESTS)
        self.assertEqual(p.returncode, 1, p.stdout + p.stderr)
        return p.stdout

    def test_failures_are_grouped_by_solution(self):
        out = self.run_with()
        section = out.split("\nfailures:\n", 1)[1].split("\ncoverage:", 1)[0]
        self.assertEqual(re.findall(r"^  (\w+) on (T\d+):", section, re.M), [("empty", "T1"), ("index_error", "T1")])
        self.assertIn("    and 3 more tests: T2 (WA), T3 (WA), T4 (WA) (--verbose for each)\n", section)
        # the traceback's end, where Python says why
        self.assertIn("index_error on T1: RE: exit 1: IndexError: list index out of range\n", section)
        self.assertRegex(section, r"    stderr: IndexError: list index out of range\n    seed ")
        verbose = self.run_with("--verbose").split("\nfailures:\n", 1)[1]
        self.assertEqual(len(re.findall(r"^  empty on T\d:", verbose, re.M)), 4)
        self.assertNotIn("more tests", verbose)

    def test_width_and_legend(self):
        out = self.run_with()
        for line in out.splitlines():
            if "tools/workbench " not in line:  # a command stays whole, to be copied
                self.assertLessEqual(len(line), 100, line)
        legend = " ".join(out.split("\ntests:\n", 1)[1].split("\n\nfailures:")[0].split())
        self.assertEqual(legend.count("WA: "), 1)
        self.assertEqual(legend.count("RE: "), 1)
        for absent in ("DIFF:", "TLE:", "FMT:", "-: not built", "INVALID:"):
            self.assertNotIn(absent, legend)

    def test_an_invalid_test_and_a_collapsed_family(self):
        with tempfile.NamedTemporaryFile("w", suffix=".txt") as f:
            f.write("2 1\n1 2\n1 3\n")
            f.flush()
            p = workbench("run", "--programs", "gcdsum_fenwick", f.name, "divisors n=500 q=50 vmin=3000000 seed=9")
        self.assertEqual(p.returncode, 1, p.stdout + p.stderr)
        self.assertRegex(p.stdout, r"\ngcdsum_fenwick +INVALID +OK ")
        self.assertIn("INVALID: the test is not a valid instance", p.stdout)
        self.assertIn("warning: T2 'divisors n=500 q=50 vmin=3000000 seed=9' is not a divisors instance: every "
                      "value is 5765760 (vmin=3000000 leaves it one value)", p.stderr)


if __name__ == "__main__":
    unittest.main()
