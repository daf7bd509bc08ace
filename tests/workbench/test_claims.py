"""The run's matrix and the claims verdict: all nine solvers on a small test
set pass; planted faults (a wrong exact solver, a crash, a timeout, memory
over the limit, a missing trailer, a restricted solver off its own number or
never different, a program not built) each get their verdict, fail the
claims, and print a replay command."""

import json
import os
import stat
import tempfile
import unittest

from wbtest import BIN, ROOT, WORKBENCH, workbench

TESTS = [os.path.join(ROOT, "examples", "ones.txt"), os.path.join(ROOT, "examples", "one_two_two.txt"),
         os.path.join(ROOT, "examples", "small.txt"), "small n=6 queries=all seed=3",
         "equal_runs n=2500 q=3000 seed=4"]
SOLVERS = ["gcdsum_stress", "gcdsum_lists", "gcdsum_fenwick", "gcdsum_sieve", "gcdsum_segtree",
           "gcdsum_implicit", "gcdsum_qsub", "gcdsum_sieve_alt", "gcdsum_runs"]


def run_json(*args, bin_dir=None):
    with tempfile.TemporaryDirectory() as d:
        path = os.path.join(d, "run.json")
        extra = ["--bin", bin_dir] if bin_dir else []
        p = workbench(*extra, "run", "--json", path, *args)
        with open(path) as f:
            return p, json.load(f)


def cells(doc):
    return {(c["program"], c["test"]): c for c in doc["cells"]}


class Claims(unittest.TestCase):
    def test_all_nine_pass_on_a_small_set(self):
        p, doc = run_json(*TESTS)
        self.assertEqual(p.returncode, 0, p.stdout + p.stderr)
        self.assertEqual(doc["verdict"], "PASS")
        self.assertIn("verdict: PASS", p.stdout)
        self.assertEqual([x["name"] for x in doc["programs"]], SOLVERS)
        c = cells(doc)
        for name in SOLVERS[:6]:
            for t in doc["tests"]:
                self.assertEqual(c[(name, t["id"])]["verdict"], "OK", (name, t["id"]))
        by = {x.get("program"): x for x in doc["claims"]}
        # ones.txt (T1) catches gcdsum_qsub and gcdsum_runs, one_two_two.txt (T2) gcdsum_sieve_alt.
        self.assertIn("T1", by["gcdsum_qsub"]["caught_by"])
        self.assertIn("T2", by["gcdsum_sieve_alt"]["caught_by"])
        self.assertIn("T1", by["gcdsum_runs"]["caught_by"])
        for name in SOLVERS[6:]:
            self.assertEqual(len(by[name]["model_checked"]), len(TESTS) - 1, name)  # n = 2500 has no model
        # T5 is too large for brute_sol: its answers come from the two references.
        self.assertEqual(doc["tests"][4]["expected"], "gcdsum_fenwick and gcdsum_segtree, agreeing")
        self.assertRegex(p.stdout, r"gcdsum_qsub +DIFF [0-9.]+s\*? [0-9]+M")

    def test_planted_faults_get_their_verdicts(self):
        with tempfile.TemporaryDirectory() as fake:
            def link(name, target):
                os.symlink(os.path.join(BIN, target), os.path.join(fake, name))

            def script(name, body):
                path = os.path.join(fake, name)
                with open(path, "w") as f:
                    f.write("#!/bin/sh\n" + body + "\n")
                os.chmod(path, stat.S_IRWXU)

            link("gcdsum_tool", "gcdsum_tool")
            link("gcdsum_launch", "gcdsum_launch")
            link("gcdsum_stress", "gcdsum_stress")
            link("gcdsum_lists", "gcdsum_runs")          # an exact solver with wrong numbers
            script("gcdsum_fenwick", "kill -SEGV $$")     # a crash
            script("gcdsum_segtree", "exec sleep 5")      # a timeout
            script("gcdsum_implicit", f"exec {os.path.join(BIN, 'gcdsum_stress')}")  # no final extra line feed
            link("gcdsum_qsub", "gcdsum_qsub")
            script("gcdsum_sieve_alt", f"exec {os.path.join(BIN, 'gcdsum_stress')}")  # never differs
            link("gcdsum_runs", "gcdsum_qsub")           # not its own number
            # gcdsum_sieve is not built
            p, doc = run_json("--tl", "1", "--verbose", *TESTS[:4], bin_dir=fake)
        self.assertEqual(p.returncode, 1, p.stdout + p.stderr)
        self.assertEqual(doc["verdict"], "FAIL")
        self.assertEqual(doc["missing"], ["gcdsum_sieve"])
        self.assertIn("note: gcdsum_sieve is not built", p.stderr)
        c = cells(doc)
        self.assertEqual(c[("gcdsum_lists", "T1")]["verdict"], "WA")
        self.assertEqual(c[("gcdsum_lists", "T1")]["detail"], "query 1 (1, 1): expected 1, got 3")
        self.assertEqual(c[("gcdsum_fenwick", "T1")]["verdict"], "RE")
        self.assertIn("SIGSEGV", c[("gcdsum_fenwick", "T1")]["detail"])
        self.assertEqual(c[("gcdsum_segtree", "T1")]["verdict"], "TLE")
        self.assertEqual(c[("gcdsum_implicit", "T1")]["verdict"], "FMT")
        self.assertIn("final extra '\\n' is missing", c[("gcdsum_implicit", "T1")]["detail"])
        self.assertEqual(c[("gcdsum_runs", "T1")]["verdict"], "WA")
        self.assertTrue(c[("gcdsum_runs", "T1")]["detail"].startswith("not its own number: query 1 (1, 1)"))
        # the exact numbers where the model agrees with the answer, off its own number where not
        self.assertEqual(c[("gcdsum_sieve_alt", "T1")]["verdict"], "OK")
        self.assertEqual(c[("gcdsum_sieve_alt", "T2")]["verdict"], "WA")
        self.assertEqual(c[("gcdsum_qsub", "T1")]["verdict"], "DIFF")
        claims = {x.get("program", x["claim"]): x for x in doc["claims"]}
        self.assertFalse(claims["exact"]["holds"])
        self.assertFalse(claims["gcdsum_sieve_alt"]["holds"])
        self.assertIn("no test in this set catches it", claims["gcdsum_sieve_alt"]["text"])
        self.assertFalse(claims["gcdsum_runs"]["holds"])
        self.assertTrue(claims["gcdsum_qsub"]["holds"])
        self.assertFalse(claims["built"]["holds"])
        # Every failure names its seed and a command that repeats it.
        self.assertIn("gcdsum_lists on T1: WA: query 1 (1, 1): expected 1, got 3\n"
                      f"    seed none (a fixed instance); replay: {WORKBENCH} --bin ", p.stdout)
        self.assertIn(f" run --programs gcdsum_lists {TESTS[0]}\n", p.stdout)
        self.assertIn("gcdsum_fenwick on T4: RE: signal 11 (SIGSEGV)\n    seed 3; replay: ", p.stdout)
        self.assertIn(" run --programs gcdsum_fenwick 'small n=6 queries=all seed=3'\n", p.stdout)
        self.assertIn(" shrink gcdsum_fenwick 'small n=6 queries=all seed=3'\n", p.stdout)

    def test_memory_limit(self):
        with tempfile.TemporaryDirectory() as fake:
            for name in ("gcdsum_tool", "gcdsum_launch"):
                os.symlink(os.path.join(BIN, name), os.path.join(fake, name))
            path = os.path.join(fake, "gcdsum_stress")
            with open(path, "w") as f:
                f.write("#!/usr/bin/env python3\nimport sys\nx = b'x' * (300 << 20)\nprint(len(x))\n")
            os.chmod(path, stat.S_IRWXU)
            p, doc = run_json("--programs", "gcdsum_stress", "--ml", "100", TESTS[0], bin_dir=fake)
        self.assertEqual(p.returncode, 1)
        cell = doc["cells"][0]
        self.assertEqual(cell["verdict"], "MLE", cell)
        self.assertGreaterEqual(cell["peak_mib"], 100)

    def test_tables_for_tools(self):
        with tempfile.TemporaryDirectory() as d:
            md, csv_path = os.path.join(d, "m.md"), os.path.join(d, "m.csv")
            p = workbench("run", "--markdown", md, "--csv", csv_path, "--programs", "gcdsum_stress,gcdsum_runs",
                          TESTS[0])
            self.assertEqual(p.returncode, 0, p.stdout + p.stderr)
            with open(md) as f:
                text = f.read()
            self.assertIn("| program | kind | T1 |", text)
            self.assertRegex(text, r"\| gcdsum_runs \| restricted \| DIFF [0-9.]+s\*? [0-9]+M \|")
            with open(csv_path) as f:
                rows = f.read().splitlines()
            self.assertEqual(rows[0], "program,kind,test,instance,verdict,time_s,peak_mib,first_query,detail,wall_s,"
                                      "runs_beside")
            self.assertTrue(rows[2].startswith("gcdsum_runs,restricted,T1,examples/ones.txt,DIFF,"))

    def test_invalid_test_is_reported_not_run(self):
        with tempfile.NamedTemporaryFile("w", suffix=".txt") as f:
            f.write("3 1\n1 2 3\n2 1\n")
            f.flush()
            p = workbench("run", "--programs", "gcdsum_stress", f.name)
        self.assertEqual(p.returncode, 1)
        self.assertIn("query 1: left end 2 is greater than right end 1 (line 3, column 1)", " ".join(p.stdout.split()))
        self.assertRegex(p.stdout, r"\ngcdsum_stress +INVALID\n")
        self.assertIn("verdict: FAIL", p.stdout)


if __name__ == "__main__":
    unittest.main()
