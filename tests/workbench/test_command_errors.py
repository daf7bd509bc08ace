"""Command-line mistakes get a way out: a misspelled family, key or solver
gets the closest right name, a recipe the shell split into words gets the
advice to quote it, shown quoted, and a test given to stress is pointed to
run."""

import unittest

from wbtest import workbench

CASES = [
    (["run", "unifrom n=10"], "did you mean the family 'uniform': 'uniform n=10'?"),
    (["gen", "divisers n=5"], "did you mean the family 'divisors'"),
    (["gen", "small n=5 sed=3"], "did you mean 'seed'?"),
    (["run", "small", "n=50", "seed=3"], "quote the whole recipe, as 'small n=50 seed=3'"),
    (["shrink", "gcdsum_runs", "equal_runs", "n=30", "seed=2"], "quote the whole recipe, as 'equal_runs n=30 seed=2'"),
    (["stress", "gcdsum_fenwick", "--families", "uniform,smal"], "unknown family 'smal'; did you mean 'small'?"),
    (["stress", "gcdsum_fenwik"], "did you mean gcdsum_fenwick?"),
    (["scale", "gcdsum_fenwick", "--families", "divisor"], "did you mean 'divisors'?"),
    (["stress", "gcdsum_fenwick", "--shard", "4/3"], "--shard takes K/N with 1 <= K <= N"),
    (["stress", "small", "n=5"], "'small' is a test, but stress makes its own (run takes tests)"),
    (["run", "--soluton", "x.cpp"], "run: unknown option --soluton; did you mean '--solution'?"),
    (["shrink", "gcdsum_runs", "--max-rnus", "5", "small n=5"], "usage: tools/workbench shrink "),
    (["run", "--programs", "gcdsum_fenwik"], "did you mean 'gcdsum_fenwick'?"),
    (["srink", "gcdsum_runs", "small n=5"], "unknown command 'srink'; did you mean 'shrink'?"),
]


class CommandErrors(unittest.TestCase):
    def test_hints(self):
        for args, said in CASES:
            with self.subTest(args):
                p = workbench(*args, timeout=60)
                self.assertNotEqual(p.returncode, 0)
                self.assertIn(said, p.stderr)
                self.assertNotIn("Traceback", p.stderr)


if __name__ == "__main__":
    unittest.main()
