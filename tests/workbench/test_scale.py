"""scale: a quadratic stand-in's series ends at the first point past the
limit (measured or killed) and its fit says it does not fit; gcdsum_fenwick
is added for comparison, runs to the end (n = 200000) and fits; a solution
with wrong answers is flagged, not timed, and never told it fits. A slope
needs three points clear of the start-up time, and is never negative."""

import json
import os
import tempfile
import unittest

from wbtest import BIN, HERE, workbench
from wb import scale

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


class Sub:
    def __init__(self, name):
        self.name, self.kind = name, "outside"


def series(times_ms, floor_ms=1.0, problem_at=None):
    ser = scale.Series(Sub("mine"), "uniform")
    ser.floor = floor_ms / 1000
    for k, t in enumerate(times_ms):
        p = scale.Point(1000 * 2 ** k)
        p.walls = [t / 1000]
        if k == problem_at:
            p.problem = "WA: query 1 differs from gcdsum_fenwick"
        ser.points.append(p)
    return ser


class Fit(unittest.TestCase):
    def test_when_there_is_a_slope(self):
        cases = [  # times (ms) at n = 1000, 2000, ...; the slope, or the reason there is none
            ([10, 40], "fewer than 3 measured points"),
            ([1.1, 1.3, 1.2, 1.6, 1.9], scale.TOO_FAST),  # all within twice the start-up time
            ([1.0, 1.2, 8, 32], scale.TOO_FAST),  # two points clear of it
            ([30, 20, 12, 8, 5], "times fall as n grows"),
            ([4, 16, 64, 256], 2.0),
        ]
        for times, want in cases:
            with self.subTest(times):
                ser = series(times)
                if isinstance(want, float):
                    self.assertAlmostEqual(ser.fit()[0], want, places=6)
                    self.assertIsNone(ser.why_not())
                else:
                    self.assertIsNone(ser.fit())
                    self.assertIn(want, ser.why_not())

    def test_a_wrong_answer_is_never_told_it_fits(self):
        ser = series([4, 16, 64, 256, 1024], problem_at=5 - 1)
        ser.points[-1].walls = []
        text = "\n".join(scale.report({("mine", "uniform"): ser}, [ser.subject], ["uniform"],
                                       [p.n for p in ser.points], 1, 10.0, 16000))
        self.assertIn("mine: not judged on time: WA", text)
        self.assertNotIn("fits", text.split("time limit")[1])


if __name__ == "__main__":
    unittest.main()
