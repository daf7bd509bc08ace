"""tools/workbench: run your own solutions and the package's range gcd-sum
solvers on generated and shipped tests, judged against trusted answers;
check the package's claims; shrink every failure."""

import argparse
import hashlib
import os
import shlex
import sys
import tempfile
import threading
import time
from typing import Dict, Iterator, List, Optional, Sequence, Tuple

from . import execute, figures, judge, pipeline, reference, report, solutions
from . import bundle as bundle_mod
from . import files, hints, languages
from . import package as package_mod
from .errors import WorkbenchError, environment
from . import programs as programs_mod
from . import check as check_mod
from . import scale as scale_mod
from . import shrink as shrink_mod
from . import stress as stress_mod
from . import subjects as subjects_mod
from . import ticker as ticker_mod
from . import tests as tests_mod
from .places import DEFAULT_BIN, shown_path
from . import places


wb_command = places.command


def seed_of(test: tests_mod.Test) -> str:
    recipe = test.recipe or test.origin
    if not recipe:
        return "none (a fixed instance)"
    for w in recipe.split()[1:]:
        if w.startswith("seed="):
            return w[5:]
    return "1 (the default)"


def pick_programs(names: Optional[str]) -> List[programs_mod.Program]:
    table = programs_mod.solvers()
    if names is None or names == "all":
        return table
    by_name = {p.name: p for p in table}
    out = []
    for n in filter(None, (x.strip() for x in names.split(","))):
        if n not in by_name:
            hint = f"; to run a solution of your own: --solution {n}" if ("/" in n or os.path.exists(n)) else ""
            raise WorkbenchError(f"{n!r} is not one of the package's solvers{hints.suggestion(n, by_name)} "
                                 f"({', '.join(by_name)}){hint}")
        out.append(by_name[n])
    return out


# The limit options and the fields of execute.Limits they set; an option not
# given keeps the default that Limits states.
LIMIT_OPTIONS = {"tl": "time_s", "wall": "wall", "ml": "memory_mib", "stack": "stack_mib", "ol": "output_mib"}


def given_limits(args: argparse.Namespace) -> Dict[str, float]:
    """The limit options given on the command line, by option name."""
    return {k: getattr(args, k) for k in LIMIT_OPTIONS if getattr(args, k, None) is not None}


def limits_of(args: argparse.Namespace) -> execute.Limits:
    try:
        return execute.Limits(**{LIMIT_OPTIONS[k]: v for k, v in given_limits(args).items()})
    except execute.LimitError as e:
        raise WorkbenchError(str(e))


def check_writable(option: str, path: Optional[str]) -> None:
    """Refuses a report path that cannot be written, before anything runs."""
    if path is None:
        return
    folder = os.path.dirname(os.path.abspath(path))
    if os.path.isdir(path):
        raise WorkbenchError(f"{option} {path}: is a folder")
    if not os.path.isdir(folder):
        raise WorkbenchError(f"{option} {path}: the folder {folder} does not exist")
    if not os.access(path if os.path.exists(path) else folder, os.W_OK):
        raise WorkbenchError(f"{option} {path}: not writable")


def log(msg: str) -> None:
    print(msg, file=sys.stderr, flush=True)


def build_solutions(args: argparse.Namespace) -> Tuple[List[solutions.Solution], List[programs_mod.Program]]:
    """The rows of a run: package solvers (by --programs, or all nine when
    there is no --solution) and outside solutions, built."""
    progs = pick_programs(args.programs if args.programs or not args.solution else "")
    missing = programs_mod.locate(progs, args.bin)
    rows = [solutions.from_program(p) for p in progs if p.path]
    for given in args.solution or []:
        try:
            rows.append(solutions.build(given, flags=args.cxxflags, log=log, exact_bytes=args.exact_bytes,
                                        language=args.language))
        except solutions.SolutionError as e:
            raise WorkbenchError(str(e))
    names = [s.name for s in rows]
    dup = sorted({n for n in names if names.count(n) > 1})
    if dup:
        raise WorkbenchError(f"two solutions are named {dup[0]}: name them with --solution NAME=PATH")
    try:
        solutions.apply_expectations(rows, args.expect or [])
    except solutions.SolutionError as e:
        raise WorkbenchError(str(e))
    return rows, missing


def build_words(args: argparse.Namespace) -> List[str]:
    """The options that built the solutions (--language, --cxxflags), for the commands a command prints."""
    return ([f"--language {args.language}"] if getattr(args, "language", None) else []) + \
        ([f"--cxxflags {shlex.quote(args.cxxflags)}"] if getattr(args, "cxxflags", None) else [])


def solution_words(s: solutions.Solution) -> List[str]:
    """How to name s on a command line."""
    if s.outside:
        given = s.source or ""  # what the user gave, always there for an outside solution
        src = shown_path(given) if os.path.exists(given) else given
        return ["--solution", shlex.quote(f"{s.name}={src}")]
    return ["--programs", s.name]


class Progress:
    def __init__(self, total: int) -> None:
        self.total, self.done = total, 0
        self.tty = sys.stderr.isatty()
        self.start = time.monotonic()
        self.lock = threading.Lock()

    def cell(self, c: judge.Cell) -> None:
        with self.lock:
            self.done += 1
            if self.tty:
                line = f"[{self.done}/{self.total}] {c.solution.name} on {c.test.id}: {c.verdict}"
                sys.stderr.write("\r\033[K" + line[:report.columns() - 1])
                sys.stderr.flush()

    def end(self) -> None:
        if self.tty:
            sys.stderr.write("\r\033[K")
            sys.stderr.flush()


def jobs_of(args: argparse.Namespace) -> int:
    if args.timing:
        return 1
    if args.jobs is not None and args.jobs < 1:
        raise WorkbenchError(f"-j must be at least 1, not {args.jobs}")
    return args.jobs or pipeline.default_jobs()


def cmd_run(args: argparse.Namespace) -> int:
    limits = limits_of(args)
    for opt, path in (("--json", args.json), ("--markdown", args.markdown), ("--csv", args.csv)):
        check_writable(opt, path)
    jobs = jobs_of(args)
    tool = tests_mod.Tool(args.bin)
    execute.use_launcher(args.bin)
    rows, missing = build_solutions(args)
    for p in missing:
        log(f"note: {p.name} is not built ({shown_path(os.path.join(args.bin, p.name))} "
            "is missing); skipped")
    refs = reference.references(args.bin)
    with tempfile.TemporaryDirectory(prefix="workbench.") as work:
        try:
            tests = tests_mod.resolve(args.tests or ["@quick"], tool, work)
        except tests_mod.BadTest as e:
            raise WorkbenchError(str(e))
        for t in tests:
            if t.invalid:
                log(f"workbench: {t.id} {t.name} is not a valid instance: {t.invalid}")
            if t.warning:
                log(f"warning: {t.id} {t.warning}")
        valid = [t for t in tests if t.stats]
        progress = Progress(len(rows) * len(valid))
        runner = pipeline.Runner(jobs)
        cells, expected = pipeline.run_matrix(rows, valid, limits, tool, refs, runner, on_cell=progress.cell)
        progress.end()
        for t in valid:
            t.expected_source = expected[t.id].source

        claims = judge.claims(rows, missing, tests, cells, expected, args.allow_missing)
        verdict = "PASS" if all(c["holds"] for c in claims) and valid and rows else "FAIL"
        coverage = tests_mod.coverage(tests)
        shown = rows + [solutions.from_program(p) for p in missing]

        out = sys.stdout
        out.write(report.matrix_text(shown, tests, cells) + "\n\n")
        out.write("tests:\n" + report.test_legend(tests) + "\n")
        beside = any(c.beside for c in cells.values())
        out.write(report.wrap(report.legend(jobs, report.marks(shown, tests, cells), beside)) + "\n")
        failures = [cells[(s.name, t.id)] for s in rows for t in valid]
        failures = [c for c in failures if c.verdict not in (judge.Verdict.OK, judge.Verdict.DIFF)
                    and not (c.solution.outside and c.verdict == c.solution.expect)]
        package_failures = [f for t in valid for f in expected[t.id].failures]
        if failures or package_failures:
            out.write("\nfailures:\n")
            for f in package_failures:
                out.write(report.wrap(f, "  ") + "\n")

            def commands(c: judge.Cell) -> List[str]:
                src = c.test.replay_source()
                who = solution_words(c.solution) + (build_words(args) if c.solution.outside else [])
                lines = [f"seed {seed_of(c.test)}; replay: {wb_command(['run', *who, src], args.bin)}"]
                if c.verdict in (judge.Verdict.WA, judge.Verdict.RE, judge.Verdict.FMT):
                    target = who if c.solution.outside else [c.solution.name]
                    lines.append(f"shrink: {wb_command(['shrink', *target, src], args.bin)}")
                return lines

            out.writelines(line + "\n" for line in report.failures_text(failures, args.verbose, commands))
        caught = [c for c in cells.values() if c.verdict == judge.Verdict.DIFF]
        if caught and args.verbose:
            out.write("\ndifferences of the restricted solvers:\n")
            for c in caught:
                out.write(report.wrap(f"{c.solution.name} on {c.test.id}: {c.detail}; shrink: "
                                      f"{wb_command(['shrink', c.solution.name, c.test.replay_source()], args.bin)}",
                                      "  ") + "\n")
        out.write("\n" + report.wrap(coverage) + "\n\nclaims:\n")
        for claim in claims:
            out.write(report.wrap(f"[{'holds' if claim['holds'] else 'FAILS'}] {claim['text']}", "  ") + "\n")
        out.write(f"verdict: {verdict}\n")

        if args.json:
            files.write_atomic(args.json, report.json_text(rows, missing, tests, cells, claims, verdict, coverage,
                                                           limits, expected, jobs))
        if args.markdown:
            files.write_atomic(args.markdown, report.markdown(shown, tests, cells, claims, verdict, coverage, jobs))
        if args.csv:
            files.write_atomic(args.csv, report.csv_text(shown, tests, cells))
    return 0 if verdict == "PASS" else 1


def solutions_of(args: argparse.Namespace, bin_dir: str) -> List[subjects_mod.Subject]:
    """The SOLUTION arguments (positional and --solution) as Subjects."""
    given_all = list(getattr(args, "solutions", None) or []) + list(args.solution or [])
    if not given_all:
        raise WorkbenchError(f"{args.command} needs a solution: a package solver, a file (executable, .py, .cpp), "
                         "NAME=PATH or NAME='COMMAND ARGS'")
    execute.use_launcher(bin_dir)
    try:
        return subjects_mod.resolve_all(given_all, bin_dir, flags=args.cxxflags, exact_bytes=args.exact_bytes, log=log,
                                        language=args.language)
    except subjects_mod.BadSolution as e:
        tests_given = [w for w in given_all if tests_mod.is_recipe(w) or w.partition("=")[0] in tests_mod.KEYS]
        hint = ""
        if tests_given and args.command != "shrink":
            hint = (f"; {tests_given[0]!r} is a test, but {args.command} makes its own"
                    + (" (run takes tests)" if args.command == "stress" else ""))
        raise WorkbenchError(str(e) + hint)


def cmd_shrink(args: argparse.Namespace) -> int:
    limits = limits_of(args)
    check_writable("-o", args.output)
    words = list(args.args)
    if not args.solution:
        args.solutions, words = words[:1], words[1:]
    if len(words) != 1 or len(args.solution or args.solutions) != 1:
        hint = hints.recipe_hint(words[1], words, tests_mod.FAMILIES, tests_mod.KEYS) if len(words) > 1 else ""
        raise WorkbenchError(f"shrink takes one solution and one test: shrink SOLUTION TEST, or shrink --solution "
                         f"SOLUTION TEST{hint}")
    tool = tests_mod.Tool(args.bin)
    (subject,) = solutions_of(args, args.bin)
    with tempfile.TemporaryDirectory(prefix="workbench.") as work:
        try:
            (test,) = tests_mod.resolve(words, tool, work)
        except (tests_mod.BadTest, ValueError) as e:
            raise WorkbenchError(str(e))
        if test.invalid:
            raise WorkbenchError(f"{test.name} is not a valid instance: {test.invalid}")
        try:
            res = shrink_mod.shrink_instance(subject, subjects_mod.Answers(tool, args.bin), limits, work, test.path,
                                             budget=budget_of(args.time, args.max_runs))
        except RuntimeError as e:
            raise environment(str(e))
        if res is None:
            print(f"{subject.name} gives the expected output on {test.name}; nothing to shrink")
            return 1
        out = sys.stdout
        out.write(res.text(subject, f"from {test.name}, seed {seed_of(test)}"))
        if args.output:
            tests_mod.write_instance(args.output, res.a, res.queries)
            out.write(f"saved to {args.output}; replay: "
                      f"{replay_command(subject, args.output, args.bin, build_words(args))}\n")
    return 130 if res.stopped == shrink_mod.INTERRUPTED else 0


def budget_of(seconds: Optional[float], runs: Optional[int]) -> shrink_mod.Budget:
    """A shrink's budget from --time and --max-runs (None: no bound)."""
    if seconds is not None and not seconds > 0:
        raise WorkbenchError(f"--time must be a positive number of seconds, not {seconds:g}")
    if runs is not None and runs < 1:
        raise WorkbenchError(f"--max-runs must be at least 1, not {runs}")
    return shrink_mod.Budget(seconds, runs)


def replay_command(subject: subjects_mod.Subject, instance_path: str, bin_dir: str,
                   extra: Sequence[str] = ()) -> str:
    where = shlex.quote(shown_path(instance_path))
    return wb_command(["run", *solution_words(subject.solution), *extra, where], bin_dir)


def parse_shard(text: str) -> Tuple[int, int]:
    k_text, slash, n_text = text.partition("/")
    try:
        k, n = int(k_text), int(n_text)
    except ValueError:
        k = n = 0
    if not slash or n < 1 or not 1 <= k <= n:
        raise WorkbenchError(f"--shard takes K/N with 1 <= K <= N, not {text!r}")
    return k, n


def choices(text: str, known: Sequence[str], what: str) -> List[str]:
    """A comma-separated list of names from known, with a suggestion for a misspelling."""
    out = []
    for w in text.split(","):
        w = w.strip()
        if w not in known:
            raise WorkbenchError(f"unknown {what} {w!r}{hints.suggestion(w, known)} ({', '.join(known)})")
        out.append(w)
    return out


def cmd_stress(args: argparse.Namespace) -> int:
    tool = tests_mod.Tool(args.bin)
    subjects = solutions_of(args, args.bin)
    limits = limits_of(args)
    shard = parse_shard(args.shard)
    seed = args.seed if args.seed is not None else int.from_bytes(os.urandom(3), "big")
    all_families, all_shapes = stress_mod.gen_names()
    families = choices(args.families, all_families, "family") if args.families else all_families
    shapes = choices(args.queries, all_shapes, "query shape") if args.queries else all_shapes
    brute_n = programs_mod.brute_limit()
    max_n = args.max_n if args.max_n is not None else brute_n
    if not 1 <= max_n <= brute_n:
        raise WorkbenchError(f"--max-n must lie in 1..{brute_n} (brute_sol gives the answers)")
    if not args.shrink_time > 0:
        raise WorkbenchError(f"--shrink-time must be a positive number of seconds, not {args.shrink_time:g}")
    camp = stress_mod.Campaign(subjects, tool, args.bin, limits, seed, families, shapes, max_n)
    given_all = " ".join(s.given for s in subjects)
    limit_words = [f"--{k} {v:g}" for k, v in given_limits(args).items()] + build_words(args)
    same = [f"--seed {seed}", *limit_words] + ([f"--families {args.families}"] if args.families else []) + \
        ([f"--queries {args.queries}"] if args.queries else []) + \
        ([f"--max-n {max_n}"] if max_n != brute_n else [])
    rounds: Iterator[int]
    if args.round is not None:
        rounds, jobs = iter([args.round]), 1
        print(f"stress: round {args.round} of campaign seed {seed}: {camp.recipe(args.round)}")
    else:
        rounds = stress_mod.shard_rounds(shard, args.rounds)
        jobs = jobs_of(args)
        budget = []
        if args.rounds is not None:
            budget.append(f"rounds 0..{args.rounds - 1}")
        if args.time is not None:
            budget.append(f"{args.time:g}s")
        if shard != (1, 1):
            budget.append(f"shard {shard[0]}/{shard[1]}")
        print(f"stress: campaign seed {seed} ({', '.join(budget) or 'until the first failure'}), {jobs} workers, "
              f"{', '.join(s.name for s in subjects)}", flush=True)
    try:
        out = stress_mod.run(camp, rounds, jobs, args.time, log=sys.stderr)
    except RuntimeError as e:
        raise environment(str(e))
    rate = out.done / out.seconds if out.seconds > 0 else 0.0
    summary = f"{out.done} rounds in {out.seconds:.1f}s ({rate:.0f} rounds/s), largest n {out.largest_n}"
    if out.interrupted:
        print(f"stress: interrupted after {summary}")
        return 130
    if out.failure is None:
        print(f"stress: no failure: {summary}")
        return 0
    k, fails = out.failure
    broken = [c for n, c in fails if n == "workbench"]
    if broken:  # the round itself could not be made or answered
        print(f"stress: round {k} could not be played: {broken[0]}; after {summary}")
        print(f"  round {k}: {camp.recipe(k)}")
        return 2
    print(f"stress: round {k} fails: {', '.join(f'{n} ({c})' for n, c in fails)}; after {summary}")
    print(f"  round {k}: {camp.recipe(k)}")
    os.makedirs(args.output_dir, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="workbench.") as work:
        found = stress_mod.settle(camp, k, fails, work, args.output_dir, log=sys.stderr,
                                  shrink_seconds=args.shrink_time, shrink=not args.no_shrink)
    for f in found:
        if f.result is None or f.subject is None:
            print(f"  {f.subject.name if f.subject else 'workbench'}: {f.note}")
            continue
        print()
        sys.stdout.write("  " + f.result.text(f.subject, f"round {k}").replace("\n", "\n  ").rstrip(" "))
        print(f"  written to {shown_path(f.report_path)} "
              f"(the instance alone: {shown_path(f.instance_path)})")
        print(f"  replay the round: {wb_command(['stress', given_all, *same, '--round', str(k)], args.bin)}")
        shrunk = "shrunk " if f.result.shrunk else ""
        print(f"  replay the {shrunk}instance: {replay_command(f.subject, f.instance_path, args.bin, limit_words)}")
        again = "shrink again" if f.result.shrunk and not f.result.stopped else "shrink it"
        print(f"  {again}: {wb_command(['shrink', f.subject.given, *limit_words, shlex.quote(f.recipe)], args.bin)}")
    return 1


def cmd_check(args: argparse.Namespace) -> int:
    limits = limits_of(args)
    tool = tests_mod.Tool(args.bin)
    if len(args.solutions) != 1:
        raise WorkbenchError("check takes one solution: check SOLUTION (a source file, an executable, "
                             "NAME='COMMAND ARGS' or a package solver)")
    args.solution = None
    (subject,) = solutions_of(args, args.bin)
    if args.time <= 0 or args.runs < 1 or args.shrink_time <= 0:
        raise WorkbenchError("check needs --time and --shrink-time above 0 and --runs of at least 1")
    if not os.path.isdir(args.output_dir):
        raise WorkbenchError(f"--output-dir {args.output_dir}: no such folder")
    seed = args.seed if args.seed is not None else int.from_bytes(os.urandom(3), "big")
    # every printed command runs with check's limits, whose time limit is not run's default
    replay = [f"--{k} {v:g}" for k, v in given_limits(args).items()] + build_words(args)
    with tempfile.TemporaryDirectory(prefix="workbench-check.") as work:
        c = check_mod.Check(subject, tool, args.bin, limits, jobs_of(args), work, args.output_dir, sys.stderr, replay,
                            args.shrink_time)
        report = check_mod.run(c, args.time, seed, args.runs)
    print("\n".join(report.lines))
    return 0 if report.accepted else 1


def cmd_scale(args: argparse.Namespace) -> int:
    tool = tests_mod.Tool(args.bin)
    subjects = solutions_of(args, args.bin)
    if scale_mod.REFERENCE not in [s.name for s in subjects]:
        try:
            subjects.append(subjects_mod.resolve(scale_mod.REFERENCE, args.bin))
        except subjects_mod.BadSolution as e:
            raise WorkbenchError(str(e))
    families = choices(args.families, list(tests_mod.FAMILIES), "family") if args.families else scale_mod.FAMILIES
    # the task's largest n: the most that every exact solver must take
    n_max = min(p.n_max for p in programs_mod.solvers() if p.kind == "exact")
    if args.n_max is None:
        args.n_max = n_max
    if not 1 <= args.n_min <= args.n_max <= n_max:
        raise WorkbenchError(f"scale needs 1 <= --n-min <= --n-max <= {n_max}")
    if args.png and not figures.have_gnuplot():
        print("workbench: no plot: gnuplot is not installed (Debian: apt-get install gnuplot-nox); "
              "the table follows", file=sys.stderr)
        args.png = None
    ns = scale_mod.series_n(args.n_min, args.n_max)
    ticker = ticker_mod.Ticker(sys.stderr)
    with tempfile.TemporaryDirectory(prefix="workbench.") as work:
        table = scale_mod.measure(subjects, families, ns, args.runs, args.tl, tool, work, limits_of(args), ticker)
    ticker.clear()
    print("\n".join(scale_mod.report(table, subjects, families, ns, args.runs, args.tl, n_max)))
    if args.png:
        scale_mod.plot(args.png, table, subjects, families, ns, args.tl, n_max)
        print(f"plot: {shown_path(args.png)}")
    if args.json:
        files.write_atomic(args.json, scale_mod.json_text(table, subjects, families, args.tl, n_max))
    return 0


def cmd_gen(args: argparse.Namespace) -> int:
    tool = tests_mod.Tool(args.bin)
    try:
        items = tests_mod.expand_recipes(args.recipe)
    except tests_mod.BadTest as e:
        raise WorkbenchError(str(e))
    folder = args.output and (args.output.endswith(os.sep) or os.path.isdir(args.output))
    if args.hash:
        for recipe, path in items:
            if recipe:
                data = tool.generate_text(recipe)
            else:
                assert path is not None
                with open(path, "rb") as f:
                    data = f.read()
            print(f"{hashlib.sha256(data).hexdigest()}  {recipe or shown_path(path or '')}")
        return 0
    if folder:
        execute.use_launcher(args.bin)
        try:
            written = pipeline.write_test_set(items, args.output, tool, reference.references(args.bin),
                                              pipeline.Runner(jobs_of(args)), args.recipe)
        except pipeline.SetError as e:
            raise WorkbenchError(str(e))
        for line in written:
            print(line)
        return 0
    if len(items) != 1:
        raise WorkbenchError(f"{len(items)} instances cannot go into one file: give a folder, -o DIR/ "
                         "(numbered NN.in with NN.ans)")
    recipe, path = items[0]
    if recipe is None:
        raise WorkbenchError(f"{args.recipe[0]} is not a recipe")
    try:
        text = tool.generate_text(recipe)
    except tests_mod.BadTest as e:
        raise WorkbenchError(str(e))
    if args.output:
        check_writable("-o", args.output)
        files.write_atomic(args.output, text)
    else:
        sys.stdout.buffer.write(text)
    return 0


def cmd_validate(args: argparse.Namespace) -> int:
    tool = tests_mod.Tool(args.bin)
    status = 0
    with tempfile.TemporaryDirectory(prefix="workbench.") as work:
        tests = []
        for k, arg in enumerate(args.tests):
            # Each argument on its own, so one that is missing does not stop the rest.
            try:
                os.makedirs(os.path.join(work, str(k)))
                mine = tests_mod.resolve([arg], tool, os.path.join(work, str(k)))
            except tests_mod.BadTest as e:
                print(f"{arg}: {e}")
                status = 2
                continue
            for t in mine:
                code, text = tool.validate_text(t.path, strict=args.strict)
                print(f"{t.name}: {text}")
                if code:
                    status = 2
            tests += mine
        if tests:
            print(tests_mod.coverage(tests))
    return status


def cmd_families(args: argparse.Namespace) -> int:
    print("generator recipes: FAMILY [n=1000] [q=n] [seed=1] [vmin=1] [vmax=..] [queries=mixed] [len=16] [run=..] "
          "[step=..] [top=..]")
    width = max(map(len, list(tests_mod.FAMILIES) + list(tests_mod.QUERY_SHAPES)))
    print("families:")
    for k, v in tests_mod.FAMILIES.items():
        print(f"  {k:<{width}}  {v}")
    print("queries=:")
    for k, v in tests_mod.QUERY_SHAPES.items():
        print(f"  {k:<{width}}  {v}")
    print("test sets:")
    for k, members in tests_mod.SETS.items():
        print(f"  @{k}: " + "; ".join(members))
    print("  @all: every set above")
    tool = tests_mod.Tool(args.bin)
    print(f"restricted solvers checked against a model of their own number for n <= {pipeline.MODEL_N} and "
          f"n × q <= {pipeline.MODEL_WORK}: " + ", ".join(tool.models()))
    return 0


def cmd_bundle(args: argparse.Namespace) -> int:
    b = bundle_mod.make(args.program)
    if args.output:
        files.write_atomic(args.output, bundle_mod.text(b))
    else:
        sys.stdout.write(bundle_mod.text(b))
    if args.depfile:
        files.write_atomic(args.depfile, bundle_mod.depfile(args.output or "-", b))
    return 0


def cmd_package(args: argparse.Namespace) -> int:
    settings = package_mod.Settings(time_multiplier=args.time_multiplier, safety_margin=args.safety_margin,
                                    memory_mib=args.memory, output_mib=args.output_limit, license=args.license,
                                    author=args.author, source=args.source)
    out = package_mod.make(args.folder, args.tests, args.solution or [], args.expect or [], settings, args.bin,
                           jobs_of(args), log)
    print("\n".join(package_mod.report(out)))
    return 1 if out.failures else 0


def main(argv: Optional[Sequence[str]] = None) -> int:
    ap = argparse.ArgumentParser(prog=places.prog_name(), description=__doc__)
    ap.add_argument("--bin", default=DEFAULT_BIN, help=f"folder of the built programs (default {shown_path(DEFAULT_BIN)})")
    sub = ap.add_subparsers(dest="command", required=True)

    default = execute.Limits()

    def limits(p: argparse.ArgumentParser, which: Sequence[str] = tuple(LIMIT_OPTIONS)) -> None:
        # Defaults stay None here: Limits states them, and stress repeats only the options given.
        helps = {
            "tl": f"CPU time limit per run, seconds (default {default.time_s:g})",
            "wall": "wall-clock limit per run, seconds (default 2 × tl + 1)",
            "ml": f"memory limit per run: peak resident size, MiB (default {default.memory_mib:g}; 0: none)",
            "stack": f"stack limit per run, MiB (default {default.stack_mib:g})",
            "ol": f"output limit per run, MiB (default {default.output_mib:g})",
        }
        for k in which:
            p.add_argument(f"--{k}", type=float, help=helps[k])

    def solution_opts(p: argparse.ArgumentParser, many: bool = True) -> None:
        p.add_argument("--solution", action="append", metavar="[NAME=]PATH",
                       help="a solution of your own: an executable, a source file (.c, .cpp, .java, .kt, .py, .rs, "
                            ".go, .js; compiled once, as the languages command shows), or NAME='COMMAND ARGS'"
                            + ("; repeatable" if many else ""))
        p.add_argument("--cxxflags", help=f"g++ flags for .cpp solutions (default {solutions.CXXFLAGS!r})")
        p.add_argument("--language", metavar="KEY",
                       help="the language of source files, instead of their extension (for example pypy3 for "
                            "a .py file); the languages command lists them")
        p.add_argument("--exact-bytes", action="store_true",
                       help="judge outside solutions' output byte for byte (FMT) instead of as integers")

    p = sub.add_parser("run", help="run solutions on tests: matrix, claims and verdict")
    p.add_argument("tests", nargs="*", help="files, folders, @quick, @max, @all or recipes like 'small n=50 seed=3'")
    p.add_argument("--programs", help="comma-separated package solvers, or all (default: all nine, or none when "
                                      "--solution is given)")
    solution_opts(p)
    p.add_argument("--expect", action="append", metavar="NAME=VERDICT",
                   help="an outside solution's expected verdict: OK (default), WA, TLE, RE, MLE, OLE or FMT")
    p.add_argument("-j", "--jobs", type=int, help="runs at a time (default: the number of processors)")
    p.add_argument("--timing", action="store_true", help="one run at a time, for quiet times (as -j 1)")
    p.add_argument("--json", help="write the matrix, tests and claims as JSON")
    p.add_argument("--markdown", help="write the matrix as Markdown")
    p.add_argument("--csv", help="write one CSV row per run")
    p.add_argument("--allow-missing", action="store_true", help="solvers that are not built do not fail the verdict")
    p.add_argument("-v", "--verbose", action="store_true",
                   help="every failing test in full (not the first of each solution), and every difference of a "
                        "restricted solver")
    limits(p)
    p.set_defaults(fn=cmd_run)

    p = sub.add_parser("shrink", help="reduce a failing test to a smallest instance that fails the same way")
    p.add_argument("args", nargs="+", metavar="[SOLUTION] TEST",
                   help="a package solver or a solution of your own (unless --solution gives it), and a test "
                        "(a file or a recipe)")
    solution_opts(p, many=False)
    p.add_argument("-o", "--output", help="also write the smallest instance to this file")
    p.add_argument("--time", type=float, help="stop after this many seconds with the smallest failing instance "
                                              "found so far (default: no bound)")
    p.add_argument("--max-runs", type=int, help="stop after this many runs, the same way (default: no bound)")
    limits(p)
    p.set_defaults(fn=cmd_shrink)

    p = sub.add_parser("stress", help="random rounds from every family until the first failure, then shrink it")
    p.add_argument("solutions", nargs="*", metavar="SOLUTION",
                   help="package solvers or solutions of your own (as --solution)")
    solution_opts(p)
    p.add_argument("--seed", type=int, help="campaign seed (default: a random one, printed)")
    p.add_argument("--rounds", type=int, help="the campaign's rounds 0..N-1 (default: no end)")
    p.add_argument("--time", type=float, help="stop after this many seconds")
    p.add_argument("-j", "--jobs", type=int, help="worker processes (default: the number of cores)")
    p.add_argument("--shard", default="1/1", help="K/N: only the rounds k with k mod N = K-1")
    p.add_argument("--round", type=int, help="play only this round of the campaign (a replay)")
    p.add_argument("--families", help="comma-separated generator families (default: all)")
    p.add_argument("--queries", help="comma-separated query shapes (default: all)")
    p.add_argument("--max-n", type=int, help="largest n of a round (default: the most brute_sol answers)")
    p.add_argument("--output-dir", default=".", help="where a failure's files go (default: here)")
    p.add_argument("--shrink-time", type=float, default=shrink_mod.STRESS_SECONDS,
                   help=f"seconds the shrink of a failure may take (default {shrink_mod.STRESS_SECONDS:g}); "
                        "then the smallest failing instance found so far is reported")
    p.add_argument("--no-shrink", action="store_true", help="report a failing round as it is, without shrinking")
    limits(p)
    p.set_defaults(fn=cmd_stress, timing=False)

    p = sub.add_parser("check", help="is a solution right and fast enough? the test sets, a stress campaign and "
                                     "the growth with n, then one verdict")
    p.add_argument("solutions", nargs=1, metavar="SOLUTION",
                   help="a source file (.c, .cpp, .java, .kt, .py, .rs, .go, .js), an executable or NAME='COMMAND ARGS'")
    p.add_argument("--language", metavar="KEY", help="the file's language instead of its extension (pypy3 for a .py)")
    p.add_argument("--cxxflags", help=f"g++ flags for a .cpp solution (default {solutions.CXXFLAGS!r})")
    p.add_argument("--exact-bytes", action="store_true", help="judge the output byte for byte")
    p.add_argument("--time", type=float, default=check_mod.STRESS_SECONDS,
                   help=f"seconds of the stress campaign (default {check_mod.STRESS_SECONDS:g})")
    p.add_argument("--seed", type=int, help="the stress campaign's seed (default: a random one, printed)")
    p.add_argument("--shrink-time", type=float, default=shrink_mod.STRESS_SECONDS,
                   help=f"seconds the shrink of a failure may take (default {shrink_mod.STRESS_SECONDS:g})")
    p.add_argument("--runs", type=int, default=check_mod.GROWTH_RUNS,
                   help=f"runs per point of the growth measurement (default {check_mod.GROWTH_RUNS})")
    p.add_argument("-j", "--jobs", type=int, help="runs at a time (default: the number of processors)")
    p.add_argument("--output-dir", default=".", help="where a failure's instance and report go (default: here)")
    p.add_argument("--tl", type=float, default=check_mod.TIME_LIMIT,
                   help=f"the time limit, CPU seconds per run (default {check_mod.TIME_LIMIT:g})")
    limits(p, ("wall", "ml", "stack", "ol"))
    p.set_defaults(fn=cmd_check, timing=False)

    p = sub.add_parser("scale", help="time solutions against n = q: table, empirical exponent, time-limit verdict, plot")
    p.add_argument("solutions", nargs="*", metavar="SOLUTION",
                   help=f"package solvers or solutions of your own (as --solution); {scale_mod.REFERENCE} is "
                        "added for comparison")
    solution_opts(p)
    p.add_argument("--tl", type=float, default=2.0,
                   help="time limit the maximal tests must fit, seconds (default %(default)g); a point past it ends a series")
    p.add_argument("--runs", type=int, default=5, help="runs per point; the median counts (default %(default)s)")
    p.add_argument("--families", help="comma-separated generator families (default: uniform,divisors)")
    p.add_argument("--n-min", type=int, default=1000, help="smallest n (default %(default)s); n doubles from there")
    p.add_argument("--n-max", type=int, help="largest n (default: the task's, the most every exact solver takes)")
    p.add_argument("--png", default="scale.png", help="log-log plot (default %(default)s; '' for none)")
    p.add_argument("--json", help="write the points, exponents and verdicts as JSON")
    limits(p, ("ml", "stack"))
    p.set_defaults(fn=cmd_scale, wall=None, ol=None)

    p = sub.add_parser("gen", help="write generated instances (or their hashes); a test set with answers "
                                   "into a folder")
    p.add_argument("recipe", nargs="+", help="recipes, or @quick, @max, @all")
    p.add_argument("-o", "--output", help="a file for one instance, or a folder DIR/ for numbered NN.in and NN.ans")
    p.add_argument("-j", "--jobs", type=int, help="reference runs at a time (default: the number of processors)")
    p.add_argument("--hash", action="store_true", help="print the SHA-256 of each instance and its recipe")
    p.set_defaults(fn=cmd_gen, timing=False)

    p = sub.add_parser("validate", help="check instances against the task's contract")
    p.add_argument("tests", nargs="+")
    p.add_argument("--strict", action="store_true",
                   help="also the canonical format: one blank between numbers, the task's lines, one final "
                        "line feed, no leading zeros, signs or carriage returns")
    p.set_defaults(fn=cmd_validate)

    p = sub.add_parser("languages", help="the languages of solutions: compile and run commands, what is installed")
    p.set_defaults(fn=lambda args: print("\n".join(languages.listing(languages.table()))) or 0)

    p = sub.add_parser("package", help="write the task as a problem package for a judge, every submission checked")
    p.add_argument("folder", metavar="DIR", help="a new or empty folder; its name ([a-z0-9]+) is the problem's short name")
    p.add_argument("--tests", nargs="+", action="extend",
                   help="data/secret from these tests (files, folders, @sets, recipes) instead of the default set")
    p.add_argument("--solution", action="append", metavar="[NAME=]PATH",
                   help="a solution of your own (.cpp or .py) to add under submissions/; repeatable")
    p.add_argument("--expect", action="append", metavar="NAME=VERDICT",
                   help="its verdict and so its folder: OK (accepted, the default), WA, TLE or RE")
    defaults = package_mod.Settings()
    p.add_argument("--time-multiplier", type=float, default=defaults.time_multiplier,
                   help=f"time limit = slowest accepted run × this (default {defaults.time_multiplier:g})")
    p.add_argument("--safety-margin", type=float, default=defaults.safety_margin,
                   help=f"a wrong or slow submission must fail at this × the limit too (default "
                        f"{defaults.safety_margin:g})")
    p.add_argument("--memory", type=int, default=defaults.memory_mib,
                   help=f"memory limit, MiB of address space on the judge (default {defaults.memory_mib})")
    p.add_argument("--output-limit", type=int, default=defaults.output_mib,
                   help=f"output limit, MiB (default {defaults.output_mib})")
    p.add_argument("--license", default=defaults.license, help=f"one of {', '.join(package_mod.LICENSES)} "
                                                              f"(default {defaults.license})")
    p.add_argument("--author", default=defaults.author, help="the task's author")
    p.add_argument("--source", default=defaults.source, help=f"where the task is from (default {defaults.source!r})")
    p.add_argument("-j", "--jobs", type=int, help="runs at a time (default: the number of processors)")
    p.add_argument("--timing", action="store_true", help="one run at a time, for a quieter time limit (as -j 1)")
    p.set_defaults(fn=cmd_package)

    p = sub.add_parser("bundle", help="one source file of a program, the package's headers inlined, for a judge")
    p.add_argument("program", help="a program (gcdsum_fenwick, ..., sumdiff), gcdsum_validator, or a .cpp file")
    p.add_argument("-o", "--output", help="write it here (default: standard output)")
    p.add_argument("--depfile", help=argparse.SUPPRESS)  # for the build: what the bundle was made from
    p.set_defaults(fn=cmd_bundle)

    p = sub.add_parser("families", help="list generator families, query shapes and test sets")
    p.set_defaults(fn=cmd_families)

    words = list(sys.argv[1:] if argv is None else argv)
    command = next((w for k, w in enumerate(words) if not w.startswith("-") and (k == 0 or words[k - 1] != "--bin")),
                   None)
    if command is not None and command not in sub.choices and hints.suggestion(command, sub.choices):
        sys.stderr.write(ap.format_usage())
        raise WorkbenchError(f"unknown command {command!r}{hints.suggestion(command, sub.choices)}")
    args, extra = ap.parse_known_args(argv)
    given = sub.choices[args.command]
    if extra:
        place_extra(args, extra, given, ap)
    args.bin = os.path.abspath(args.bin)
    programs_mod.use_bin(args.bin)  # the table and the families: that build's gcdsum_tool
    return args.fn(args)


def place_extra(args: argparse.Namespace, extra: List[str], given: argparse.ArgumentParser,
                top: argparse.ArgumentParser) -> None:
    """What argparse left over: an unknown option gets the closest known one
    and the command's usage; words after an option join the command's list
    of positional words (shrink SOLUTION --tl 1 TEST)."""
    unknown = [w for w in extra if w.startswith("-") and w != "-"]
    if unknown:
        word = unknown[0].partition("=")[0]
        known = [o for p in (given, top) for a in p._actions for o in a.option_strings if o.startswith("--")]
        sys.stderr.write(given.format_usage())
        raise WorkbenchError(f"{args.command}: unknown option {word}{hints.suggestion(word, known)} "
                             f"({places.command([args.command, '--help'])} lists them)")
    lists = [a for a in given._actions if not a.option_strings and a.nargs in ("*", "+")]
    if not lists:
        sys.stderr.write(given.format_usage())
        raise WorkbenchError(f"{args.command}: unexpected {' '.join(map(shlex.quote, extra))}")
    setattr(args, lists[-1].dest, list(getattr(args, lists[-1].dest) or []) + extra)
