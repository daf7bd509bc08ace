"""The one pipeline of every command: tests -> trusted expected answers ->
contained runs (in parallel) -> verdicts. The commands differ in which tests
they choose and what they do with the cells."""

import os
import re
import shlex
import threading
from concurrent.futures import Future, ThreadPoolExecutor
from typing import TYPE_CHECKING, Callable, Dict, List, Optional, Sequence, Tuple, TypeVar, Union

from . import errors, execute, files, judge, places, reference
from .places import shown_path
from . import tests as tests_mod

if TYPE_CHECKING:
    from .programs import Program
    from .solutions import Solution

T = TypeVar("T")

MODEL_N = 2000  # the models of the restricted solvers keep tables of n × n
MODEL_WORK = 20_000_000  # and take up to about n steps a query: q × n at most (about 2 s)


def default_jobs() -> int:
    return max(1, os.cpu_count() or 1)


class Runner:
    """Runs programs and helper calls, at most `jobs` at a time, and notes
    for each run how many others went on beside it."""

    def __init__(self, jobs: int = 1) -> None:
        self.jobs = jobs
        self._slots = threading.Semaphore(jobs)
        self._lock = threading.Lock()
        self._active: Dict[object, int] = {}  # an active run -> how many runs went on beside it

    def _enter(self) -> object:
        self._slots.acquire()
        mine = object()
        with self._lock:
            for k in self._active:
                self._active[k] += 1
            self._active[mine] = len(self._active)
        return mine

    def _leave(self, mine: object) -> int:
        with self._lock:
            beside = self._active.pop(mine)
        self._slots.release()
        return beside

    def run(self, argv: Sequence[str], path: str, limits: execute.Limits, address_space: bool = True) -> execute.Run:
        mine = self._enter()
        try:
            r = execute.run(argv, path, limits, address_space=address_space)
        finally:
            beside = self._leave(mine)
        r.beside = beside
        return r

    def call(self, fn: Callable[[], T]) -> T:
        """A helper call (gcdsum_tool): it takes a processor too."""
        mine = self._enter()
        try:
            return fn()
        finally:
            self._leave(mine)


def model_answers(solution: "Solution", test: tests_mod.Test, tool: tests_mod.Tool,
                  runner: Runner) -> Optional[List[int]]:
    """A restricted solver's own number on a small test, or None."""
    if solution.kind != "restricted" or test.stats is None or test.stats["n"] > MODEL_N \
            or test.stats["n"] * test.stats["q"] > MODEL_WORK:
        return None
    if solution.name not in tool.models():
        return None
    return runner.call(lambda: tool.model(solution.name, test.path))


def run_cell(solution: "Solution", test: tests_mod.Test, limits: execute.Limits,
             expected: Union[reference.Expected, Callable[[], reference.Expected]], tool: tests_mod.Tool,
             runner: Runner) -> judge.Cell:
    """Runs one solution on one test and judges it. expected: an Expected,
    or a callable that gives it (so the run need not wait for it)."""
    cell = judge.Cell(solution, test)
    if not solution.argv:
        cell.verdict, cell.detail = judge.Verdict.MISSING, "not built"
        return cell
    r = runner.run(solution.argv, test.path, limits, solution.address_space)
    if callable(expected):
        expected = expected()
    judge.judge(cell, r, limits, expected, model_answers(solution, test, tool, runner))
    return cell


Cells = Dict[Tuple[str, str], judge.Cell]  # by (solution name, test id)


def run_matrix(solutions: Sequence["Solution"], tests: Sequence[tests_mod.Test], limits: execute.Limits,
               tool: tests_mod.Tool, refs: Sequence["Program"], runner: Runner,
               on_cell: Optional[Callable[[judge.Cell], None]] = None
               ) -> Tuple[Cells, Dict[str, reference.Expected]]:
    """Every solution on every valid test. Returns (cells by (name, test id),
    Expected by test id)."""
    valid = [t for t in tests if t.stats]
    cells: Cells = {}
    expected: Dict[str, reference.Expected] = {}
    workers = min(256, max(1, len(valid) * (len(solutions) + 1)))
    with ThreadPoolExecutor(max_workers=workers) as pool:
        # Expected answers are submitted first, so no cell waits for a
        # reference that has no thread to run on; cells run meanwhile and
        # wait only to be judged.
        exp_f: Dict[str, Future[reference.Expected]] = {t.id: pool.submit(reference.trusted, t, tool, refs, runner) for t in valid}

        def one(s: "Solution", t: tests_mod.Test) -> judge.Cell:
            c = run_cell(s, t, limits, exp_f[t.id].result, tool, runner)
            if on_cell:
                on_cell(c)
            return c

        cell_f = {(s.name, t.id): pool.submit(one, s, t) for t in valid for s in solutions}
        for key, cf in cell_f.items():
            cells[key] = cf.result()
        for tid, ef in exp_f.items():
            expected[tid] = ef.result()
    for t in valid:
        t.forget()
    return cells, expected


class SetError(Exception):
    pass


# What gen -o DIR/ writes, finished or under way: a folder of only these,
# without the recipe list (written last), is an interrupted set of its own.
SET_FILE = re.compile(r"\d+\.(in|ans)|\.\d+\.(in|ans)\.\d+\.tmp")


def write_test_set(items: Sequence[Tuple[Optional[str], Optional[str]]], folder: str, tool: tests_mod.Tool,
                   refs: Sequence["Program"], runner: Runner, args: Sequence[str]) -> List[str]:
    """Writes items [(recipe, None) or (None, instance path)] into folder as
    NN.in with NN.ans from the trusted answers, and the list of recipes that
    remakes the set, last: each file whole or not at all, so a set with its
    recipe list is complete, and one without (interrupted) is made anew.
    Returns the lines to print."""
    lines = []
    try:
        there = os.listdir(folder) if os.path.isdir(folder) else []
        if there and (tests_mod.RECIPE_LIST in there or not all(SET_FILE.fullmatch(n) for n in there)):
            raise SetError(f"{folder} is not empty; give a new or empty folder")
        if there:
            for name in there:
                os.unlink(os.path.join(folder, name))
            lines.append(f"note: {shown_path(folder)} held an interrupted set; made anew")
        os.makedirs(folder, exist_ok=True)
    except OSError as why:
        raise errors.WorkbenchError(f"{folder}: cannot write: {why.strerror or why}", errors.ENVIRONMENT) from why
    width = max(2, len(str(len(items))))
    made = []
    for k, (recipe, src) in enumerate(items):
        path = os.path.join(folder, f"{k + 1:0{width}d}.in")
        if recipe:
            files.write_atomic(path, tool.generate_text(recipe))
        else:
            assert src is not None
            with open(src, "rb") as f:
                files.write_atomic(path, f.read())
        t = tests_mod.Test(recipe or shown_path(src or path), path=path, recipe=recipe)
        t.id = os.path.basename(path)
        t.stats, t.invalid = tool.validate(path)
        if t.invalid:
            raise SetError(f"{t.name} is not a valid instance: {t.invalid}")
        made.append(t)
    with ThreadPoolExecutor(max_workers=max(1, len(made))) as pool:
        exps = list(pool.map(lambda t: reference.trusted(t, tool, refs, runner), made))
    lines += [f"warning: {t.id} {note}" for t in made if t.recipe and t.stats
              for note in [tests_mod.collapsed(t.recipe, t.stats)] if note]
    for t, e in zip(made, exps):
        lines += [f"warning: {failure}" for failure in e.failures]
        if e.answers is None or e.unknown:
            raise SetError(f"no trusted answers for {t.name}; {t.id} is written without {t.id[:-3]}.ans")
        files.write_atomic(t.path[:-3] + ".ans", "".join(f"{x}\n" for x in e.answers))
        lines.append(f"{shown_path(t.path)}: {t.name}: n {t.summary['n']}, q {t.summary['q']}; "
                     f"answers from {e.source}")
    files.write_atomic(os.path.join(folder, tests_mod.RECIPE_LIST),
                       "# remake with: " + places.command(["gen", *map(shlex.quote, args), "-o", "NEW_FOLDER/"])
                       + "\n" + "".join(f"{t.id} {t.recipe or 'copy of ' + t.name}\n" for t in made))
    lines.append(f"{len(made)} tests with answers in {shown_path(folder)}; recipes in "
                 f"{shown_path(os.path.join(folder, tests_mod.RECIPE_LIST))}; run them with: "
                 f"{places.command(['run', shlex.quote(shown_path(folder))])}")
    return lines
