"""What stress, shrink and scale judge: a package solver by name, or an
outside solution given as PATH, NAME=PATH or NAME='CMD ARGS'. Executables
run as they are, .py files under this Python, .cpp files are compiled once
per content and cached. Also the expected answers those commands trust."""

import hashlib
import os
import shlex
import shutil
import subprocess
import sys

from . import execute
from . import programs as programs_mod
from .tests import path_from_root

CACHE = os.path.join(os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache"), "gcdsum-workbench")
CXX_FLAGS = ["-std=c++20", "-O2", "-pipe"]


class BadSolution(Exception):
    pass


class Subject:
    def __init__(self, name, argv, spec, trailer="", kind="exact"):
        self.name = name
        self.argv = argv
        self.spec = spec  # as typed, for replay commands
        self.trailer = trailer
        self.kind = kind
        self.path = argv[0]

    def run(self, input_path, limits):
        return execute.run(self.argv[0], input_path, limits, self.argv[1:])

    def __repr__(self):
        return f"Subject({self.name})"


def compiled(source):
    """The cached binary of a C++ source file, compiled when its bytes are new."""
    with open(source, "rb") as f:
        digest = hashlib.sha256(f.read() + " ".join(CXX_FLAGS).encode()).hexdigest()[:20]
    name = os.path.splitext(os.path.basename(source))[0]
    out = os.path.join(CACHE, f"{name}-{digest}")
    if os.access(out, os.X_OK):
        return out
    cxx = os.environ.get("CXX") or shutil.which("g++") or shutil.which("c++")
    if not cxx:
        raise BadSolution(f"no C++ compiler to build {source} (Debian: apt-get install g++)")
    os.makedirs(CACHE, exist_ok=True)
    tmp = f"{out}.{os.getpid()}.tmp"
    p = subprocess.run([cxx, *CXX_FLAGS, "-o", tmp, source], capture_output=True, text=True)
    if p.returncode != 0:
        raise BadSolution(f"{source} does not compile:\n{p.stderr.strip()[:2000]}")
    os.replace(tmp, out)  # atomic, so parallel first uses agree
    return out


def _from_path(name, path, spec):
    if not os.path.isfile(path):
        raise BadSolution(f"{spec!r}: no such file")
    # replay commands are typed from the package root
    where = path_from_root(path)
    spec = where if spec == path else f"{name}={shlex.quote(where)}"
    if path.endswith(".py"):
        return Subject(name, [sys.executable, os.path.abspath(path)], spec)
    if path.endswith((".cpp", ".cc", ".cxx")):
        return Subject(name, [compiled(path)], spec)
    if not os.access(path, os.X_OK):
        raise BadSolution(f"{spec!r} is not executable (chmod +x, or give a .py or .cpp file)")
    return Subject(name, [os.path.abspath(path)], spec)


def resolve(spec, bin_dir):
    """A Subject for one SOLUTION argument."""
    table = {p.name: p for p in programs_mod.solvers()}
    if spec in table:
        p = table[spec]
        if programs_mod.locate([p], bin_dir):
            raise BadSolution(f"{spec} is not built in {bin_dir} (cmake --build build --target {spec})")
        return Subject(p.name, [p.path], spec, p.trailer, p.kind)
    name, eq, rest = spec.partition("=")
    if eq and name and "/" not in name and " " not in name:
        words = shlex.split(rest)
        if len(words) == 1:
            return _from_path(name, words[0], spec)
        if not words:
            raise BadSolution(f"{spec!r}: no command after {name}=")
        exe = shutil.which(words[0]) or words[0]
        if not os.access(exe, os.X_OK):
            raise BadSolution(f"{spec!r}: {words[0]} is not an executable")
        return Subject(name, [exe, *words[1:]], spec)
    if os.path.exists(spec):
        base = os.path.splitext(os.path.basename(spec))[0]
        return _from_path(base, spec, spec)
    import difflib
    close = difflib.get_close_matches(spec, list(table), n=1)
    hint = f"; did you mean {close[0]}?" if close else ""
    raise BadSolution(f"{spec!r} is neither a package solver, a file, NAME=PATH nor NAME='CMD ARGS'{hint}")


def resolve_all(specs, bin_dir):
    subjects = [resolve(s, bin_dir) for s in specs]
    seen = {}
    for s in subjects:
        if s.name in seen:
            raise BadSolution(f"two solutions are called {s.name}; name them, as NAME=PATH")
        seen[s.name] = s
    return subjects


DIRECT_BUDGET = 4_000_000  # query positions the direct sweep takes before a solver does better


def expected(tool, bin_dir, path, a, queries, limits):
    """The task's answers: brute_sol or the direct sweep when cheap, else
    two exact package solvers of different methods that must agree (the
    direct sweep settles the queries they dispute)."""
    span = sum(r - l + 1 for l, r in queries)
    n = len(a)
    if span <= DIRECT_BUDGET and len(queries) <= 20000 and (n > 2000 or span * 8 < n * n):
        return tool.answers(path, range(1, len(queries) + 1)) if queries else []
    if n <= 2000:
        return tool.answers(path)
    outs = []
    for name in ("gcdsum_fenwick", "gcdsum_segtree"):
        s = resolve(name, bin_dir)
        r = s.run(path, limits)
        numbers = [int(x) for x in r.stdout.split()] if r.exit_code == 0 else None
        if numbers is None or len(numbers) != len(queries):
            raise RuntimeError(f"{name} did not answer {path} ({r.status()}); no trusted answers")
        outs.append(numbers)
    disputed = [k for k in range(len(queries)) if outs[0][k] != outs[1][k]]
    if disputed:
        direct = tool.answers(path, [k + 1 for k in disputed])
        for k, v in zip(disputed, direct):
            outs[0][k] = v
    return outs[0]
