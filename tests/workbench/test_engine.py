"""gcdsum_engine, the stress workers: it draws exactly the rounds stress.py's
round_recipe names (else a failure found by an engine would replay as
another instance), and its in-process judging gives the verdicts of
shrink.category (ok, wrong, format, crash) on runs made to differ in one
way each."""

import os
import subprocess
import unittest

from wbtest import BIN
from wb import execute, solutions, stress, subjects

ENGINE = os.path.join(BIN, "gcdsum_engine")
FAMILIES, SHAPES = stress.gen_names()


def engine(text):
    p = subprocess.run([ENGINE], input=text, capture_output=True, text=True, timeout=300)
    if p.returncode != 0:
        raise AssertionError(f"gcdsum_engine ended with {p.returncode}: {p.stderr}")
    return p.stdout.splitlines()


def subject(argv, exact_bytes=False, trailer=""):
    s = solutions.Solution("s", argv, "outside", trailer=trailer, exact_bytes=exact_bytes)
    return stress.subject_line(subjects.Subject(s, "s"))


class Engine(unittest.TestCase):
    def test_rounds_are_the_recipes_of_stress_py(self):
        cases = [  # seed, families, shapes, max_n
            (1, FAMILIES, SHAPES, 2000),
            (-17, FAMILIES, SHAPES, 10),
            (987654321, ["equal_runs", "staircase", "mesa"], ["short", "all"], 2000),
            (5, ["small"], ["mixed"], 300),
        ]
        rounds = list(range(1500)) + list(range(1500, 400000, 773))
        for seed, families, shapes, max_n in cases:
            with self.subTest(seed=seed):
                text = stress.campaign_text(seed, families, shapes, max_n, 4000) + "go\n"
                got = engine(text + "recipe " + " ".join(map(str, rounds)) + "\n")
                want = [f"recipe {k} {stress.round_recipe(seed, k, families, shapes, max_n, 4000)}" for k in rounds]
                self.assertEqual(got, want)

    def test_verdicts_of_runs_that_differ_one_way_each(self):
        fenwick, implicit = os.path.join(BIN, "gcdsum_fenwick"), os.path.join(BIN, "gcdsum_implicit")
        sh = ["sh", "-c"]
        cases = [  # argv, exact bytes, trailer, the verdict of a round with q > 0
            ([fenwick], True, "", None),
            ([implicit], True, "\n", None),
            ([implicit], True, "", "format"),  # the extra line feed, where none is due
            ([implicit], False, "", None),
            (sh + [f"{fenwick} | sed 's/^/+00/'"], False, "", None),  # signs and leading zeros are numbers
            (sh + [f"{fenwick} | sed 's/^/+00/'"], True, "", "format"),
            (sh + [f"{fenwick} | tr '\\n' ' '"], True, "", "format"),
            (sh + [f"{fenwick} | sed '$d'"], False, "", "wrong"),  # one answer short
            (sh + [f"{fenwick}; echo 0"], False, "", "wrong"),  # one too many
            (sh + [f"{fenwick} | sed 's/^/1/'"], False, "", "wrong"),
            (sh + [f"{fenwick} | sed '1s/^/1{'0' * 5000}/'"], False, "", "wrong"),  # any length, no overflow
            (sh + [f"{fenwick} | sed '1s/$/x/'"], False, "", "wrong"),
            (sh + [f"{fenwick}; exit 3"], False, "", "crash"),
            (sh + [f"{fenwick}; kill -SEGV $$"], False, "", "crash"),
            (["/nonexistent/solution"], False, "", "crash"),
        ]
        # rounds 5 and 6 of seed 2 have queries; a q = 0 round passes the short one
        plan = stress.campaign_text(2, ["uniform"], ["mixed"], 10, 4000)
        recipes = " ".join(engine(plan + "go\nrecipe 5 6\n"))
        self.assertNotIn("q=0", recipes)
        limits = stress.limits_line(execute.Limits(time_s=2))
        for argv, exact, trailer, want in cases:
            with self.subTest(argv=argv[-1][:60], exact=exact, trailer=trailer):
                got = engine(plan + limits + subject(argv, exact, trailer) + "go\nplay 5 6\n")
                self.assertEqual(got[-1].split()[0], "done", got)
                fails = [line for line in got if line.startswith("fail")]
                if want is None:
                    self.assertEqual(fails, [], got)
                    self.assertEqual(got[-1].split()[1], "2")
                else:
                    self.assertEqual(len(fails), 1, got)
                    k, _, verdict = fails[0].split()[1:4]
                    self.assertEqual((k, verdict), ("5", f"0:{want}"))
                    self.assertEqual(got[-1].split()[1], "1", "the round after a failure is skipped")

    def test_a_run_cannot_change_the_input_of_the_next(self):
        # its standard input is open for writing; the next solution of the round must still read the round's instance
        scribble = ["python3", "-c", "import os; os.pwrite(0, b'1 1 9 1 1 ' * 40, 0)"]
        plan = stress.campaign_text(2, ["uniform"], ["mixed"], 10, 4000) + stress.limits_line(execute.Limits())
        got = engine(plan + subject(scribble) + subject([os.path.join(BIN, "gcdsum_fenwick")], True) + "go\nplay 5\n")
        self.assertEqual(got[0].split()[3:], ["0:crash"], got)

    def test_a_round_that_cannot_be_made_is_reported_not_played(self):
        plan = stress.campaign_text(2, ["nosuch"], ["mixed"], 10, 4000) + stress.limits_line(execute.Limits())
        got = engine(plan + subject([os.path.join(BIN, "gcdsum_fenwick")]) + "go\nplay 3 4\n")
        self.assertEqual(len(got), 2, got)
        self.assertRegex(got[0], r'^broken 3 round 3: unknown family "nosuch"')
        self.assertEqual(got[1], "done 1 0")


if __name__ == "__main__":
    unittest.main()
