"""Running one program on one instance under time and memory limits."""

import os
import signal
import subprocess
import tempfile
import threading
import time


class Limits:
    def __init__(self, time_s=5.0, memory_mib=1024, stack_mib=8):
        self.time_s = time_s
        self.memory_mib = memory_mib  # 0: no limit
        self.stack_mib = stack_mib


class Run:
    """What one run did: status, wall time, peak memory, output."""

    def __init__(self):
        self.exit_code = None
        self.signal = None
        self.killed = False  # by the wall-clock limit
        self.wall = 0.0
        self.peak_kib = 0
        self.stdout = b""
        self.stderr = b""

    def status(self):
        if self.killed:
            return "killed at the wall-clock limit"
        if self.signal is not None:
            try:
                return f"signal {self.signal} ({signal.Signals(self.signal).name})"
            except ValueError:
                return f"signal {self.signal}"
        return f"exit {self.exit_code}"


LAUNCHER = None  # gcdsum_tool, set by the caller


def run(path, input_path, limits, args=()):
    """Runs path with input_path as standard input, through gcdsum_tool
    launch, which sets the limits and measures the run."""
    res = Run()
    space = 4 * limits.memory_mib if limits.memory_mib else 0
    # Address space only as a backstop: static tables are reserved but not
    # touched, so MLE is judged on the peak resident size.
    cpu = int(limits.time_s) + 2
    with open(input_path, "rb") as stdin, tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err, \
            tempfile.NamedTemporaryFile(prefix="launch.", suffix=".txt") as report:
        cmd = [LAUNCHER, "launch", report.name, str(limits.stack_mib), str(space), str(cpu), path, *args]
        start = time.monotonic()
        proc = subprocess.Popen(cmd, stdin=stdin, stdout=out, stderr=err, start_new_session=True)
        lock = threading.Lock()
        done = [False]

        def kill():
            with lock:
                if not done[0]:
                    res.killed = True
                    try:
                        os.killpg(proc.pid, signal.SIGKILL)
                    except ProcessLookupError:
                        pass

        timer = threading.Timer(limits.time_s * 1.5 + 0.5, kill)
        timer.start()
        try:
            proc.wait()
        finally:
            with lock:
                done[0] = True
            timer.cancel()
        res.wall = time.monotonic() - start
        words = open(report.name).read().split()
        if len(words) == 6:
            how, code, _, wall, _, peak = words
            res.wall, res.peak_kib = float(wall), int(peak)
            if how == "signal":
                res.signal = int(code)
            else:
                res.exit_code = int(code)
        elif res.killed:
            res.signal = signal.SIGKILL
            res.peak_kib = None
        else:
            res.exit_code = proc.returncode
        out.seek(0)
        res.stdout = out.read()
        err.seek(0)
        res.stderr = err.read(1 << 16)
    return res
