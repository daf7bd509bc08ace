"""A bundle compiled alone, as a judge compiles it, behaves as the built
program: its program's case files pass against it, and on generated
instances (small ones with every range, a maximal one) its output and exit
status are the built program's, byte for byte. Both run under an 8 MiB
stack and without the build's link options.

    bundle_cases.py PROGRAM BUNDLE BUILT CASE_RUNNER 'FLAGS'

The validator's bundle is held to gcdsum_tool validate --strict instead:
the same verdict (42 / 43 for 0 / 2) and the same message on every row of
a table of valid and broken instances. The build's bundle must be what
the sources give now."""

import os
import resource
import shlex
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
BIN = os.environ.get("GCDSUM_BIN_DIR", os.path.join(ROOT, "build", "bin"))
sys.path.insert(0, os.path.join(ROOT, "tools"))

from wb import bundle, programs  # noqa: E402

STACK = 8 << 20

PROGRAM = BUNDLE = BUILT = CASE_RUNNER = FLAGS = ""

# (what, instance): the validator's table; the expected verdict and message
# are gcdsum_tool validate --strict's.
VALIDATOR_ROWS = [
    ("a shipped example", b"5 5\n8 12 8 12 8\n1 5\n2 2\n1 2\n2 4\n3 5\n"),
    ("q = 0", b"2 0\n4 4\n"),
    ("the largest value", b"1 1\n6000010\n1 1\n"),
    ("empty", b""),
    ("n = 0", b"0 0\n\n"),
    ("n above the limit", b"200001 0\n"),
    ("value 0", b"3 1\n1 0 2\n1 1\n"),
    ("value above the limit", b"3 1\n1 2 6000011\n1 1\n"),
    ("not a number", b"3 1\n1 2x 3\n1 1\n"),
    ("l > r", b"3 1\n1 2 3\n3 2\n"),
    ("right end past n", b"3 1\n1 2 3\n1 4\n"),
    ("values cut short", b"3 1\n1 2"),
    ("data after the last query", b"3 1\n1 2 3\n1 3\n7\n"),
    ("no final line feed", b"1 1\n5\n1 1"),
    ("two blanks", b"1 1\n5\n1  1\n"),
    ("carriage returns", b"1 1\r\n5\r\n1 1\r\n"),
    ("a leading zero", b"1 1\n05\n1 1\n"),
    ("a plus sign", b"1 1\n+5\n1 1\n"),
    ("a tab", b"1 1\n5\n1\t1\n"),
    ("one line of values too many", b"2 1\n1\n2\n1 2\n"),
    ("an empty line at the end", b"1 1\n5\n1 1\n\n"),
    ("binary bytes", bytes(range(256))),
]


def small_stack() -> None:
    resource.setrlimit(resource.RLIMIT_STACK, (STACK, resource.getrlimit(resource.RLIMIT_STACK)[1]))


def run(argv: list[str], data: bytes) -> subprocess.CompletedProcess:
    return subprocess.run(argv, input=data, capture_output=True, preexec_fn=small_stack, timeout=300)


def case_files(name: str) -> list[str]:
    kind = {p.name: p.kind for p in programs.table()}[name]
    files = [os.path.join(ROOT, "tests", name, "cases.txt"),
             os.path.join(ROOT, "tests", "robustness", f"cases-{name}.txt")]
    if kind != "side":
        files.append(os.path.join(ROOT, "tests", "support", "bad_input.txt"))
    if kind == "exact":
        files.append(os.path.join(ROOT, "tests", "task", "contract.txt"))
    return [f for f in files if os.path.isfile(f)]


class Bundle(unittest.TestCase):
    work = ""
    binary = ""

    @classmethod
    def setUpClass(cls) -> None:
        cls.work = tempfile.mkdtemp(prefix="bundle.")
        # a class cleanup runs even when the set-up below fails, unlike tearDownClass
        cls.addClassCleanup(shutil.rmtree, cls.work, ignore_errors=True)
        shutil.copy(BUNDLE, os.path.join(cls.work, f"{PROGRAM}.cpp"))
        # Named as the program: the case runner reads its row by that name.
        cmd = ["g++", *shlex.split(FLAGS), "-o", PROGRAM, f"{PROGRAM}.cpp"]
        p = subprocess.run(cmd, cwd=cls.work, capture_output=True, text=True)
        if p.returncode != 0:
            raise AssertionError(f"{' '.join(cmd)} failed:\n{p.stderr[-3000:]}")
        cls.binary = os.path.join(cls.work, PROGRAM)

    def test_made_from_the_sources_as_they_are(self) -> None:
        with open(BUNDLE) as f:
            self.assertTrue(f.read() == bundle.text(bundle.bundle_program(PROGRAM)),
                            f"{BUNDLE} is not what the sources give now: the build's depfile missed a change")

    def test_cases(self) -> None:
        if PROGRAM == "gcdsum_validator":
            self.skipTest("the validator has no case files: its table is below")
        p = subprocess.run([CASE_RUNNER, self.binary, *case_files(PROGRAM)],
                           capture_output=True, text=True, preexec_fn=small_stack, timeout=600)
        self.assertEqual(p.returncode, 0, p.stdout[-4000:] + p.stderr[-2000:])

    def test_same_bytes_as_built(self) -> None:
        kind = {p.name: p.kind for p in programs.table()}.get(PROGRAM)
        if kind not in ("exact", "restricted"):
            self.skipTest("generated instances are of the range gcd-sum task")
        n_max, q_max, _ = programs.contract()
        for recipe in ("small n=9 queries=all seed=7", "pow2 n=300 q=3000 seed=8", "mesa n=5000 q=5000",
                       f"divisors n={n_max} q={q_max} seed=9"):
            data = subprocess.run([os.path.join(BIN, "gcdsum_tool"), "gen", *recipe.split()],
                                  capture_output=True, check=True).stdout
            want, got = run([BUILT], data), run([self.binary], data)
            with self.subTest(recipe=recipe):
                self.assertEqual((got.returncode, got.stderr), (want.returncode, want.stderr))
                self.assertTrue(got.stdout == want.stdout, "the outputs differ")

    def test_validator_table(self) -> None:
        if PROGRAM != "gcdsum_validator":
            self.skipTest("only the validator")
        tool = os.path.join(BIN, "gcdsum_tool")
        for what, data in VALIDATOR_ROWS:
            want, got = run([tool, "validate", "--strict"], data), run([self.binary], data)
            with self.subTest(what):
                self.assertIn(want.returncode, (0, 2))
                self.assertEqual(got.returncode, 42 if want.returncode == 0 else 43)
                self.assertEqual(got.stderr, want.stderr)
                if want.returncode:
                    self.assertEqual(len(got.stderr.splitlines()), 1, got.stderr)


if __name__ == "__main__":
    PROGRAM, BUNDLE, BUILT, CASE_RUNNER, FLAGS = sys.argv[1:6]
    del sys.argv[1:6]
    unittest.main()
