"""scale: a quadratic stand-in's series ends at the first point past the
limit (measured or killed) and its fit says it does not fit; gcdsum_fenwick
is added for comparison, runs to the end (n = 200000) and fits; a solution
with wrong answers is flagged, not timed."""

import json
import os
import tempfile
import unittest

from wbtest import BIN, HERE, workbench

SOL = os.path.join(HERE, "solutions")
os.environ.setdefault("XDG_CACHE_HOME", os.path.join(os.path.dirname(BIN), "workbench-cache"))


class Scale(unittest.TestCase):
    def test_series_cut_fit_and_verdicts(self):
        with tempfile.TemporaryDirectory() as d:
            out = os.path.join(d, "scale.json")
            png = os.path.join(d, "scale.png")
            p = workbench("scale", os.path.join(SOL, "quadratic.cpp"), os.path.join(SOL, "overflow32.cpp"),
                          "--families", "uniform", "--n-min", "1000", "--n-max", "200000", "--runs", "3",
                          "--tl", "0.3", "--json", out, "--png", png)
            self.assertEqual(p.returncode, 0, p.stdout + p.stderr)
            with open(out) as f:
                doc = json.load(f)
            if "gnuplot is not installed" not in p.stderr:
                self.assertTrue(os.path.getsize(png) > 0)
        series = {s["solution"]: s for s in doc["series"]}
        self.assertEqual(set(series), {"quadratic", "overflow32", "gcdsum_fenwick"})

        quad = series["quadratic"]
        over = [pt for pt in quad["points"] if pt["over_limit"]]
        self.assertEqual(len(over), 1, p.stdout)
        self.assertEqual(quad["points"][-1], over[0])  # nothing measured past the limit
        self.assertLess(quad["points"][-1]["n"], 200000)
        self.assertIsNotNone(quad["slope"])
        self.assertFalse(quad["fits"])
        self.assertFalse(quad["at_n_max_measured"])

        fen = series["gcdsum_fenwick"]
        self.assertEqual([pt["n"] for pt in fen["points"]],
                         [1000, 2000, 4000, 8000, 16000, 32000, 64000, 128000, 200000], p.stdout)
        self.assertTrue(fen["fits"], p.stdout)
        self.assertTrue(fen["at_n_max_measured"])

        wrong = series["overflow32"]["points"]
        self.assertEqual(len(wrong), 1)
        self.assertTrue(wrong[0]["problem"].startswith("WA"), wrong)
        self.assertIn("quadratic: does not fit", p.stdout)
        self.assertIn("gcdsum_fenwick: fits", p.stdout)


if __name__ == "__main__":
    unittest.main()
