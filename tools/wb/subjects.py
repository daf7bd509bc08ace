"""What stress, shrink and scale judge, on the workbench's solutions: a
package solver by name, or an outside solution (solutions.build: a file,
NAME=PATH or NAME='CMD ARGS'). Also the expected answers of the instances
those commands make up, from the one trusted reference."""

import difflib
import os
import shlex
from typing import Callable, List, Optional

from . import execute, reference, solutions
from .places import shown_path
from . import programs as programs_mod
from . import tests as tests_mod
from .pipeline import Runner

DIRECT_SPAN = 4_000_000  # query positions the direct computation takes before brute_sol or a solver does better
DIRECT_QUERIES = 20_000  # query numbers go on gcdsum_tool's command line


class BadSolution(Exception):
    pass


class Subject:
    """A Solution with the words that name it on a command line."""

    def __init__(self, solution: solutions.Solution, given: str) -> None:
        self.solution = solution
        self.given = given

    @property
    def name(self) -> str:
        return self.solution.name

    @property
    def argv(self) -> List[str]:
        return self.solution.argv

    @property
    def kind(self) -> str:
        return self.solution.kind

    @property
    def trailer(self) -> str:
        return self.solution.trailer

    @property
    def exact_bytes(self) -> bool:
        return self.solution.exact_bytes

    def run(self, input_path: str, limits: execute.Limits) -> execute.Run:
        return execute.run(self.solution.argv, input_path, limits, address_space=self.solution.address_space)

    def __repr__(self) -> str:
        return f"Subject({self.name})"


def resolve(given: str, bin_dir: str, flags: Optional[str] = None, exact_bytes: bool = False,
            log: Optional[Callable[[str], None]] = None, language: Optional[str] = None) -> Subject:
    table = {p.name: p for p in programs_mod.solvers()}
    if given in table:
        p = table[given]
        if programs_mod.locate([p], bin_dir):
            raise BadSolution(f"{given} is not built in {bin_dir} (cmake --build build --target {given})")
        return Subject(solutions.from_program(p), given)
    try:
        s = solutions.build(given, flags=flags, log=log, exact_bytes=exact_bytes, language=language)
    except solutions.SolutionError as e:
        close = difflib.get_close_matches(given, list(table), n=1)
        raise BadSolution(str(e) + (f"; did you mean {close[0]}?" if close and "=" not in given else ""))
    # as the user would type it here, for printed commands
    name, what = solutions.parse_given(given)
    where = shown_path(what) if os.path.exists(what) else what
    return Subject(s, shlex.quote(f"{name}={where}" if name else where))


def resolve_all(given_all: List[str], bin_dir: str, flags: Optional[str] = None, exact_bytes: bool = False,
                log: Optional[Callable[[str], None]] = None, language: Optional[str] = None) -> List[Subject]:
    subjects = [resolve(s, bin_dir, flags, exact_bytes, log, language) for s in given_all]
    names = [s.name for s in subjects]
    dup = sorted({n for n in names if names.count(n) > 1})
    if dup:
        raise BadSolution(f"two solutions are called {dup[0]}; name them, as NAME=PATH")
    return subjects


class Answers:
    """The task's answers of made-up instances: the direct computation from
    the definition when the queries are few and short, brute_sol on small
    arrays, else the trusted reference (two exact solvers)."""

    def __init__(self, tool: tests_mod.Tool, bin_dir: str) -> None:
        self.tool = tool
        self.refs = reference.references(bin_dir)
        self.runner: Optional[Runner] = None

    def __call__(self, path: str, a: List[int], queries: tests_mod.Queries) -> List[int]:
        n, q = len(a), len(queries)
        span = sum(r - l + 1 for l, r in queries)
        if not queries:
            return []
        brute_n = programs_mod.brute_limit()
        if span <= DIRECT_SPAN and q <= DIRECT_QUERIES and (n > brute_n or span * 8 < n * n):
            return self.tool.answers(path, range(1, q + 1))
        if n <= brute_n:
            return self.tool.answers(path)
        t = tests_mod.Test("candidate", path=path)
        t.id, t.stats = "candidate", {"n": n, "q": q}
        t.set_instance(a, queries)
        exp = reference.trusted(t, self.tool, self.refs, self.runner or Runner(1))
        if exp.answers is None or exp.unknown:
            raise RuntimeError("no trusted answers: " + "; ".join(exp.failures))
        return [x for x in exp.answers if x is not None]
