"""tools/workbench package, end to end: the folder follows the format's
rules; the exported validator accepts every data file and refuses broken
ones; every accepted submission compiled alone matches the answers on every
data file, every wrong_answer one fails a secret test, the slow one runs past
the derived limit; a user's solution lands in its verdict's folder; a
submission that does not get its folder's verdict fails the command; and
mistakes on the command line leave nothing behind."""

import os
import re
import resource
import shutil
import subprocess
import sys
import tempfile
import unittest
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tests", "workbench"))

from wbtest import tool, workbench  # noqa: E402

STAND_INS = os.path.join(ROOT, "tests", "workbench", "solutions")
FILE_NAME = re.compile(r"^[a-zA-Z0-9][a-zA-Z0-9_.-]*[a-zA-Z0-9]$")
TESTS = ["small n=7 queries=all seed=1", "equal_runs n=30 queries=all seed=2", "uniform n=200000 q=200000 seed=3"]
EXACT = ["gcdsum_stress", "gcdsum_lists", "gcdsum_fenwick", "gcdsum_sieve", "gcdsum_segtree", "gcdsum_implicit"]
RESTRICTED = ["gcdsum_qsub", "gcdsum_sieve_alt", "gcdsum_runs"]

# Changes to a valid data file that the validator must refuse.
BROKEN = [
    ("a blank added", lambda t: t.replace(b" ", b"  ", 1)),
    ("a line feed doubled", lambda t: t.replace(b"\n", b"\n\n", 1)),
    ("a leading zero", lambda t: t.replace(b"\n", b"\n0", 1)),
    ("junk at the end", lambda t: t + b"x7!"),
    ("the last line cut", lambda t: t[:t.rstrip(b"\n").rfind(b"\n") + 1]),
    ("no final line feed", lambda t: t[:-1]),
    ("carriage returns", lambda t: t.replace(b"\n", b"\r\n")),
    ("q one too large", lambda t: re.sub(rb"^(\d+) (\d+)", lambda m: m.group(1) + b" " + str(int(m.group(2)) + 1).encode(), t)),
]


def compile_alone(source: str, work: str) -> str:
    folder = tempfile.mkdtemp(dir=work)
    shutil.copy(source, folder)
    subprocess.run(["g++", "-O2", "-std=gnu++23", "-static", "-o", "prog", os.path.basename(source)], cwd=folder,
                   check=True, capture_output=True)
    return os.path.join(folder, "prog")


def run(binary: str, path: str) -> subprocess.CompletedProcess:
    with open(path, "rb") as f:
        return subprocess.run([binary], stdin=f, capture_output=True, timeout=120)


class Exported(unittest.TestCase):
    work = ""
    pkg = ""
    result: subprocess.CompletedProcess

    @classmethod
    def setUpClass(cls) -> None:
        cls.work = tempfile.mkdtemp(prefix="package.")
        cls.pkg = os.path.join(cls.work, "gcdsum")
        cls.result = workbench("package", cls.pkg, "--tests", *TESTS, "--solution",
                               f"mine={os.path.join(STAND_INS, 'skip_last.cpp')}", "--expect", "mine=WA",
                               "--solution", os.path.join(STAND_INS, "crash.cpp"), "--expect", "crash=RE",
                               timeout=900)

    @classmethod
    def tearDownClass(cls) -> None:
        shutil.rmtree(cls.work, ignore_errors=True)

    def files(self, under: str) -> list[str]:
        top = os.path.join(self.pkg, under)
        return sorted(os.path.relpath(os.path.join(d, f), top) for d, _, fs in os.walk(top) for f in fs)

    def data(self) -> list[str]:
        return [os.path.join(self.pkg, "data", f) for f in self.files("data") if f.endswith(".in")]

    def test_command_succeeds_and_derives_the_time_limit(self) -> None:
        out = self.result.stdout
        self.assertEqual(self.result.returncode, 0, out + self.result.stderr)
        self.assertIn("verdict: every submission gets its folder's verdict", out)
        m = re.search(r"time limit: (\d+) s \(slowest accepted run ([0-9.]+) s, .* × 5 = ", out)
        self.assertIsNotNone(m, out)
        assert m is not None
        self.assertEqual(int(m.group(1)), max(1, int(0.5 + float(m.group(2)) * 5)))
        self.assertRegex(out, r"submissions/wrong_answer/mine\.cpp +WA on ")
        self.assertRegex(out, r"submissions/run_time_error/crash\.cpp +RTE on ")

    def test_layout_and_names(self) -> None:
        self.assertEqual(sorted(os.listdir(self.pkg)),
                         ["data", "input_validators", "problem.yaml", "problem_statement", "submissions"])
        self.assertEqual(self.files("submissions"), sorted(
            [f"accepted/{p}.cpp" for p in EXACT] + [f"wrong_answer/{p}.cpp" for p in RESTRICTED]
            + ["wrong_answer/mine.cpp", "run_time_error/crash.cpp", "time_limit_exceeded/slow_exact.cpp"]))
        self.assertEqual(self.files("input_validators"), ["gcdsum_validator.cpp"])
        self.assertEqual(self.files("problem_statement"), ["problem.en.tex"])
        data = self.files("data")
        self.assertEqual(sorted({f.split("/")[0] for f in data}), ["sample", "secret"])
        self.assertEqual(len([f for f in data if f.startswith("secret/")]), 2 * len(TESTS))
        for f in data:
            stem, ext = os.path.splitext(f)
            self.assertRegex(os.path.basename(stem), FILE_NAME)
            self.assertIn(ext, (".in", ".ans"))
            self.assertIn(stem + (".ans" if ext == ".in" else ".in"), data)
        for d, _, fs in os.walk(self.pkg):
            for f in fs:
                with open(os.path.join(d, f), "rb") as h:
                    text = h.read()
                self.assertTrue(text.endswith(b"\n") and b"\r" not in text, os.path.join(d, f))
        for e in sorted(os.listdir(os.path.join(ROOT, "examples"))):
            with open(os.path.join(ROOT, "examples", e), "rb") as a, \
                    open(os.path.join(self.pkg, "data", "sample", os.path.splitext(e)[0] + ".in"), "rb") as b:
                self.assertEqual(a.read(), b.read(), e)

    def test_problem_yaml_and_statement(self) -> None:
        with open(os.path.join(self.pkg, "problem.yaml")) as f:
            text = f.read()
        self.assertNotIn("problem_format_version", text)
        self.assertRegex(text, r"(?m)^license: (cc by-sa|cc by|cc0|public domain|educational|permission)$")
        self.assertRegex(text, r"(?m)^(source|author): '.+'$")
        self.assertRegex(text, r"(?m)^validation: default$")
        for key in ("time_multiplier", "time_safety_margin", "memory", "output"):
            self.assertRegex(text, rf"(?m)^  {key}: [0-9.]+$")
        with open(os.path.join(self.pkg, "problem_statement", "problem.en.tex")) as f:
            tex = f.read()
        self.assertIn(r"\problemname{", tex)
        for number in ("200000", "6000010", "7200024000020000000"):
            self.assertIn(number, tex)
        self.assertNotIn("@", tex)

    def test_answers_are_the_reference_answers(self) -> None:
        for path in self.data():
            if os.path.getsize(path) > 100_000:
                continue  # brute_sol's size; the large ones are checked against the bundles below
            with self.subTest(os.path.basename(path)):
                with open(path, "rb") as f:
                    want = tool("answer", stdin=f.read()).stdout
                with open(path[:-3] + ".ans", "rb") as f:
                    self.assertEqual(f.read(), want)

    def test_validator_accepts_the_data_and_refuses_broken_files(self) -> None:
        validator = compile_alone(os.path.join(self.pkg, "input_validators", "gcdsum_validator.cpp"), self.work)
        for path in self.data():
            r = run(validator, path)
            self.assertEqual((r.returncode, r.stderr), (42, b""), path)
        with open(os.path.join(self.pkg, "data", "secret", "01-small-n7.in"), "rb") as f:
            good = f.read()
        for what, change in BROKEN:
            with self.subTest(what):
                bad = change(good)
                self.assertNotEqual(bad, good)
                r = subprocess.run([validator], input=bad, capture_output=True)
                self.assertEqual(r.returncode, 43)
                self.assertRegex(r.stderr.decode(), r"^validate: (bad input|not canonical): .+\n$")

    def test_each_submission_alone_gets_its_verdict(self) -> None:
        subs = os.path.join(self.pkg, "submissions")
        names = [f"accepted/{p}.cpp" for p in EXACT] + [f"wrong_answer/{p}.cpp" for p in RESTRICTED]
        with ThreadPoolExecutor(max_workers=4) as pool:
            binaries = list(pool.map(lambda n: compile_alone(os.path.join(subs, n), self.work), names))
        ins = self.data()
        for name, binary in zip(names, binaries):
            right = []
            for path in ins:
                with open(path[:-3] + ".ans", "rb") as f:
                    right.append(run(binary, path).stdout.split() == f.read().split())
            with self.subTest(name):
                if name.startswith("accepted/"):
                    self.assertTrue(all(right))
                else:
                    self.assertFalse(all(r for p, r in zip(ins, right) if "/secret/" in p))

    def test_the_slow_one_exceeds_the_limit(self) -> None:
        m = re.search(r"time limit: (\d+) s .* safety margin (\d+) s", self.result.stdout)
        assert m is not None, self.result.stdout
        margin = int(m.group(2))
        slow = compile_alone(os.path.join(self.pkg, "submissions", "time_limit_exceeded", "slow_exact.cpp"), self.work)
        big = max(self.data(), key=os.path.getsize)

        def cpu_limit() -> None:
            resource.setrlimit(resource.RLIMIT_CPU, (margin + 1, margin + 1))

        with open(big, "rb") as f:
            before = resource.getrusage(resource.RUSAGE_CHILDREN)
            subprocess.run([slow], stdin=f, capture_output=True, preexec_fn=cpu_limit, timeout=120)
            after = resource.getrusage(resource.RUSAGE_CHILDREN)
        self.assertGreater(after.ru_utime + after.ru_stime - before.ru_utime - before.ru_stime, margin)


class DefaultSet(unittest.TestCase):
    def test_catches_every_stand_in(self) -> None:
        stand_ins = {"fast": "OK", "skip_last": "WA", "overflow32": "WA", "sum32": "WA", "crash": "RE",
                     "crash_long": "RE", "alloc": "RE", "quadratic": "TLE", "cubic": "TLE"}
        args = []
        for name, verdict in stand_ins.items():
            args += ["--solution", os.path.join(STAND_INS, f"{name}.cpp"), "--expect", f"{name}={verdict}"]
        with tempfile.TemporaryDirectory() as work:
            # few runs at a time: alloc takes all the memory it may, each time
            r = workbench("package", os.path.join(work, "full"), "-j", "4", *args, timeout=1800)
            self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
            self.assertRegex(r.stdout, r"4 sample and \d+ secret tests, 19 submissions")
            for name, verdict in stand_ins.items():
                if verdict != "OK":
                    self.assertRegex(r.stdout, rf"/{name}\.cpp +{ {'RE': 'RTE'}.get(verdict, verdict)} on "
                                               r"(data/secret/|.*, and on data/secret/)")


class Installed(unittest.TestCase):
    def test_an_installed_workbench_packages_the_task(self) -> None:
        build = os.environ.get("GCDSUM_BUILD_DIR")
        if not build:
            self.skipTest("GCDSUM_BUILD_DIR names the build tree to install (CTest sets it)")
        with tempfile.TemporaryDirectory() as prefix, tempfile.TemporaryDirectory() as work:
            subprocess.run([os.environ.get("CMAKE", "cmake"), "--install", build, "--prefix", prefix], check=True,
                           capture_output=True)
            wb = os.path.join(prefix, "bin", "gcdsum-workbench")
            r = subprocess.run([wb, "package", "pkg", "--tests", *TESTS], cwd=work, capture_output=True, text=True,
                               timeout=900)
            self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
            self.assertIn("verdict: every submission gets its folder's verdict", r.stdout)
            self.assertTrue(os.path.isfile(os.path.join(work, "pkg", "submissions", "accepted", "gcdsum_lists.cpp")))
            r = subprocess.run([wb, "bundle", "gcdsum_implicit"], cwd=work, capture_output=True, text=True)
            with open(os.path.join(build, "bundles", "gcdsum_implicit.cpp")) as f:
                self.assertTrue(r.stdout == f.read())


class Failing(unittest.TestCase):
    def test_a_submission_off_its_verdict_fails_the_command(self) -> None:
        with tempfile.TemporaryDirectory() as work:
            r = workbench("package", os.path.join(work, "p1"), "--tests", "uniform n=1 q=1",
                          "--solution", f"bad={os.path.join(STAND_INS, 'skip_last.cpp')}",
                          "--solution", f"good={os.path.join(STAND_INS, 'fast.cpp')}", "--expect", "good=WA",
                          timeout=900)
            self.assertEqual(r.returncode, 1, r.stdout + r.stderr)
            fails = [x for x in r.stdout.splitlines() if x.startswith("FAILS: ")]
            wanted = ["submissions/accepted/bad.cpp must be accepted but gets WA",
                      "submissions/wrong_answer/good.cpp must get WA but gets AC",
                      "submissions/time_limit_exceeded/slow_exact.cpp must get TLE but gets AC"]
            wanted += [f"submissions/wrong_answer/{p}.cpp: no secret test gives it WA" for p in RESTRICTED]
            for w in wanted:
                self.assertTrue(any(f.startswith("FAILS: " + w) for f in fails), (w, fails))
            self.assertEqual(len(fails), len(wanted), fails)
            self.assertIn("verdict: FAIL", r.stdout)

    def test_mistakes_leave_nothing_behind(self) -> None:
        skip_last = os.path.join(STAND_INS, "skip_last.cpp")
        rows = [
            ("a short name with capitals", ["Gcd"], "must be lowercase letters and digits only"),
            ("an unknown verdict", ["p", "--solution", f"m={skip_last}", "--expect", "m=MLE"],
             "VERDICT one of OK, WA, TLE, RE"),
            ("an expectation of nobody", ["p", "--expect", "ghost=WA"], "no --solution named 'ghost'"),
            ("a solution that is not there", ["p", "--solution", "m=nowhere.cpp"], "no such file"),
            ("a test that is not there", ["p", "--tests", "nowhere.txt"], "no such file or folder"),
            ("an unknown license", ["p", "--license", "mine"], "--license 'mine': one of"),
        ]
        for what, args, message in rows:
            with self.subTest(what), tempfile.TemporaryDirectory() as work:
                r = workbench("package", os.path.join(work, args[0]), *args[1:])
                self.assertEqual(r.returncode, 2, r.stderr)
                errors = [x for x in r.stderr.splitlines() if not x.startswith("package: ")]
                self.assertEqual(len(errors), 1, r.stderr)
                self.assertIn(message, errors[0])
                self.assertEqual(os.listdir(work), [])
        with tempfile.TemporaryDirectory() as work:
            os.makedirs(os.path.join(work, "full", "x"))
            r = workbench("package", os.path.join(work, "full"))
            self.assertEqual(r.returncode, 2)
            self.assertIn("exists and is not an empty folder", r.stderr)


if __name__ == "__main__":
    unittest.main()
