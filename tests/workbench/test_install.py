"""cmake --install into a fresh prefix: the installed gcdsum-workbench, run
by its name from a folder outside the checkout, finds its helpers and data,
checks solutions in three languages, and the commands it prints run as
printed from that folder."""

import os
import shlex
import shutil
import subprocess
import tempfile
import unittest

from wbtest import BIN, HERE

SOL = os.path.join(HERE, "solutions")
BUILD = os.environ.get("GCDSUM_BUILD_DIR", os.path.dirname(BIN))
CMAKE = os.environ.get("GCDSUM_CMAKE", "cmake")
BUDGET = ["--time", "2", "--runs", "1", "-j", "4", "--seed", "3"]


class Installed(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.prefix = tempfile.mkdtemp(prefix="gcdsum-prefix.")
        p = subprocess.run([CMAKE, "--install", BUILD, "--prefix", cls.prefix], capture_output=True, text=True)
        if p.returncode != 0:
            raise AssertionError(p.stdout + p.stderr)
        cls.user = tempfile.mkdtemp(prefix="gcdsum-user.")
        cls.env = dict(os.environ, PATH=os.path.join(cls.prefix, "bin") + os.pathsep + os.environ["PATH"],
                       XDG_CACHE_HOME=os.path.join(cls.user, ".cache"))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.prefix, ignore_errors=True)
        shutil.rmtree(cls.user, ignore_errors=True)

    def sh(self, words):
        return subprocess.run(words, capture_output=True, text=True, cwd=self.user, env=self.env, timeout=600)

    def check(self, stand_in, mine):
        shutil.copy(os.path.join(SOL, stand_in), os.path.join(self.user, mine))
        return self.sh(["gcdsum-workbench", "check", mine, *BUDGET])

    def test_the_layout(self):
        bin_dir = os.path.join(self.prefix, "bin")
        for name in ("gcdsum-workbench", "gcdsum_tool", "gcdsum_launch", "gcdsum_stress", "gcdsum_fenwick",
                     "cyclewalk", "sumdiff"):
            self.assertTrue(os.access(os.path.join(bin_dir, name), os.X_OK), name)
        p = self.sh(["gcdsum-workbench", "run", "--programs", "gcdsum_fenwick,gcdsum_runs"])
        self.assertEqual(p.returncode, 0, p.stdout + p.stderr)
        self.assertIn("examples/small.txt", p.stdout)  # the shipped examples, from the installed data

    def test_check_and_its_commands_from_the_users_folder(self):
        p = self.check("fast.cpp", "mine.cpp")
        self.assertEqual(p.returncode, 0, p.stdout + p.stderr)
        self.assertIn("verdict: accepted", p.stdout)
        for stand_in, mine in (("left_end.java", "mine.java"), ("short_range.rs", "mine.rs")):
            if not shutil.which({".java": "javac", ".rs": "rustc"}[os.path.splitext(mine)[1]]):
                continue
            with self.subTest(mine):
                p = self.check(stand_in, mine)
                self.assertEqual(p.returncode, 1, p.stdout + p.stderr)
                self.assertIn("verdict: wrong answer", p.stdout)
                commands = [x.split(": ", 1)[1] for x in p.stdout.splitlines()
                            if x.startswith(("  replay: ", "  replay the stress round: "))]
                self.assertEqual(len(commands), 2, p.stdout)
                for line in commands:
                    words = shlex.split(line)
                    self.assertEqual(words[0], "gcdsum-workbench")  # the installed name, found on PATH
                    self.assertIn(mine, words)  # the user's file, as named here
                    again = self.sh(words)
                    self.assertEqual(again.returncode, 1, line + "\n" + again.stdout + again.stderr)
                    self.assertRegex(again.stdout, r"WA: |fails: mine \(wrong\)")


if __name__ == "__main__":
    unittest.main()
