"""The models of the restricted solvers' own numbers, against the cases
their documentation lists and against the task's answer where it says
they agree."""

import os
import tempfile
import unittest

from wbtest import seed, tool
from wb import models
from wb.tests import instance_text

# (model, values, queries, printed numbers)
DOCUMENTED = [
    ("gcdsum_qsub", [5], [(1, 1)], [25]),
    ("gcdsum_qsub", [1, 1, 1], [(1, 3), (1, 2), (2, 3), (2, 2)], [2, 2, 2, 1]),
    ("gcdsum_qsub", [8, 12, 8, 12, 8], [(1, 5), (2, 2), (1, 2), (2, 4), (3, 5)], [160, 144, 144, 144, 144]),
    ("gcdsum_qsub", [3, 6, 9, 1, 12], [(1, 5), (1, 3), (4, 4), (4, 5), (2, 5)], [144, 81, 1, 144, 144]),
    ("gcdsum_qsub", [2, 2, 2, 2], [(1, 4), (2, 4), (1, 1), (3, 4)], [8, 8, 4, 8]),
    ("gcdsum_qsub", [1, 1, 1, 1], [(2, 4)], [2]),
    ("gcdsum_qsub", [2, 4], [(1, 2)], [16]),
    ("gcdsum_sieve_alt", [1, 2, 2], [(1, 2), (1, 3), (2, 3)], [3, 8, 8]),
    ("gcdsum_sieve_alt", [5, 10, 10], [(1, 2)], [75]),
    ("gcdsum_sieve_alt", [4, 2, 4, 4], [(2, 3), (1, 3)], [12, 20]),
    ("gcdsum_sieve_alt", [8, 12, 8, 12, 8], [(1, 5), (2, 2), (1, 2), (2, 4), (3, 5)], [192, 144, 144, 144, 144]),
    ("gcdsum_sieve_alt", [3, 6, 9, 1, 12], [(1, 5), (1, 3), (4, 4), (4, 5), (2, 5)], [144, 81, 1, 144, 144]),
    ("gcdsum_runs", [1, 1], [(1, 1), (1, 2), (2, 2)], [2, 2, 2]),
    ("gcdsum_runs", [5, 5, 5], [(2, 2), (1, 2), (2, 3), (1, 3)], [50, 75, 75, 75]),
    ("gcdsum_runs", [6, 6, 6, 6], [(2, 3), (1, 4)], [108, 144]),
    ("gcdsum_runs", [4, 2, 4], [(1, 3), (1, 2)], [16, 16]),
    ("gcdsum_runs", [8, 12, 8, 12, 8], [(1, 5), (2, 2), (1, 2), (2, 4), (3, 5)], [144, 144, 144, 144, 144]),
    ("gcdsum_runs", [3, 3, 1, 3, 3], [(1, 5), (2, 4), (3, 3), (2, 3)], [18, 9, 1, 9]),
    ("gcdsum_runs", [1, 2, 2], [(1, 2), (1, 3), (2, 3)], [4, 8, 8]),
    ("gcdsum_runs", [7], [(1, 1)], [49]),
]


def answers(a, queries):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write(instance_text(a, queries))
    try:
        with open(f.name, "rb") as g:
            p = tool("answer", stdin=g.read())
        return [int(x) for x in p.stdout.split()]
    finally:
        os.unlink(f.name)


def splitmix(state):
    while True:
        state = (state + 0x9E3779B97F4A7C15) & (2**64 - 1)
        z = state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & (2**64 - 1)
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & (2**64 - 1)
        yield z ^ (z >> 31)


class Models(unittest.TestCase):
    def test_documented_cases(self):
        for name, a, queries, printed in DOCUMENTED:
            with self.subTest(name=name, a=a):
                self.assertEqual(models.MODELS[name](a, queries), printed)

    def test_against_the_task_answer(self):
        s = seed(20261220)
        rng = splitmix(s)
        for round_ in range(40):
            n = 1 + next(rng) % 24
            alphabet = [1, 2, 3, 4, 6, 12] if round_ % 2 else [1, 2]
            a = [alphabet[next(rng) % len(alphabet)] for _ in range(n)]
            qs = [(l, r) for l in range(1, n + 1) for r in range(l, n + 1)]
            ans = answers(a, qs)
            qsub = models.qsub(a, qs)
            alt = models.sieve_alt(a, qs)
            runs = models.runs(a, qs)
            for (l, r), x, q1, q2, q3 in zip(qs, ans, qsub, alt, runs):
                where = f"a = {a}, query ({l}, {r}), seed {s}"
                # Candidates are sub-ranges: never above the answer.
                self.assertLessEqual(q1, x, where)
                self.assertLessEqual(q2, x, where)
                if r - l <= 1:
                    self.assertEqual(q1, x, where)
                if r == n or l == r:
                    self.assertEqual(q2, x, where)
                if len(set(a[l - 1:r])) > 1 and not (l > 1 and a[l - 2] == a[l - 1]) \
                        and not (r < n and a[r] == a[r - 1]):
                    # runs cut at both query ends: the best all-equal block
                    best = max(a[i] ** 2 * (j - i + 1) for i in range(l - 1, r) for j in range(i, r)
                               if len(set(a[i:j + 1])) == 1)
                    self.assertEqual(q3, best, where)


if __name__ == "__main__":
    unittest.main()
