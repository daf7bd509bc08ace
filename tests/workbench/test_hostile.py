"""Solutions that try to get out of their run (tests/workbench/solutions/hostile.py)
get the verdict they earn, in its words, with nothing of them left and the
run over within its wall limit plus a second: through gcdsum_launch alone
and through the workbench, in the best containment this machine allows,
without a cgroup, and in the process-group fallback."""

import json
import os
import pty
import subprocess
import sys
import tempfile
import time
import unittest

from wbtest import BIN, HERE, ROOT, WORKBENCH

LAUNCH = os.path.join(BIN, "gcdsum_launch")
HOSTILE = os.path.join(HERE, "solutions", "hostile.py")
TEST = os.path.join(ROOT, "examples", "small.txt")

# (mode, tl, wall, ml, verdict, words of the detail)
CASES = [
    ("setsid_child", 2, 4, 256, "OK", None),
    ("double_fork", 2, 4, 256, "OK", None),
    ("kills_parent", 2, 4, 256, "RE", "signal 9 (SIGKILL)"),
    ("stops_parent", 1, 2, 256, "TLE", "killed at the 2s wall-clock limit"),
    ("hopper", 2, 4, 256, "OK", None),
    ("escaped_memory", 5, 20, 256, "MLE", "peak memory over the 256 MiB limit (killed)"),
    ("escaped_cpu", 1, 20, 256, "TLE", "CPU time over the 1s limit (killed)"),
    ("tty_writer", 2, 4, 256, "OK", None),
    ("long_token", 2, 4, 256, "WA", "answer 1 is an integer of 5000 characters"),
    ("output_then_segv", 2, 4, 256, "RE", "signal 11 (SIGSEGV)"),
]

# GCDSUM_CONTAIN for each containment: the best this machine allows; a PID
# namespace that walks the run's processes (a user without a cgroup); the
# process-group fallback.
MODES = {"best": "", "no cgroup": "nocgroup", "process group": "nopidns,nocgroup"}


def left(pids_file):
    """The processes named in pids_file that still exist (the same process: same start time)."""
    found = []
    with open(pids_file) as f:
        for line in f:
            pid, start = line.split()
            try:
                with open(f"/proc/{pid}/stat") as g:
                    if g.read().rsplit(")", 1)[1].split()[19] == start:
                        found.append(int(pid))
            except OSError:
                pass
    return found


def on_terminal(argv, env):
    """Runs argv with a terminal of its own (so that /dev/tty is there to
    write to); returns its status and all that reached the terminal."""
    pid, fd = pty.fork()
    if pid == 0:
        os.execve(argv[0], argv, env)
    seen = b""
    while True:
        try:
            got = os.read(fd, 65536)
        except OSError:
            break
        if not got:
            break
        seen += got
    os.close(fd)
    _, status = os.waitpid(pid, 0)
    return os.waitstatus_to_exitcode(status), seen.decode(errors="replace")


class Hostile(unittest.TestCase):
    def test_hostile_stand_ins(self):
        for mode_name, off in MODES.items():
            for mode, tl, wall, ml, verdict, words in CASES:
                with self.subTest(containment=mode_name, mode=mode):
                    self.check(off, mode, tl, wall, ml, verdict, words)

    def check(self, off, mode, tl, wall, ml, verdict, words):
        with tempfile.TemporaryDirectory() as d:
            pids = os.path.join(d, "pids")
            env = dict(os.environ, HOSTILE_PIDS=pids, GCDSUM_CONTAIN=off)
            solution = [sys.executable, HOSTILE, mode]

            # The launcher alone: over within the wall limit plus a second by
            # the run's own clock; the set-up and clean-up around it get what
            # a loaded machine needs, short of the escaped sleeps' 120 s.
            launch = [LAUNCH, "--in", TEST, "--out", os.path.join(d, "out"), "--wall", str(wall), "--cpu", str(tl),
                      "--mem", str(ml), "--space", str(4 * ml), "--stack", "8", "--output", str(64 << 20),
                      "--report", os.path.join(d, "report"), "--", *solution]
            start = time.monotonic()
            status, terminal = on_terminal(launch, env)
            took = time.monotonic() - start
            self.assertEqual(status, 0, terminal)
            self.assertLess(took, wall + 1 + 20)
            self.assertEqual(left(pids), [])
            self.assertNotIn("PLANTED", terminal)
            with open(os.path.join(d, "report")) as f:
                report = dict(w.split("=", 1) for w in f.read().split())
            self.assertLess(float(report["wall"]), wall + 1, report)
            if "nopidns" in off:  # else whatever the machine allows
                self.assertTrue(report["containment"].startswith("pgroup"), report)

            # The workbench: the verdict and its words.
            os.unlink(pids)
            js = os.path.join(d, "run.json")
            given = f"{mode}={sys.executable} {HOSTILE} {mode}"
            argv = [sys.executable, WORKBENCH, "--bin", BIN, "run", "--json", js, "--solution", given,
                    "--tl", str(tl), "--wall", str(wall), "--ml", str(ml), TEST]
            status, terminal = on_terminal(argv, env)
            self.assertNotIn("Traceback", terminal)
            self.assertNotIn("PLANTED", terminal)
            self.assertEqual(status, 0 if verdict == "OK" else 1, terminal)
            with open(js) as f:
                (cell,) = json.load(f)["cells"]
            self.assertEqual(cell["verdict"], verdict, cell)
            if words:
                self.assertIn(words, cell["detail"])
            self.assertEqual(left(pids), [])


if __name__ == "__main__":
    unittest.main()
