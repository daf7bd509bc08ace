"""check: its four verdicts on stand-ins (accepted, wrong answer with the
shrunk instance and commands that replay it as printed from the user's
folder, too slow with the slope and the time at the largest n, crashed with
the last lines of stderr), exit status 0 only for accepted."""

import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import unittest

from wbtest import BIN, HERE, WORKBENCH

SOL = os.path.join(HERE, "solutions")
os.environ.setdefault("XDG_CACHE_HOME", os.path.join(os.path.dirname(BIN), "workbench-cache"))
# The growth's own three runs a point (their median): with one, a loaded
# machine bent the fast stand-in's slope from 1.1 to 1.5 and 0.5.
BUDGET = ["--time", "2", "-j", "4", "--seed", "5"]


def check(test, solution, *args):
    """check on a copy of the stand-in in a folder of its own, named from there as a user would."""
    folder = tempfile.mkdtemp(prefix="check-test.")
    test.addCleanup(shutil.rmtree, folder, ignore_errors=True)
    shutil.copy(os.path.join(SOL, solution), folder)
    p = subprocess.run([sys.executable, WORKBENCH, "--bin", BIN, "check", solution, *BUDGET, *args],
                       capture_output=True, text=True, cwd=folder, timeout=600)
    return p, folder


def printed(stdout, label):
    """The command after 'label: ' in the verdict block, as words."""
    line = next(x for x in stdout.splitlines() if x.strip().startswith(label + ":"))
    return shlex.split(line.split(label + ": ", 1)[1])


class Check(unittest.TestCase):
    def test_accepted(self):
        p, _ = check(self, "fast.cpp")
        self.assertEqual(p.returncode, 0, p.stdout + p.stderr)
        self.assertIn("verdict: accepted\n", p.stdout)
        self.assertRegex(p.stdout, r"  \d+ tests and \d+ stress rounds right\n")
        self.assertRegex(p.stdout, r"largest time [\d.]+ m?s \(T\d+ .*\) of the 2 s limit: margin ")
        slopes = [float(x) for x in re.findall(r"slope (-?[\d.]+)", p.stdout)]
        self.assertEqual(len(slopes), 2, p.stdout)
        self.assertTrue(all(s < 1.6 for s in slopes), p.stdout)

    def test_wrong_answer_is_shrunk_and_replays_from_the_users_folder(self):
        p, folder = check(self, "skip_last.cpp")
        self.assertEqual(p.returncode, 1, p.stdout + p.stderr)
        self.assertIn("verdict: wrong answer\n", p.stdout)
        # skip_last drops the last position: the smallest failure has two values
        self.assertIn("  smallest failing instance (n 2, q 1,", p.stdout)
        self.assertRegex(p.stdout, r"\n  expected: \d+\n  got:      \d+\n")
        replay = printed(p.stdout, "replay")
        again = subprocess.run(replay, capture_output=True, text=True, cwd=folder, timeout=300)
        self.assertEqual(again.returncode, 1, again.stdout + again.stderr)
        self.assertRegex(again.stdout, r"skip_last on T1: WA: ")
        self.assertEqual(replay[-3:], ["--tl", "2", replay[-1]])
        self.assertTrue(os.path.isfile(os.path.join(folder, replay[-1])), replay)  # named from the user's folder
        stress = printed(p.stdout, "replay the stress round")
        again = subprocess.run(stress, capture_output=True, text=True, cwd=folder, timeout=300)
        self.assertIn("fails: skip_last (wrong)", again.stdout, again.stderr)

    def test_too_slow(self):
        p, _ = check(self, "quadratic.cpp")
        self.assertEqual(p.returncode, 1, p.stdout + p.stderr)
        self.assertIn("verdict: too slow\n", p.stdout)
        self.assertIn("TLE: CPU time over the 2s limit", p.stdout)
        # The slope is a fit to times this machine measured: load bends it
        # (2.1 idle, 1.6 seen under load with one run a point), so only what sets the verdict
        # apart is asserted: well above the 1.1 an n log n solution reads.
        growth = re.search(r"\n  growth: slope ([\d.]+) \(n \d+\.\.\d+\) on uniform, "
                           r"slope ([\d.]+) \(n \d+\.\.\d+\) on divisors\n", p.stdout)
        self.assertIsNotNone(growth, p.stdout)
        self.assertTrue(all(1.4 < float(s) < 3.0 for s in growth.groups()), p.stdout)
        # at the largest n both are over the limit, measured or extrapolated
        at_max = re.search(r"\n  at n = q = 200000: ([\d.]+) s on uniform \(extrapolated\), "
                           r"([\d.]+) s on divisors \(extrapolated\), against the 2 s limit\n", p.stdout)
        self.assertIsNotNone(at_max, p.stdout)
        self.assertTrue(all(float(t) > 2 for t in at_max.groups()), p.stdout)

    def test_crashed_shows_the_end_of_stderr(self):
        p, _ = check(self, "crash.cpp")
        self.assertEqual(p.returncode, 1, p.stdout + p.stderr)
        self.assertIn("verdict: crashed\n", p.stdout)
        self.assertIn("  smallest failing instance (n 1, q 0,", p.stdout)
        self.assertIn("  got: signal 6 (SIGABRT)\n  last lines of its stderr:\n", p.stdout)
        self.assertIn("vector::_M_range_check", p.stdout)


if __name__ == "__main__":
    unittest.main()
