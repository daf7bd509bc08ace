"""gcdsum_launch contains a run: every limit ends it and is named, the whole
process group and every escaped descendant are gone afterwards; the
workbench refuses nonsensical limits and unwritable reports before it runs
anything."""

import os
import signal
import subprocess
import tempfile
import time
import unittest

from wbtest import BIN, ROOT, workbench

LAUNCH = os.path.join(BIN, "gcdsum_launch")
THREADS_AT_EXIT = os.environ.get("GCDSUM_THREADS_AT_EXIT")


def launch(*args, argv, env=None):
    with tempfile.TemporaryDirectory() as d:
        out = os.path.join(d, "out")
        p = subprocess.run([LAUNCH, "--out", out, *args, "--", *argv], stdin=subprocess.DEVNULL,
                           capture_output=True, text=True, timeout=60, env=env)
        assert p.returncode == 0, p.stderr
        fields = dict(w.split("=", 1) for w in p.stdout.split())
        fields["out_bytes"] = os.path.getsize(out)
        return fields


# Sleeps of this test alone, though other trees run it at the same time.
MARK = f"{os.getpid()}"


def running(marker):
    """Processes whose command line holds marker."""
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                if marker.encode() in f.read():
                    found.append(pid)
        except OSError:
            pass
    return found


class Launch(unittest.TestCase):
    def test_each_limit_ends_the_run_and_is_named(self):
        spin = "while :; do :; done"
        cases = [  # (what, options, command, limit, status)
            ("wall clock", ["--wall", "0.3"], ["sleep", "20"], "wall", "signal"),
            ("CPU of the whole group", ["--cpu", "0.4", "--wall", "20"], ["sh", "-c", f"({spin}) & {spin}"], "cpu",
             "signal"),
            ("resident memory", ["--mem", "40"],
             ["python3", "-c", "x = []\nwhile True: x.append(bytearray(1 << 20))"], "memory", "signal"),
            ("output", ["--output", "1000"], ["yes"], "output", "signal"),
            ("none", ["--wall", "20"], ["true"], "none", "exit"),
        ]
        for what, opts, argv, limit, status in cases:
            with self.subTest(what):
                start = time.monotonic()
                r = launch(*opts, argv=argv)
                self.assertEqual((r["limit"], r["status"]), (limit, status), r)
                self.assertLess(time.monotonic() - start, 10)
        self.assertLessEqual(launch("--output", "1000", argv=["yes"])["out_bytes"], 1000)
        r = launch(argv=["/nonexistent/program"])
        self.assertEqual((r["status"], r["error"]), ("exec", "ENOENT"))

    def test_nothing_is_left_running(self):
        for what, script, wall, limit in (("a hang with a helper that left the group",
                                           f"setsid sleep 41.25{MARK} & sleep 41.25{MARK}", "0.5", "wall"),
                                          ("a daemon left behind by a run that ends",
                                           f"(setsid sleep 41.5{MARK} &); echo done", "20", "none")):
            with self.subTest(what):
                r = launch("--wall", wall, argv=["sh", "-c", script])
                self.assertEqual(r["limit"], limit)
                self.assertEqual(running(f"41.25{MARK}") + running(f"41.5{MARK}"), [])

    def test_the_program_goes_with_the_launcher(self):
        for sig in (signal.SIGINT, signal.SIGTERM):
            with self.subTest(sig.name):
                p = subprocess.Popen([LAUNCH, "--wall", "30", "--", "sh", "-c", f"sleep 41.75{MARK}"])
                time.sleep(0.3)
                p.send_signal(sig)
                self.assertEqual(p.wait(timeout=10), -sig)
                self.assertEqual(running(f"41.75{MARK}"), [])

    def test_nonsense_is_refused_before_anything_runs(self):
        test = os.path.join(ROOT, "examples", "small.txt")
        cases = [
            (["--tl", "0"], "workbench: --tl must be a positive number, not 0\n"),
            (["--tl", "-1"], "workbench: --tl must be a positive number, not -1\n"),
            (["--tl", "nan"], "workbench: --tl must be a positive number, not nan\n"),
            (["--ml", "-5"], "workbench: --ml must be a non-negative number, not -5\n"),
            (["--tl", "2", "--wall", "1"], "workbench: --wall 1 is below --tl 2\n"),
            (["-j", "0"], "workbench: -j must be at least 1, not 0\n"),
            (["--json", "/nonexistent/x.json"], "workbench: --json /nonexistent/x.json: the folder /nonexistent does "
                                                "not exist\n"),
            (["--csv", ROOT], f"workbench: --csv {ROOT}: is a folder\n"),
            (["--programs", "./a.out"], None),
            (["--solution", "./no/such.cpp"], "workbench: --solution ./no/such.cpp: no such file\n"),
            (["--solution", test], f"workbench: --solution {test}: not executable, and not a source file of a known "
                                     "language (the languages command lists them)\n"),
            (["--expect", "mine=OK"], "workbench: --expect 'mine=OK': no outside solution named 'mine' "
                                      "(none given)\n"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                p = workbench("run", "--programs", "gcdsum_stress", *args, test)
                self.assertEqual((p.returncode, p.stdout), (2, ""))
                self.assertEqual(len(p.stderr.splitlines()), 1, p.stderr)
                if message:
                    self.assertEqual(p.stderr, message)
        p = workbench("run", "--programs", "./a.out", test)
        self.assertIn("to run a solution of your own: --solution ./a.out", p.stderr)

    @unittest.skipUnless(THREADS_AT_EXIT, "the stand-in is not built")
    def test_peak_of_a_run_that_exits_with_its_threads_running(self):
        # Such a run's memory can still be charged to the cgroup when its
        # end is reported; read then, the peak came out near 0, and the
        # next run started with it. A limit above the peak lets it through.
        mib = 96
        argv = [THREADS_AT_EXIT, "8", str(mib)]
        for mode in ("", "nocgroup"):
            env = dict(os.environ, GCDSUM_CONTAIN=mode)
            for i in range(6):
                with self.subTest(mode=mode or "best", run=i):
                    r = launch("--mem", str(2 * mib), argv=argv, env=env)
                    if mode == "" and "cgroup" not in r["containment"].split("+"):
                        self.skipTest("no cgroup here")
                    self.assertEqual((r["status"], r["limit"]), ("exit", "none"), r)
                    # less what the cgroup still holds of it (up to 4 MiB)
                    self.assertGreaterEqual(int(r["peak_kib"]), (mib - 4) * 1024, r)
                    self.assertLess(int(r["peak_kib"]), (mib + 32) * 1024, r)
            with self.subTest(mode=mode or "best", limit="below"):
                # killed at it, or (walked too late for so short a run) over it
                r = launch("--mem", str(mib // 2), argv=argv, env=env)
                self.assertTrue(r["limit"] == "memory" or int(r["peak_kib"]) > mib // 2 * 1024, r)

    def test_memory_limit_below_what_the_loader_needs(self):
        p = workbench("run", "--ml", "1", "--programs", "gcdsum_stress", "--solution",
                      os.path.join(ROOT, "tests", "workbench", "solutions", "correct.py"), "--json", os.devnull,
                      os.path.join(ROOT, "examples", "small.txt"))
        self.assertEqual(p.returncode, 1)
        self.assertRegex(p.stdout, r"gcdsum_stress +MLE")
        self.assertRegex(p.stdout, r"correct +MLE")


if __name__ == "__main__":
    unittest.main()
