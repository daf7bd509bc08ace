"""What the workbench runs: the package's solvers and outside solutions given
by --solution (an executable, a source file in one of the languages of
languages.py, compiled here, or a command line)."""

import atexit
import os
import shlex
import shutil
import stat
import tempfile
from dataclasses import dataclass
from typing import TYPE_CHECKING, Callable, Iterable, List, Optional, Sequence, Tuple

from . import errors, languages
from .judge import EXPECTABLE, Verdict

if TYPE_CHECKING:
    from .programs import Program

VERDICTS = tuple(v.value for v in EXPECTABLE)
Log = Optional[Callable[[str], None]]
CXXFLAGS = languages.by_key("cpp", languages.BUILT_IN).flags


class SolutionError(Exception):
    pass


@dataclass(eq=False, repr=False)
class Solution:
    """One row of the matrix.

    kind: exact / restricted (the package's, judged by its claims) or
    outside (judged by its expected verdict). exact_bytes: the output must be
    the canonical bytes (the package's solvers always; outside ones with
    --exact-bytes), else the numbers are compared token by token."""

    name: str
    argv: List[str]
    kind: str
    trailer: str = ""
    exact_bytes: bool = True
    expect: Verdict = Verdict.OK
    program: Optional["Program"] = None  # the row of common/programs.h, for the package's solvers
    source: Optional[str] = None  # what the user gave
    address_space: bool = True  # False: memory judged on the resident size alone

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


_run_cache: Optional[str] = None  # this run's private cache, when no lasting one can be made


def safety_problem(path: str, st: os.stat_result) -> Optional[str]:
    """Why a folder or file of the cache may not be trusted, or None: what
    others may write there would run as this user."""
    if st.st_uid != os.geteuid():
        return f"{path} belongs to user {st.st_uid}, not to you ({os.geteuid()})"
    if st.st_mode & 0o022:
        return f"{path} may be written by others (mode {stat.S_IMODE(st.st_mode):o})"
    return None


def cache_folder() -> str:
    """The compile cache, for every language: gcdsum-workbench under
    $XDG_CACHE_HOME or ~/.cache, made private when new; when neither can be
    made, a fresh private folder for this run, removed at its end. An
    existing folder that is not the user's own or that others may write is
    refused."""
    global _run_cache
    base = os.environ.get("XDG_CACHE_HOME", "")
    if not os.path.isabs(base):
        base = os.path.join(os.path.expanduser("~"), ".cache")
    folder: Optional[str] = os.path.join(base, "gcdsum-workbench")
    try:
        os.makedirs(base, mode=0o700, exist_ok=True)
        os.mkdir(os.path.join(base, "gcdsum-workbench"), 0o700)
    except FileExistsError:
        pass
    except OSError:
        folder = None
    if folder is not None:
        try:
            st = os.stat(folder)
        except OSError:
            folder = None
        else:
            bad = safety_problem(folder, st) or (None if stat.S_ISDIR(st.st_mode) else f"{folder} is not a folder")
            if bad:
                raise errors.environment(f"refusing the compile cache: {bad}")
            if os.access(folder, os.W_OK | os.X_OK):
                return folder
    if _run_cache is None:
        try:
            _run_cache = tempfile.mkdtemp(prefix="gcdsum-workbench.")
        except OSError as e:
            raise errors.os_error(e, f"a private compile cache in {tempfile.gettempdir()}")
        atexit.register(shutil.rmtree, _run_cache, True)
    return _run_cache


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
            argv = languages.prepare(lang, full, cache or cache_folder(), own, log)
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
