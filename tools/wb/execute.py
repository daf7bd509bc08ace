"""Running one command on one instance, contained by gcdsum_launch: its own
process group, wall-clock, CPU, memory and output limits, stdin from the
instance, stdout and stderr into files."""

import atexit
import itertools
import math
import os
import shutil
import signal
import subprocess
import tempfile
from dataclasses import InitVar, dataclass, field
from typing import Dict, List, Optional, Sequence, Tuple

from . import errors

LAUNCHER: Optional[str] = None  # path of gcdsum_launch, set by use_launcher()
STDERR_KEPT = 1 << 14  # bytes of stderr kept for the report: its start and its end
STDERR_TAIL = 6  # lines of stderr a failure shows


class LimitError(ValueError):
    pass


@dataclass
class Limits:
    """time_s: CPU seconds; wall_s: wall-clock seconds (given as wall; by
    default 2 × time_s + 1, since parallel runs wait for the processor);
    memory_mib: peak resident size (0: none); output_mib: standard output
    and error each. The defaults here are the workbench's."""

    time_s: float = 5.0
    memory_mib: float = 1024
    stack_mib: float = 8
    wall: InitVar[Optional[float]] = None
    output_mib: float = 64
    wall_s: float = field(init=False)

    def __post_init__(self, wall: Optional[float]) -> None:
        self.wall_s = wall if wall is not None else 2 * self.time_s + 1
        self.check()

    def check(self) -> None:
        def positive(name: str, v: float, zero_ok: bool = False) -> None:
            ok = isinstance(v, (int, float)) and math.isfinite(v) and (v > 0 or (zero_ok and v == 0))
            if not ok:
                raise LimitError(f"{name} must be a {'non-negative' if zero_ok else 'positive'} number, not {v:g}")
        positive("--tl", self.time_s)
        positive("--wall", self.wall_s)
        positive("--ml", self.memory_mib, zero_ok=True)
        positive("--stack", self.stack_mib)
        positive("--ol", self.output_mib)
        if self.wall_s < self.time_s:
            raise LimitError(f"--wall {self.wall_s:g} is below --tl {self.time_s:g}")

    def address_space_mib(self) -> float:
        """Only a backstop (the package's static tables are reserved, not
        touched): memory is judged on the resident size. 0: none."""
        return 4 * self.memory_mib if self.memory_mib else 0

    def output_bytes(self) -> int:
        return int(self.output_mib * (1 << 20))

    def as_dict(self) -> Dict[str, float]:
        return {"time_s": self.time_s, "wall_s": self.wall_s, "memory_mib": self.memory_mib,
                "stack_mib": self.stack_mib, "output_mib": self.output_mib}


@dataclass(eq=False)
class Run:
    """What one run did."""

    status: Optional[str] = None  # "exit", "signal" or "exec"
    code: Optional[int] = None  # exit status, signal number or errno
    exec_error: Optional[str] = None  # errno name when the program could not be started
    limit: str = "none"  # the limit that ended it: none, wall, cpu, memory, output
    wall: float = 0.0
    cpu: float = 0.0
    peak_kib: int = 0
    stdout: bytes = b""
    stderr: bytes = b""  # its first and last STDERR_KEPT / 2 bytes
    beside: int = 0  # how many other runs were going on at its start

    @property
    def exit_code(self) -> Optional[int]:
        return self.code if self.status == "exit" else None

    @property
    def signal(self) -> Optional[int]:
        return self.code if self.status == "signal" else None

    def describe(self) -> str:
        if self.status == "exec":
            return f"cannot start ({self.exec_error})"
        if self.status == "signal":
            try:
                return f"signal {self.code} ({signal.Signals(self.code or 0).name})"
            except ValueError:
                return f"signal {self.code}"
        return f"exit {self.code}"

    def stderr_lines(self, count: int = 3) -> List[str]:
        lines = [x.strip() for x in self.stderr.decode(errors="replace").splitlines() if x.strip()]
        return lines[:count]

    def stderr_tail(self, count: int = STDERR_TAIL, width: int = 200) -> List[str]:
        """The last lines of stderr, where a runtime's message about why the
        program ended is (a traceback ends with the exception)."""
        lines = [x.rstrip()[:width] for x in self.stderr.decode(errors="replace").splitlines()
                 if x.strip(" \t^~")]  # not a traceback's markers under the failing expression
        return lines[-count:]


def use_launcher(bin_dir: str) -> None:
    global LAUNCHER
    path = os.path.join(bin_dir, "gcdsum_launch")
    if not os.access(path, os.X_OK):
        raise errors.environment(f"{path} is not built (cmake --build build --target gcdsum_launch)")
    LAUNCHER = path


def run(argv: Sequence[str], input_path: str, limits: Limits, beside: int = 0, address_space: bool = True) -> Run:
    """Runs argv (a list) with input_path as standard input under limits.
    address_space=False: no address-space backstop, for runtimes that
    reserve far more than they use."""
    res = Run()
    res.beside = beside
    output_bytes = limits.output_bytes()
    space = limits.address_space_mib() if address_space else 0
    out, err, report = run_files()
    if LAUNCHER is None:
        raise errors.environment("no gcdsum_launch: use_launcher() was not called")
    try:
        cmd = [LAUNCHER, "--in", input_path, "--out", out, "--err", err, "--report", report,
               "--wall", f"{limits.wall_s:g}", "--cpu", f"{limits.time_s:g}", "--stack", f"{limits.stack_mib:g}",
               "--output", str(output_bytes)]
        if limits.memory_mib:
            cmd += ["--mem", f"{limits.memory_mib:g}"] + (["--space", f"{space:g}"] if space else [])
        p = subprocess.run(cmd + ["--", *argv], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                           stderr=subprocess.PIPE, timeout=limits.wall_s + 30)
        if p.returncode != 0:
            said = p.stderr.decode(errors="replace").strip().removeprefix("gcdsum_launch: ")
            said = said or f"exit status {p.returncode}"
            raise errors.environment(f"gcdsum_launch failed: {said}")
        with open(report) as f:
            fields = dict(w.split("=", 1) for w in f.read().split())
        res.status, res.code = fields["status"], int(fields["code"])
        res.exec_error = fields.get("error")
        res.wall, res.cpu = float(fields["wall"]), float(fields["cpu"])
        res.peak_kib, res.limit = int(fields["peak_kib"]), fields["limit"]
        with open(out, "rb") as f:
            res.stdout = f.read(output_bytes)
        res.stderr = read_ends(err, STDERR_KEPT)
    finally:
        for path in (out, err, report):
            try:
                os.unlink(path)
            except FileNotFoundError:
                pass
    return res


def read_ends(path: str, keep: int) -> bytes:
    """The file, or its first and last keep / 2 bytes with a line between
    them when it is longer."""
    with open(path, "rb") as f:
        size = os.fstat(f.fileno()).st_size
        if size <= keep:
            return f.read()
        head = f.read(keep // 2)
        f.seek(size - keep // 2)
        return head + b"\n[... %d bytes ...]\n" % (size - keep) + f.read()


_run_dir: Optional[str] = None
_run_pid: Optional[int] = None
_run_count = itertools.count()


def run_files() -> Tuple[str, str, str]:
    """Fresh paths for one run's output, errors and report, in one folder
    per process (a folder per run costs more than the run of a small test);
    a forked worker makes its own, or it would reuse its parent's names."""
    global _run_dir, _run_pid
    if _run_dir is None or _run_pid != os.getpid():
        _run_dir, _run_pid = tempfile.mkdtemp(prefix="workbench-runs."), os.getpid()
        atexit.register(shutil.rmtree, _run_dir, True)
    k = next(_run_count)
    out, err, report = (os.path.join(_run_dir, f"{k}.{x}") for x in ("out", "err", "report"))
    return out, err, report
