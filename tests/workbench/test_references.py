"""Where the expected answers come from: two references that disagree are a
failure of the package, settled query by query from the definition and not
by vote, also for the solver that is itself a reference; given answer files
are judged against and checked; gen writes test sets with answers."""

import json
import os
import stat
import tempfile
import unittest

from wbtest import BIN, HERE, ROOT, workbench

FAST = os.path.join(HERE, "solutions", "fast.cpp")
LARGE = "small n=3000 q=300 seed=2"  # above brute_sol's n


def run_json(*args, bin_dir=None):
    with tempfile.TemporaryDirectory() as d:
        path = os.path.join(d, "run.json")
        extra = ["--bin", bin_dir] if bin_dir else []
        p = workbench(*extra, "run", "--json", path, *args)
        if not os.path.exists(path):
            raise AssertionError(p.stdout + p.stderr)
        with open(path) as f:
            return p, json.load(f)


def cells(doc):
    return {(c["program"], c["test"]): c for c in doc["cells"]}


def fake_bin(folder, leave_out=(), off_by_one=None):
    """folder: the build's programs, without leave_out, and off_by_one (a
    program name) one off on its third answer."""
    for name in os.listdir(BIN):
        if name not in leave_out and name != off_by_one:
            os.symlink(os.path.join(BIN, name), os.path.join(folder, name))
    if off_by_one:
        path = os.path.join(folder, off_by_one)
        with open(path, "w") as f:
            f.write(f"#!/bin/sh\n{os.path.join(BIN, off_by_one)} | awk 'NR == 3 {{ $1 = $1 + 1 }} 1'\n")
        os.chmod(path, stat.S_IRWXU)


class References(unittest.TestCase):
    def test_disagreeing_references_are_a_package_failure(self):
        with tempfile.TemporaryDirectory() as fake:
            fake_bin(fake, off_by_one="gcdsum_segtree")
            p, doc = run_json("--programs", "gcdsum_segtree,gcdsum_stress", "--solution", FAST, LARGE, bin_dir=fake)
        self.assertEqual(p.returncode, 1, p.stdout)
        failure = ("package failure: the references gcdsum_fenwick and gcdsum_segtree disagree on 1 queries of T1; "
                   "first: query 3 (1, 3000): gcdsum_fenwick 31546, gcdsum_segtree 31547, direct 31546; "
                   "wrong by the direct computation: gcdsum_segtree on 1")
        self.assertEqual(doc["package_failures"], [failure])
        self.assertIn("failures: " + failure + " ", " ".join(p.stdout.split()))  # as wrapped for a reader
        claim = next(c for c in doc["claims"] if c["claim"] == "references")
        self.assertFalse(claim["holds"])
        c = cells(doc)
        # The stand-in is a reference and also judged: against the settled answer, not against itself.
        self.assertEqual(c[("gcdsum_segtree", "T1")]["verdict"], "WA")
        self.assertEqual(c[("gcdsum_segtree", "T1")]["detail"], "query 3 (1, 3000): expected 31546, got 31547")
        self.assertEqual(c[("gcdsum_stress", "T1")]["verdict"], "OK")
        self.assertEqual(c[("fast", "T1")]["verdict"], "OK")
        self.assertEqual(doc["tests"][0]["expected"],
                         "gcdsum_fenwick and gcdsum_segtree, 1 disputed queries settled directly")

    def test_a_reference_not_built_is_stood_in_for(self):
        with tempfile.TemporaryDirectory() as fake:
            fake_bin(fake, leave_out=["gcdsum_fenwick"])
            p, doc = run_json("--solution", FAST, LARGE, bin_dir=fake)
        self.assertEqual(p.returncode, 0, p.stdout)
        self.assertEqual(doc["tests"][0]["expected"], "gcdsum_segtree and gcdsum_stress, agreeing")

    def test_disputes_too_long_to_settle_leave_cells_unknown(self):
        from wb import execute, pipeline, reference, solutions, tests
        with tempfile.TemporaryDirectory() as fake, tempfile.TemporaryDirectory() as work:
            fake_bin(fake, off_by_one="gcdsum_segtree")
            tool = tests.Tool(fake)
            execute.use_launcher(fake)
            (t,) = tests.resolve([LARGE], tool, work)
            t.id = "T1"
            runner = pipeline.Runner(2)
            budget, reference.DIRECT_BUDGET = reference.DIRECT_BUDGET, 0
            try:
                exp = reference.trusted(t, tool, reference.references(fake), runner)
            finally:
                reference.DIRECT_BUDGET = budget
            self.assertEqual(exp.unknown, 1)
            self.assertIn("1 disputed queries too long to settle directly", exp.failures[0])
            stress = solutions.build(os.path.join(fake, "gcdsum_stress"))
            cell = pipeline.run_cell(stress, t, execute.Limits(), exp, tool, runner)
        # Right on every other query, and neither reference's word taken for the third.
        self.assertEqual((cell.verdict, cell.detail), ("?", "right where known; 1 answers could not be settled"))

    def test_given_answer_files(self):
        with tempfile.TemporaryDirectory() as d:
            with open(os.path.join(ROOT, "examples", "small.txt")) as f:
                small = f.read()
            for name, text in (("01.in", small), ("01.ans", "192\n144\n144\n144\n144\n"),
                               ("02.in", small), ("02.out", "190 144 144 144 144\n")):  # the first is wrong
                with open(os.path.join(d, name), "w") as f:
                    f.write(text)
            p, doc = run_json("--solution", FAST, d)
        self.assertEqual([t["name"].rsplit("/", 1)[-1] for t in doc["tests"]], ["01.in", "02.in"])
        self.assertEqual([t["expected"].rsplit("/", 1)[-1] for t in doc["tests"]],
                         ["01.ans", "02.out is wrong)"])
        self.assertTrue(doc["tests"][1]["expected"].startswith("brute_sol (the given "), doc["tests"][1])
        c = cells(doc)
        # a right solution is right on both: the wrong file is the test's fault, and fails the run
        self.assertEqual([c[("fast", "T1")]["verdict"], c[("fast", "T2")]["verdict"]], ["OK", "OK"])
        self.assertEqual(len(doc["package_failures"]), 1)
        self.assertRegex(doc["package_failures"][0], r"^bad test: the given answer file .*02.out of T2 contradicts "
                                                     r"brute_sol on 1 query; first: query 1 \(1, 5\): given 190, "
                                                     r"reference 192; judged against brute_sol$")
        self.assertEqual(p.returncode, 1)
        self.assertIn("verdict: FAIL", p.stdout)

    def test_gen_writes_a_test_set_with_answers(self):
        with tempfile.TemporaryDirectory() as d:
            out = os.path.join(d, "set") + os.sep
            p = workbench("gen", "small n=5 q=4 seed=1", LARGE, "-o", out)
            self.assertEqual(p.returncode, 0, p.stderr)
            self.assertEqual(sorted(os.listdir(out)), ["01.ans", "01.in", "02.ans", "02.in", "recipes.txt"])
            with open(os.path.join(out, "recipes.txt")) as f:
                self.assertEqual(f.read().splitlines()[1:], ["01.in small n=5 q=4 seed=1", f"02.in {LARGE}"])
            with open(os.path.join(out, "01.ans")) as f:
                self.assertEqual(len(f.read().split()), 4)
            p, doc = run_json("--programs", "gcdsum_fenwick", out)
            self.assertEqual(p.returncode, 0, p.stdout)
            self.assertEqual([t["expected"].rsplit("/", 1)[-1] for t in doc["tests"]], ["01.ans", "02.ans"])
            self.assertIn(f"({LARGE})", p.stdout)
            self.assertEqual(workbench("gen", "small n=5", "-o", out).returncode, 2)  # not empty any more
            p = workbench("gen", "small n=5", "small n=6", "-o", os.path.join(d, "two.txt"))
            self.assertEqual(p.returncode, 2)
            self.assertEqual(p.stderr, "workbench: 2 instances cannot go into one file: give a folder, -o DIR/ "
                                       "(numbered NN.in with NN.ans)\n")
            self.assertFalse(os.path.exists(os.path.join(d, "two.txt")))
            p = workbench("run", os.path.join(out, "01.ans"))
            self.assertEqual(p.returncode, 2)
            self.assertIn("is an answer file, not an instance", p.stderr)


if __name__ == "__main__":
    unittest.main()
