"""Outside solutions (--solution): the stand-ins in solutions/ each get their
verdict on the tests that catch them, alone and beside package solvers, so
a wrong one is never OK because of what else is selected; expected verdicts
decide the claims; the integer checker and --exact-bytes; .cpp solutions
compiled once, with the compiler's errors shown."""

import os
import tempfile
import unittest

from wbtest import HERE, ROOT, WORKBENCH, run_json, verdicts, workbench

SOL = os.path.join(HERE, "solutions")
# Generous limits for the stand-ins that must finish, so that a loaded
# machine changes no verdict; short ones only where a run never ends or
# takes far longer than any machine needs for the others.
ROOMY = ["--tl", "10", "--wall", "60", "--ml", "64", "--ol", "1"]
SHORT = ["--tl", "0.5", "--wall", "1.5", "--ml", "64", "--ol", "1"]
TESTS = [os.path.join(ROOT, "examples", "single.txt"),   # T1: n 1, one query (1, 1)
         os.path.join(ROOT, "examples", "small.txt"),    # T2: n 5, queries (1, 5) and (2, 2)
         "all_max n=50 q=50 seed=1",                     # T3: products past 32 bits
         "small n=3000 q=300 seed=2",                    # T4: above brute_sol's n: the two references
         "uniform n=200000 q=3 queries=long seed=1"]     # T5: long queries of a maximal array
# stand-in: (its expected verdict, verdict on T1 ... T5; None: not run there)
FINISHING = {
    "skip_last.cpp": ("WA", ["OK", "WA", "WA", "WA", "OK"]),
    "overflow32.cpp": ("WA", ["OK", "OK", "WA", "OK", "WA"]),
    "crash.cpp": ("RE", ["RE"] * 5),
    "flood.cpp": ("OLE", ["OLE", "OLE", "OLE", "OLE", "OK"]),
    "alloc.cpp": ("MLE", ["OK", "MLE", "MLE", "MLE", "MLE"]),
    "fast.cpp": ("OK", ["OK"] * 5),
}
# Under SHORT, on T1 ... T4: the OK cells are instances of at most 50 values;
# the cubic one needs about 10^9 steps on T4.
SLOW = {
    "hang.cpp": ("TLE", ["TLE", "TLE", "OK", "TLE", None]),
    "cubic.cpp": ("TLE", ["OK", "OK", "OK", "TLE", None]),
}
STAND_INS = {**FINISHING, **SLOW}


def solution_args(names):
    out = []
    for f in names:
        out += ["--solution", os.path.join(SOL, f), "--expect", f"{os.path.splitext(f)[0]}={STAND_INS[f][0]}"]
    return out


class StandIns(unittest.TestCase):
    def check(self, doc, names, tests):
        for f in names:
            name = os.path.splitext(f)[0]
            self.assertEqual(verdicts(doc, name), [STAND_INS[f][1][k] for k in tests], name)
            claim = next(c for c in doc["claims"] if c.get("program") == name)
            self.assertTrue(claim["holds"], claim["text"])

    def test_alone(self):
        p, doc = run_json(*ROOMY, *solution_args(FINISHING), *TESTS)
        self.assertEqual([x["name"] for x in doc["programs"]], [os.path.splitext(f)[0] for f in FINISHING])
        self.check(doc, FINISHING, range(5))
        self.assertEqual(p.returncode, 0, p.stdout)
        self.assertEqual(doc["tests"][3]["expected"], "gcdsum_fenwick and gcdsum_segtree, agreeing")
        # Only the package's claims on the package's solvers: none are in this run.
        self.assertFalse([c for c in doc["claims"] if c["claim"] in ("exact", "restricted")])
        cells = {(c["program"], c["test"]): c for c in doc["cells"]}
        self.assertEqual(cells[("skip_last", "T4")]["detail"], "query 3 (1, 3000): expected 31546, got 31531")
        self.assertIn("std::out_of_range", " ".join(cells[("crash", "T4")]["stderr"]))

    def test_slow_ones_alone(self):
        p, doc = run_json(*SHORT, *solution_args(SLOW), *TESTS[:4])
        self.check(doc, SLOW, range(4))
        self.assertEqual(p.returncode, 0, p.stdout)
        cells = {(c["program"], c["test"]): c for c in doc["cells"]}
        # the spinning child counts: the CPU limit of the whole group, or the wall clock when the machine is busy
        self.assertRegex(cells[("hang", "T1")]["detail"],
                         r"^(CPU time over the 0.5s limit \(killed\)|killed at the 1.5s wall-clock limit)")

    def test_beside_package_solvers(self):
        wrong = ["skip_last.cpp", "overflow32.cpp", "crash.cpp", "alloc.cpp"]
        p, doc = run_json(*ROOMY, "--programs", "gcdsum_stress,gcdsum_fenwick,gcdsum_qsub", *solution_args(wrong),
                          *TESTS[1:4])
        self.check(doc, wrong, range(1, 4))
        self.assertEqual(p.returncode, 0, p.stdout)
        exact = next(c for c in doc["claims"] if c["claim"] == "exact")
        self.assertTrue(exact["holds"])
        self.assertEqual(exact["programs"], ["gcdsum_stress", "gcdsum_fenwick"])
        p, doc = run_json(*SHORT, "--programs", "gcdsum_stress", *solution_args(SLOW), *TESTS[1:4])
        self.check(doc, SLOW, range(1, 4))

    def test_a_wrong_solution_fails_its_default_expectation(self):
        p, doc = run_json("--solution", os.path.join(SOL, "skip_last.cpp"), TESTS[3])
        self.assertEqual(p.returncode, 1)
        self.assertEqual(verdicts(doc, "skip_last"), ["WA"])
        self.assertIn("[FAILS] skip_last is OK on every test: not so on T1 (WA)", p.stdout)
        self.assertIn("  skip_last on T1: WA: query 3 (1, 3000)", p.stdout)
        self.assertIn("verdict: FAIL", p.stdout)
        # a command that runs as printed from here: the workbench by its absolute path, the file from here
        where = os.path.relpath(os.path.join(SOL, "skip_last.cpp")) if SOL.startswith(os.getcwd() + os.sep) \
            else os.path.join(SOL, "skip_last.cpp")
        self.assertIn(f"    seed 2; replay: {WORKBENCH} run --solution skip_last={where} "
                      "'small n=3000 q=300 seed=2'\n", p.stdout)

    def test_python_and_command_lines_and_the_checkers(self):
        oneline = os.path.join(SOL, "oneline.py")
        args = ["--solution", os.path.join(SOL, "correct.py"), "--solution", f"oneline={oneline}",
                "--solution", f"short=python3 {oneline} --drop-last", "--expect", "short=WA", *TESTS[:3]]
        p, doc = run_json(*args)
        self.assertEqual(p.returncode, 0, p.stdout + p.stderr)
        self.assertEqual(verdicts(doc, "correct"), ["OK"] * 3)
        self.assertEqual(verdicts(doc, "oneline"), ["OK"] * 3)  # blanks between the numbers are fine
        self.assertEqual(verdicts(doc, "short"), ["WA"] * 3)
        cell = next(c for c in doc["cells"] if c["program"] == "short" and c["test"] == "T2")
        self.assertEqual(cell["detail"], "4 answers for 5 queries (one missing)")
        p, doc = run_json("--exact-bytes", *args)
        self.assertEqual(verdicts(doc, "oneline"), ["OK", "FMT", "FMT"])  # one answer on one line is canonical
        self.assertEqual(verdicts(doc, "correct"), ["OK"] * 3)

    def test_times_alone_are_not_marked(self):
        p = workbench("run", "-j", "1", "--solution", os.path.join(SOL, "fast.cpp"), *TESTS[:2])
        self.assertEqual(p.returncode, 0, p.stdout + p.stderr)
        self.assertRegex(p.stdout, r"\nfast +OK [0-9.]+s [0-9]+M +OK [0-9.]+s [0-9]+M\n")
        self.assertNotIn("measured with other runs beside it", p.stdout)

    def test_cpp_is_compiled_once_and_errors_are_shown(self):
        with tempfile.TemporaryDirectory() as d:
            env_cache = os.path.join(d, "cache")
            src = os.path.join(d, "mine.cpp")
            with open(src, "w") as f:
                f.write("int main() { return undeclared; }\n")
            p = workbench("run", "--solution", src, TESTS[0], env={"XDG_CACHE_HOME": env_cache})
            self.assertEqual(p.returncode, 2)
            self.assertIn("mine.cpp does not compile", p.stderr)
            self.assertRegex(p.stderr, r"mine.cpp:1:21: error: .undeclared. was not declared")
            with open(src, "w") as f, open(os.path.join(SOL, "fast.cpp")) as g:
                f.write(g.read())
            runs = [workbench("run", "--solution", src, TESTS[1], env={"XDG_CACHE_HOME": env_cache})
                    for _ in range(2)]
            self.assertEqual([r.returncode for r in runs], [0, 0], runs[0].stdout + runs[0].stderr)
            self.assertIn("compiling", runs[0].stderr)
            self.assertNotIn("compiling", runs[1].stderr)
            self.assertEqual(len(os.listdir(os.path.join(env_cache, "gcdsum-workbench"))), 1)


if __name__ == "__main__":
    unittest.main()
