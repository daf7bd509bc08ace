"""gcdsum_tool model: the restricted solvers' own numbers, against the
cases their documentation lists and against the task's answer where it
says they agree."""

import unittest

from wbtest import seed, tool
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


def numbers(mode, a, queries):
    """gcdsum_tool answer or model NAME on an instance."""
    p = tool(*mode.split(), stdin=instance_text(a, queries).encode())
    if p.returncode != 0:
        raise AssertionError(f"gcdsum_tool {mode}: {p.stderr.decode()}")
    return [int(x) for x in p.stdout.split()]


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
                self.assertEqual(numbers(f"model {name}", a, queries), printed)

    def test_lists_its_models_and_refuses_others(self):
        self.assertEqual(tool("model", "--list").stdout.decode().split(),
                         ["gcdsum_qsub", "gcdsum_sieve_alt", "gcdsum_runs"])
        p = tool("model", "gcdsum_fenwick", stdin=b"1 1\n1\n1 1\n")
        self.assertEqual(p.returncode, 2)
        self.assertIn('no model of "gcdsum_fenwick"', p.stderr.decode())

    def test_against_the_task_answer(self):
        s = seed(20261220)
        rng = splitmix(s)
        for round_ in range(40):
            n = 1 + next(rng) % 24
            alphabet = [1, 2, 3, 4, 6, 12] if round_ % 2 else [1, 2]
            a = [alphabet[next(rng) % len(alphabet)] for _ in range(n)]
            qs = [(l, r) for l in range(1, n + 1) for r in range(l, n + 1)]
            ans = numbers("answer", a, qs)
            qsub = numbers("model gcdsum_qsub", a, qs)
            alt = numbers("model gcdsum_sieve_alt", a, qs)
            runs = numbers("model gcdsum_runs", a, qs)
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
