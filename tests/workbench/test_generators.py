"""The generators: pinned bytes per recipe, the families' promises, speed at
the limits, and refusal of bad options."""

import hashlib
import os
import unittest

from wbtest import HERE, tool
from wb import tests as wbtests


def instance(recipe):
    p = tool("gen", *recipe.split())
    if p.returncode != 0:
        raise AssertionError(f"gen {recipe}: {p.stderr.decode()}")
    return p.stdout


def parsed(recipe):
    nums = [int(x) for x in instance(recipe).split()]
    n, q = nums[0], nums[1]
    flat = nums[2 + n:]
    return nums[2:2 + n], [(flat[2 * k], flat[2 * k + 1]) for k in range(q)]


def pinned():
    rows = []
    with open(os.path.join(HERE, "pinned.txt")) as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                digest, recipe = line.rstrip("\n").split("  ", 1)
                rows.append((digest, recipe))
    return rows


class Generators(unittest.TestCase):
    def test_pinned_hashes(self):
        for digest, recipe in pinned():
            with self.subTest(recipe):
                self.assertEqual(hashlib.sha256(instance(recipe)).hexdigest(), digest)

    def test_every_named_set_is_pinned(self):
        recipes = {recipe for _, recipe in pinned()}
        for name, items in wbtests.SETS.items():
            for item in items:
                if wbtests.is_recipe(item):
                    self.assertIn(wbtests.canonical_recipe(item), recipes, f"@{name}")

    # How fast they are is the benchmarks' to say; a generator that hangs
    # meets the test's time limit.
    def test_max_tests_are_valid(self):
        for family in wbtests.FAMILIES:
            with self.subTest(family):
                text = instance(f"{family} n=200000 q=200000 seed=5")
                v = tool("validate", stdin=text)
                self.assertEqual(v.returncode, 0, v.stderr)
                self.assertIn("n 200000, q 200000", v.stdout.decode())

    def test_families_keep_their_promises(self):
        a, _ = parsed("small n=3000 seed=2")
        self.assertEqual((min(a), max(a)), (1, 20))
        a, _ = parsed("uniform n=3000 vmin=7 vmax=9 seed=2")
        self.assertEqual(set(a), {7, 8, 9})
        a, _ = parsed("all_max n=100 seed=2")
        self.assertEqual(set(a), {6000010})
        a, _ = parsed("pow2 n=3000 seed=2")
        self.assertTrue(all(v & (v - 1) == 0 for v in a))
        a, _ = parsed("divisors n=3000 seed=2")
        base = max(a)
        self.assertTrue(all(base % v == 0 for v in a))
        a, _ = parsed("equal_runs n=1000 run=200 seed=2")
        longest = run = 1
        for x, y in zip(a, a[1:]):
            run = run + 1 if x == y else 1
            longest = max(longest, run)
        self.assertGreaterEqual(longest, 50)
        self.assertLessEqual(max(a), 12)

    def test_long_gcd_chains(self):
        for recipe, chain in (("pow2 n=3000 seed=1", 23), ("divisors n=3000 seed=1", 10)):
            v = tool("validate", stdin=instance(recipe))
            got = int(v.stdout.decode().split("longest gcd chain ")[1].split(",")[0])
            self.assertGreaterEqual(got, chain, recipe)

    def test_query_shapes(self):
        n = 30
        _, qs = parsed(f"small n={n} queries=all seed=1")
        self.assertEqual(qs, [(l, r) for l in range(1, n + 1) for r in range(l, n + 1)])
        _, qs = parsed("small n=1000 q=500 queries=short len=4 seed=1")
        self.assertTrue(all(1 <= r - l + 1 <= 4 for l, r in qs))
        _, qs = parsed("small n=1000 q=500 queries=long seed=1")
        self.assertTrue(all(r - l + 1 >= 500 for l, r in qs))
        _, qs = parsed("small n=1000 q=2000 seed=1")
        self.assertIn((1, 1000), qs)
        self.assertTrue(any(r - l < 16 for l, r in qs) and any(r - l > 500 for l, r in qs))

    def test_values_do_not_depend_on_the_queries(self):
        a1, _ = parsed("divisors n=500 q=10 seed=4")
        a2, _ = parsed("divisors n=500 q=999 queries=short seed=4")
        self.assertEqual(a1, a2)
        self.assertNotEqual(a1, parsed("divisors n=500 q=10 seed=5")[0])

    def test_bad_options_are_refused(self):
        for args, message in [
            (["gen", "zigzag"], 'unknown family "zigzag"'),
            (["gen", "small", "n=0"], "n must lie in 1..200000"),
            (["gen", "small", "n=200001"], "n must lie in 1..200000"),
            (["gen", "small", "q=200001"], "q must be at most 200000"),
            (["gen", "small", "vmax=6000011"], "1 <= vmin <= vmax <= 6000010"),
            (["gen", "small", "vmin=9", "vmax=3"], "1 <= vmin <= vmax <= 6000010"),
            (["gen", "small", "n=632", "queries=all"], "n <= 631"),
            (["gen", "small", "queries=zigzag"], "queries must be"),
            (["gen", "small", "colour=3"], 'unknown option "colour"'),
            (["gen", "small", "n=ten"], "n must be a non-negative integer"),
            (["gen", "pow2", "vmin=5", "vmax=7"], "no power of two"),
        ]:
            with self.subTest(" ".join(args)):
                p = tool(*args)
                self.assertEqual(p.returncode, 2)
                self.assertEqual(p.stdout, b"")
                self.assertIn(message, p.stderr.decode())


if __name__ == "__main__":
    unittest.main()
