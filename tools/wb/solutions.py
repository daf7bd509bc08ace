"""What the workbench runs: the package's solvers and outside solutions given
by --solution (an executable, a .cpp file compiled here, a .py file, or a
command line)."""

import hashlib
import os
import shlex
import shutil
import subprocess
import tempfile
from typing import TYPE_CHECKING, Callable, Iterable, List, Optional, Sequence, Tuple

from .judge import EXPECTABLE, Verdict

if TYPE_CHECKING:
    from .programs import Program

VERDICTS = tuple(v.value for v in EXPECTABLE)
Log = Optional[Callable[[str], None]]
CXX = "g++"
CXXFLAGS = "-std=c++20 -O2"


class SolutionError(Exception):
    pass


class Solution:
    """One row of the matrix.

    kind: exact / restricted (the package's, judged by its claims) or
    outside (judged by its expected verdict). exact_bytes: the output must be
    the canonical bytes (the package's solvers always; outside ones with
    --exact-bytes), else the numbers are compared token by token."""

    def __init__(self, name: str, argv: List[str], kind: str, trailer: str = "", exact_bytes: bool = True,
                 expect: Verdict = Verdict.OK, program: Optional["Program"] = None, source: Optional[str] = None) -> None:
        self.name = name
        self.argv = argv
        self.kind = kind
        self.trailer = trailer
        self.exact_bytes = exact_bytes
        self.expect = expect
        self.program = program  # the row of common/programs.h, for the package's solvers
        self.source = source  # what the user gave

    @property
    def path(self) -> Optional[str]:
        return self.argv[0] if self.argv else None

    @property
    def outside(self) -> bool:
        return self.kind == "outside"

    def __repr__(self) -> str:
        return f"Solution({self.name}, {self.kind})"


def from_program(p: "Program") -> Solution:
    """A package solver (p.path set by programs.locate)."""
    return Solution(p.name, [p.path] if p.path else [], p.kind, trailer=p.trailer, exact_bytes=True, program=p)


def cache_dir() -> str:
    base = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
    return os.path.join(base, "gcdsum-workbench")


def compile_cpp(source: str, flags: str = CXXFLAGS, cache: Optional[str] = None, log: Log = None) -> str:
    """The binary of a C++ source, compiled once per content and flags."""
    if shutil.which(CXX) is None:
        raise SolutionError(f"{source}: {CXX} is not installed, so a .cpp solution cannot be compiled")
    with open(source, "rb") as f:
        text = f.read()
    key = hashlib.sha256(text + b"\0" + flags.encode()).hexdigest()[:20]
    cache = cache or cache_dir()
    try:
        os.makedirs(cache, exist_ok=True)
        if not os.access(cache, os.W_OK):
            raise PermissionError(cache)
    except OSError:  # no writable home: a cache that lasts as long as /tmp
        cache = os.path.join(tempfile.gettempdir(), f"gcdsum-workbench-{os.getuid()}")
        os.makedirs(cache, exist_ok=True)
    binary = os.path.join(cache, f"{os.path.splitext(os.path.basename(source))[0]}-{key}")
    if os.access(binary, os.X_OK):
        return binary
    if log:
        log(f"compiling {source}: {CXX} {flags}")
    tmp = f"{binary}.{os.getpid()}.tmp"
    # Compiled from a copy, so an edit during the build cannot mismatch the key.
    src_copy = tmp + ".cpp"
    with open(src_copy, "wb") as f:
        f.write(text)
    cmd = [CXX, *shlex.split(flags), "-I", os.path.dirname(os.path.abspath(source)), "-o", tmp, src_copy]
    p = subprocess.run(cmd, capture_output=True, text=True)
    os.unlink(src_copy)
    if p.returncode != 0:
        msg = p.stderr.replace(src_copy, source).strip()
        lines = msg.splitlines()
        shown = "\n".join(lines[:30]) + (f"\n... ({len(lines) - 30} more lines)" if len(lines) > 30 else "")
        raise SolutionError(f"{source} does not compile ({CXX} {flags} {source}):\n{shown}")
    os.replace(tmp, binary)
    return binary


def parse_given(given: str) -> Tuple[Optional[str], str]:
    """'NAME=WHAT' or 'WHAT' -> (name or None, what). A name is a plain word."""
    if os.path.exists(given):
        return None, given
    name, eq, what = given.partition("=")
    if eq and name and all(c.isalnum() or c in "_-." for c in name) and "/" not in name:
        return name, what
    return None, given


def default_name(what: str) -> str:
    first = shlex.split(what)[0] if what.strip() else what
    base = os.path.basename(first)
    return os.path.splitext(base)[0] or base


def build(given: str, flags: str = CXXFLAGS, cache: Optional[str] = None, log: Log = None,
          exact_bytes: bool = False) -> Solution:
    """An outside solution from a --solution argument."""
    name, what = parse_given(given)
    if not what.strip():
        raise SolutionError(f"--solution {given!r}: nothing to run")
    name = name or default_name(what)
    path = os.path.expanduser(what)
    if os.path.isfile(path):
        full = os.path.abspath(path)
        if path.endswith((".cpp", ".cc", ".cxx")):
            argv = [compile_cpp(full, flags, cache, log)]
        elif path.endswith(".py"):
            argv = ["python3", full]
        elif os.access(full, os.X_OK):
            argv = [full]
        else:
            raise SolutionError(f"--solution {what}: not executable, and not a .cpp or .py file")
    elif os.path.isdir(path):
        raise SolutionError(f"--solution {what}: is a folder")
    else:
        try:
            argv = shlex.split(what)
        except ValueError as e:
            raise SolutionError(f"--solution {given!r}: {e}")
        if len(argv) == 1 and ("/" in argv[0] or argv[0].endswith((".cpp", ".py"))):
            raise SolutionError(f"--solution {what}: no such file")
        if shutil.which(argv[0]) is None:
            raise SolutionError(f"--solution {given!r}: {argv[0]} is neither a file nor a command on PATH")
        if "/" in argv[0]:
            argv[0] = os.path.abspath(argv[0])
    return Solution(name, argv, "outside", exact_bytes=exact_bytes, source=what)


def apply_expectations(solutions: Sequence[Solution], given_all: Iterable[str]) -> None:
    """--expect NAME=VERDICT for outside solutions."""
    by_name = {s.name: s for s in solutions if s.outside}
    for given in given_all:
        name, eq, verdict = given.partition("=")
        verdict = verdict.strip().upper()
        if not eq or verdict not in VERDICTS:
            raise SolutionError(f"--expect {given!r}: expected NAME=VERDICT with VERDICT one of {', '.join(VERDICTS)}")
        if name not in by_name:
            raise SolutionError(f"--expect {given!r}: no outside solution named {name!r} "
                                f"({', '.join(by_name) or 'none given'})")
        by_name[name].expect = Verdict(verdict)
