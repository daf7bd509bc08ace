"""Every way a command can end is one line on standard error and its own
status: 2 for a mistake of the user, 3 for a fault of the machine, never a
traceback."""

import os
import subprocess
import sys
import unittest

from wbtest import BIN, WORKBENCH

EMPTY = os.path.join(BIN, "no-such-folder")

# (arguments, standard output to, status, words of the one line)
CASES = [
    (["stress", "gcdsum_fenwik"], None, 2, "did you mean gcdsum_fenwick?"),
    (["run", "gcdsum_fenwick", "small n=5", "--tl", "-1"], None, 2, "--tl must be"),
    (["--bin", EMPTY, "gen", "small n=3"], None, 3, f"{EMPTY}/gcdsum_tool is not built"),
    (["gen", "small n=3"], "/dev/full", 3, "No space left on device"),
]


class Statuses(unittest.TestCase):
    def test_statuses(self):
        for args, stdout, status, said in CASES:
            with self.subTest(args=args, stdout=stdout):
                out = open(stdout, "w") if stdout else subprocess.DEVNULL
                try:
                    p = subprocess.run([sys.executable, WORKBENCH, "--bin", BIN, *args], stdout=out,
                                       stderr=subprocess.PIPE, text=True, timeout=120)
                finally:
                    if stdout:
                        out.close()
                self.assertEqual(p.returncode, status, p.stderr)
                lines = p.stderr.splitlines()
                self.assertEqual(len(lines), 1, p.stderr)
                self.assertTrue(lines[0].startswith("workbench: "), lines[0])
                self.assertIn(said, lines[0])


if __name__ == "__main__":
    unittest.main()
