"""Every way a command can end is one line on standard error and its own
status: 2 for a mistake of the user, 3 for a fault of the machine, never a
traceback."""

import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest

from wbtest import BIN, ROOT, TOOL, WORKBENCH, tool

EMPTY = os.path.join(BIN, "no-such-folder")

# (arguments, standard output to, status, words of the one line)
CASES = [
    (["stress", "gcdsum_fenwik"], None, 2, "did you mean gcdsum_fenwick?"),
    (["run", "gcdsum_fenwick", "small n=5", "--tl", "-1"], None, 2, "--tl must be"),
    (["--bin", EMPTY, "gen", "small n=3"], None, 3, f"{EMPTY}/gcdsum_tool is not built"),
    (["gen", "small n=3"], "/dev/full", 3, "No space left on device"),
    (["gen", "small n=3", "-o", "/dev/full"], None, 3, "/dev/full: cannot write: No space left on device"),
    (["run", "--programs", "gcdsum_stress", os.path.join(ROOT, "examples", "small.txt"), "--json", "/dev/full"],
     None, 3, "/dev/full: cannot write: No space left on device"),
    (["gen", "@quick", "-o", "/proc/no-such/set/"], None, 3, "/proc/no-such/set/: cannot write"),
]


class Statuses(unittest.TestCase):
    def test_statuses(self):
        for args, stdout, status, said in CASES:
            with self.subTest(args=args, stdout=stdout):
                out = open(stdout, "w") if stdout else subprocess.DEVNULL
                try:
                    p = subprocess.run([sys.executable, WORKBENCH, "--bin", BIN, *args], stdout=out,
                                       stderr=subprocess.PIPE, text=True, timeout=120)
                finally:
                    if stdout:
                        out.close()
                self.assertEqual(p.returncode, status, p.stderr)
                lines = p.stderr.splitlines()
                self.assertEqual(len(lines), 1, p.stderr)
                self.assertTrue(lines[0].startswith("workbench: "), lines[0])
                self.assertIn(said, lines[0])


class Writes(unittest.TestCase):
    def test_a_disk_that_fills_under_a_run_is_the_machines_fault(self):
        # A small disk of its own for TMPDIR, where the runs' output goes.
        with tempfile.TemporaryDirectory() as d:
            if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=2m", "tmpfs", d], capture_output=True).returncode:
                self.skipTest("no tmpfs can be mounted here")
            try:
                flood = f"flood={sys.executable} -c 'print(\"1\\n\" * (4 << 20))'"
                p = subprocess.run([sys.executable, WORKBENCH, "--bin", BIN, "run", "--solution", flood,
                                    os.path.join(ROOT, "examples", "small.txt")], capture_output=True, text=True,
                                   timeout=120, env=dict(os.environ, TMPDIR=d))
            finally:
                subprocess.run(["umount", d])
            self.assertEqual(p.returncode, 3, p.stdout + p.stderr)
            self.assertRegex(p.stderr, r"^workbench: gcdsum_launch failed: the disk of \S+ is full")
            self.assertEqual(len(p.stderr.splitlines()), 1, p.stderr)

    def test_gcdsum_tool_reports_a_failed_write(self):
        with open(os.path.join(ROOT, "examples", "small.txt"), "rb") as f:
            small = f.read()
        for mode, stdin in ((["gen", "uniform", "n=200000", "q=200000"], b""), (["answer"], small)):
            with self.subTest(mode[0]), open("/dev/full", "wb") as full:
                p = subprocess.run([TOOL, *mode], input=stdin, stdout=full, stderr=subprocess.PIPE)
                self.assertEqual(p.returncode, 4)
                self.assertEqual(p.stderr, b"gcdsum_tool: cannot write standard output: No space left on device\n")

    def test_an_interrupted_set_is_made_anew(self):
        with tempfile.TemporaryDirectory() as d:
            folder = os.path.join(d, "set")
            argv = [sys.executable, WORKBENCH, "--bin", BIN, "gen", "@max", "-o", folder + "/"]
            p = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            while p.poll() is None and not (os.path.isdir(folder) and "01.in" in os.listdir(folder)):
                time.sleep(0.01)
            p.send_signal(signal.SIGTERM)
            _, err = p.communicate(timeout=60)
            self.assertEqual(p.returncode, 128 + signal.SIGTERM, err)
            left = sorted(os.listdir(folder))
            self.assertNotIn("recipes.txt", left)
            for name in left:  # whole files only
                self.assertRegex(name, r"^\d+\.(in|ans)$")
                if name.endswith(".in"):
                    with open(os.path.join(folder, name), "rb") as f:
                        self.assertEqual(tool("validate", stdin=f.read()).returncode, 0, name)
            again = subprocess.run(argv, capture_output=True, text=True, timeout=300)
            self.assertEqual(again.returncode, 0, again.stderr)
            self.assertIn("held an interrupted set; made anew", again.stdout)
            with open(os.path.join(folder, "recipes.txt")) as f:
                ids = [line.split()[0][:-3] for line in f if not line.startswith("#")]
            self.assertEqual(sorted(os.listdir(folder)),
                             sorted([f"{i}.{x}" for i in ids for x in ("in", "ans")] + ["recipes.txt"]))
            refused = subprocess.run(argv, capture_output=True, text=True, timeout=60)
            self.assertEqual((refused.returncode, refused.stderr),
                             (2, f"workbench: {folder}/ is not empty; give a new or empty folder\n"))


if __name__ == "__main__":
    unittest.main()
