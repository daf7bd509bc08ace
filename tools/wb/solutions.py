"""What the workbench runs: the package's solvers and outside solutions given
by --solution (an executable, a source file in one of the languages of
languages.py, compiled here, or a command line)."""

import os
import shlex
import shutil
import tempfile
from typing import TYPE_CHECKING, Callable, Iterable, List, Optional, Sequence, Tuple

from . import languages
from .judge import EXPECTABLE, Verdict

if TYPE_CHECKING:
    from .programs import Program

VERDICTS = tuple(v.value for v in EXPECTABLE)
Log = Optional[Callable[[str], None]]
CXXFLAGS = languages.by_key("cpp", languages.BUILT_IN).flags


class SolutionError(Exception):
    pass


class Solution:
    """One row of the matrix.

    kind: exact / restricted (the package's, judged by its claims) or
    outside (judged by its expected verdict). exact_bytes: the output must be
    the canonical bytes (the package's solvers always; outside ones with
    --exact-bytes), else the numbers are compared token by token."""

    def __init__(self, name: str, argv: List[str], kind: str, trailer: str = "", exact_bytes: bool = True,
                 expect: Verdict = Verdict.OK, program: Optional["Program"] = None, source: Optional[str] = None,
                 address_space: bool = True) -> None:
        self.name = name
        self.argv = argv
        self.kind = kind
        self.trailer = trailer
        self.exact_bytes = exact_bytes
        self.expect = expect
        self.program = program  # the row of common/programs.h, for the package's solvers
        self.source = source  # what the user gave
        self.address_space = address_space  # False: memory judged on the resident size alone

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
    """The compile cache: one folder per source, language and flags."""
    base = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
    cache = os.path.join(base, "gcdsum-workbench")
    try:
        os.makedirs(cache, exist_ok=True)
        if not os.access(cache, os.W_OK):
            raise PermissionError(cache)
    except OSError:  # no writable home: a cache that lasts as long as /tmp
        cache = os.path.join(tempfile.gettempdir(), f"gcdsum-workbench-{os.getuid()}")
        os.makedirs(cache, exist_ok=True)
    return cache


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


def build(given: str, flags: Optional[str] = None, cache: Optional[str] = None, log: Log = None,
          exact_bytes: bool = False, language: Optional[str] = None) -> Solution:
    """An outside solution from a --solution argument. flags: the C++ flags
    (--cxxflags); language: a key of the languages table, else the file's
    extension decides."""
    name, what = parse_given(given)
    if not what.strip():
        raise SolutionError(f"--solution {given!r}: nothing to run")
    name = name or default_name(what)
    path = os.path.expanduser(what)
    rows = languages.table()
    lang = languages.by_key(language, rows) if language else None
    space = True
    if os.path.isfile(path):
        full = os.path.abspath(path)
        lang = lang or languages.by_extension(path, rows)
        if lang:
            own = flags if flags is not None and lang.key == "cpp" else None
            argv = languages.prepare(lang, full, cache or cache_dir(), own, log)
            space = lang.address_space
        elif os.access(full, os.X_OK):
            argv = [full]
        else:
            raise SolutionError(f"--solution {what}: not executable, and not a source file of a known language "
                                "(the languages command lists them)")
    elif os.path.isdir(path):
        raise SolutionError(f"--solution {what}: is a folder")
    else:
        try:
            argv = shlex.split(what)
        except ValueError as e:
            raise SolutionError(f"--solution {given!r}: {e}")
        if len(argv) == 1 and ("/" in argv[0] or languages.by_extension(argv[0], rows)):
            raise SolutionError(f"--solution {what}: no such file")
        if shutil.which(argv[0]) is None:
            raise SolutionError(f"--solution {given!r}: {argv[0]} is neither a file nor a command on PATH")
        if "/" in argv[0]:
            argv[0] = os.path.abspath(argv[0])
    return Solution(name, argv, "outside", exact_bytes=exact_bytes, source=what, address_space=space)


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
