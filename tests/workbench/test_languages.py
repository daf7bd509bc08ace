"""The languages table: a right and a wrong stand-in in C, Java, Rust, Go and
JavaScript each get their verdicts (Java's public class found whatever the
file is called); --language runs a .py under PyPy; a user file adds a
language and overrides one; a missing compiler is one line naming Debian's
package; a broken user file is one line."""

import os
import shlex
import shutil
import subprocess
import tempfile
import unittest

from wbtest import BIN, HERE, ROOT, run_json, verdicts, workbench

SOL = os.path.join(HERE, "solutions")
os.environ.setdefault("XDG_CACHE_HOME", os.path.join(os.path.dirname(BIN), "workbench-cache"))
TESTS = [os.path.join(ROOT, "examples", "small.txt"),
         "small n=30 queries=all seed=4",            # equal neighbours, every range
         "all_max n=400 q=20 queries=long seed=1",   # sums past 32 bits
         "uniform n=3000 q=300 seed=2"]              # above brute_sol's n: the two references
# stand-in: (compiler, expected verdict, verdicts on TESTS)
STAND_INS = {
    "fast.c": ("gcc", "OK", ["OK"] * 4),
    "overflow32.c": ("gcc", "WA", ["OK", "OK", "WA", "WA"]),
    "fast.java": ("javac", "OK", ["OK"] * 4),
    "left_end.java": ("javac", "WA", ["WA", "WA", "OK", "WA"]),
    "fast.rs": ("rustc", "OK", ["OK"] * 4),
    "short_range.rs": ("rustc", "WA", ["WA", "WA", "WA", "WA"]),
    "fast.go": ("go", "OK", ["OK"] * 4),
    "overflow32.go": ("go", "WA", ["OK", "OK", "WA", "WA"]),
    "fast.js": ("node", "OK", ["OK"] * 4),
    "latest_start.js": ("node", "WA", ["WA", "OK", "OK", "OK"]),
}
ROOMY = ["--tl", "10", "--wall", "60"]


def language_file(text):
    f = tempfile.NamedTemporaryFile("w", suffix=".toml", delete=False)
    f.write(text)
    f.close()
    return f.name


class Languages(unittest.TestCase):
    def test_stand_ins_in_five_languages(self):
        here = [f for f, (tool, _, _) in STAND_INS.items() if shutil.which(tool)]
        missing = sorted({STAND_INS[f][0] for f in STAND_INS} - {STAND_INS[f][0] for f in here})
        if missing:
            print(f"not installed, so not judged: {', '.join(missing)} (tools/setup.sh --ci installs them)")
        args = []
        for f in here:
            name = f.replace(".", "_")
            args += ["--solution", f"{name}={os.path.join(SOL, f)}", "--expect", f"{name}={STAND_INS[f][1]}"]
        p, doc = run_json(*ROOMY, *args, *TESTS)
        for f in here:
            self.assertEqual(verdicts(doc, f.replace(".", "_")), STAND_INS[f][2], f)
        self.assertEqual(p.returncode, 0, p.stdout + p.stderr)

    @unittest.skipUnless(shutil.which("pypy3"), "pypy3 is not installed")
    def test_language_option_picks_the_interpreter(self):
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "which.py")
            with open(path, "w") as f:  # silent under PyPy, a crash under CPython
                f.write("import platform, sys\nsys.exit(0 if platform.python_implementation() == 'PyPy' else 3)\n")
            _, doc = run_json("--solution", path, TESTS[0])
            self.assertEqual(verdicts(doc, "which"), ["RE"])
            p, doc = run_json("--solution", path, "--language", "pypy3", TESTS[0])
            self.assertEqual(verdicts(doc, "which"), ["WA"])
            # the printed replay keeps the language, so it fails the same way
            replay = next(x for x in p.stdout.splitlines() if "replay: " in x).split("replay: ", 1)[1]
            again = subprocess.run(shlex.split(replay), capture_output=True, text=True, timeout=300)
            self.assertIn("which on T1: WA: ", again.stdout, replay)
        p = workbench("run", "--solution", os.path.join(SOL, "correct.py"), "--language", "pypy", TESTS[0])
        self.assertEqual(p.returncode, 2)
        self.assertIn("unknown language 'pypy'; did you mean 'pypy3'?", p.stderr)

    def test_a_user_file_adds_and_overrides(self):
        with tempfile.TemporaryDirectory() as d:
            source = os.path.join(d, "fast.cc17")
            shutil.copy(os.path.join(SOL, "fast.cpp"), source)
            path = language_file('[cpp17]\nname = "C++17"\nextensions = [".cc17"]\n'
                                 'compile = "g++ -x c++ {flags} -o {binary} {source}"\nflags = "-std=c++17 -O2"\n'
                                 'run = "{binary}"\nversion = "g++ --version"\npackage = "g++"\n'
                                 '[python3]\nrun = "python3 -S {source}"\n')
            env = {"GCDSUM_LANGUAGES": path, "XDG_CACHE_HOME": d}  # a cold cache: the compile line shows
            try:
                p, doc = run_json("--solution", source, TESTS[0], env=env)
                self.assertEqual(verdicts(doc, "fast"), ["OK"], p.stderr)
                self.assertIn("g++ -x c++ -std=c++17 -O2", p.stderr)  # the compile line names the user's command
                listed = workbench("languages", env=env).stdout
                self.assertIn("cpp17: C++17, .cc17: g++", listed)
                self.assertIn("  run:     python3 -S {source}", listed)
            finally:
                os.unlink(path)

    def test_a_missing_compiler_names_its_package(self):
        path = language_file('[go]\ncompile = "no-such-go build -o {binary} {source}"\n')
        try:
            env = {"GCDSUM_LANGUAGES": path}
            p = workbench("run", "--solution", os.path.join(SOL, "fast.go"), TESTS[0], env=env)
            self.assertEqual(p.returncode, 3, p.stderr)
            self.assertEqual(p.stderr, f"workbench: {os.path.join(SOL, 'fast.go')}: Go needs no-such-go, which is "
                                       "not installed (Debian: apt-get install golang-go)\n")
            listed = workbench("languages", env=env).stdout
            self.assertIn("go: Go, .go: not installed (Debian: apt-get install golang-go)", listed)
        finally:
            os.unlink(path)

    def test_a_broken_user_file_is_one_line(self):
        cases = [
            ("[go]\ncompiler = 'go'\n", "[go]: unknown field 'compiler'"),
            ("[ada]\nrun = 'x'\n", "[ada]: a new language needs name, extensions, version, package"),
            ("[go\n", "not TOML"),
            ("[go]\nrun = 3\n", "[go]: run must be a command"),
        ]
        for text, message in cases:
            with self.subTest(text=text):
                path = language_file(text)
                try:
                    p = workbench("languages", env={"GCDSUM_LANGUAGES": path})
                finally:
                    os.unlink(path)
                self.assertEqual((p.returncode, p.stdout), (2, ""))
                self.assertEqual(len(p.stderr.splitlines()), 1, p.stderr)
                self.assertIn(message, p.stderr)


if __name__ == "__main__":
    unittest.main()
