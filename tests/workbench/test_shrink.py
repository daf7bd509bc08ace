"""Shrinking: a restricted solver's difference from the task's answer, found
on a random instance of n = 60 (values 1..4, every range a query), reduces to
the smallest instance its documentation names."""

import os
import stat
import subprocess
import sys
import tempfile
import unittest

from wbtest import BIN, WORKBENCH, seed, workbench

SMALLEST = {
    "gcdsum_qsub": "3 1\n1 1 1\n1 3\n",
    "gcdsum_sieve_alt": "3 1\n1 2 2\n1 2\n",
    "gcdsum_runs": "2 1\n1 1\n1 1\n",
}


def shrunk(program, recipe):
    p = workbench("shrink", program, recipe)
    if p.returncode != 0:
        raise AssertionError(f"shrink {program} {recipe!r}: exit {p.returncode}\n{p.stdout}{p.stderr}")
    out = p.stdout
    return out.split("instance:\n", 1)[1].split("expected:\n", 1)[0], out


class Shrink(unittest.TestCase):
    def test_restricted_solvers_reach_their_smallest_instances(self):
        s = seed(1)
        for program, smallest in SMALLEST.items():
            recipe = f"small n=60 vmax=4 queries=all seed={s}"
            with self.subTest(program):
                got, out = shrunk(program, recipe)
                self.assertEqual(got, smallest, f"{recipe} (GCDSUM_SEED={s})\n{out}")
                self.assertIn("shrunk from n 60, q 1830", out)

    def test_a_crash_shrinks_to_the_value_that_causes_it(self):
        with tempfile.TemporaryDirectory() as fake:
            for name in ("gcdsum_tool", "gcdsum_launch"):
                os.symlink(os.path.join(BIN, name), os.path.join(fake, name))
            path = os.path.join(fake, "gcdsum_lists")
            with open(path, "w") as f:
                f.write("#!/usr/bin/env python3\nimport os, signal, sys\n"
                        "nums = sys.stdin.read().split()\n"
                        "if '13' in nums[2:2 + int(nums[0])]: os.kill(os.getpid(), signal.SIGSEGV)\n")
            os.chmod(path, stat.S_IRWXU)
            p = subprocess.run([sys.executable, WORKBENCH, "--bin", fake, "shrink", "gcdsum_lists",
                                "small n=200 q=300 seed=2"], capture_output=True, text=True, timeout=300)
        self.assertEqual(p.returncode, 0, p.stdout + p.stderr)
        self.assertIn("gcdsum_lists crashes or exceeds a limit", p.stdout)
        self.assertIn("instance:\n1 0\n13\n", p.stdout)
        self.assertIn("got: RE: signal 11 (SIGSEGV)", p.stdout)


if __name__ == "__main__":
    unittest.main()
