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

from . import execute, judge, pipeline, reference, report, solutions
from . import programs as programs_mod
from . import shrink as shrink_mod
from . import tests as tests_mod
from .programs import ROOT

DEFAULT_BIN = os.path.join(ROOT, "build", "bin")
SMALL_ENOUGH = 8  # a shrunk instance this small ends the search over starting queries


class UsageError(Exception):
    pass


def wb_command(args, bin_dir):
    """The one-line command that repeats something, as typed from the root."""
    cmd = ["tools/workbench"]
    if os.path.realpath(bin_dir) != os.path.realpath(DEFAULT_BIN):
        cmd += ["--bin", shlex.quote(tests_mod.path_from_root(bin_dir))]
    return " ".join(cmd + list(args))


def seed_of(test):
    if not test.recipe:
        return "none (a fixed instance)"
    for w in test.recipe.split()[1:]:
        if w.startswith("seed="):
            return w[5:]
    return "1 (the default)"


def pick_programs(names):
    table = programs_mod.solvers()
    if names is None or names == "all":
        return table
    by_name = {p.name: p for p in table}
    out = []
    for n in filter(None, (x.strip() for x in names.split(","))):
        if n not in by_name:
            hint = f"; to run a solution of your own: --solution {n}" if ("/" in n or os.path.exists(n)) else ""
            raise UsageError(f"{n!r} is not one of the package's solvers ({', '.join(by_name)}){hint}")
        out.append(by_name[n])
    return out


def limits_of(args):
    try:
        return execute.Limits(time_s=args.tl, memory_mib=args.ml, stack_mib=args.stack, wall_s=args.wall,
                              output_mib=args.ol)
    except execute.LimitError as e:
        raise UsageError(str(e))


def check_writable(option, path):
    """Refuses a report path that cannot be written, before anything runs."""
    if path is None:
        return
    folder = os.path.dirname(os.path.abspath(path))
    if os.path.isdir(path):
        raise UsageError(f"{option} {path}: is a folder")
    if not os.path.isdir(folder):
        raise UsageError(f"{option} {path}: the folder {folder} does not exist")
    if not os.access(path if os.path.exists(path) else folder, os.W_OK):
        raise UsageError(f"{option} {path}: not writable")


def log(msg):
    print(msg, file=sys.stderr, flush=True)


def build_solutions(args):
    """The rows of a run: package solvers (by --programs, or all nine when
    there is no --solution) and outside solutions, built."""
    progs = pick_programs(args.programs if args.programs or not args.solution else "")
    missing = programs_mod.locate(progs, args.bin)
    rows = [solutions.from_program(p) for p in progs if p.path]
    for spec in args.solution or []:
        try:
            rows.append(solutions.build(spec, flags=args.cxxflags, log=log, exact_bytes=args.exact_bytes))
        except solutions.SolutionError as e:
            raise UsageError(str(e))
    names = [s.name for s in rows]
    dup = sorted({n for n in names if names.count(n) > 1})
    if dup:
        raise UsageError(f"two solutions are named {dup[0]}: name them with --solution NAME=PATH")
    try:
        solutions.apply_expectations(rows, args.expect or [])
    except solutions.SolutionError as e:
        raise UsageError(str(e))
    return rows, missing


def solution_words(s):
    """How to name s on a command line."""
    if s.outside:
        src = tests_mod.path_from_root(s.source) if os.path.exists(s.source) else s.source
        return ["--solution", shlex.quote(f"{s.name}={src}")]
    return ["--programs", s.name]


class Progress:
    def __init__(self, total):
        self.total, self.done = total, 0
        self.tty = sys.stderr.isatty()
        self.start = time.monotonic()
        self.lock = threading.Lock()

    def cell(self, c):
        with self.lock:
            self.done += 1
            if self.tty:
                sys.stderr.write(f"\r\033[K[{self.done}/{self.total}] {c.solution.name} on {c.test.id}: {c.verdict}")
                sys.stderr.flush()

    def end(self):
        if self.tty:
            sys.stderr.write("\r\033[K")
            sys.stderr.flush()


def jobs_of(args):
    if args.timing:
        return 1
    if args.jobs is not None and args.jobs < 1:
        raise UsageError(f"-j must be at least 1, not {args.jobs}")
    return args.jobs or pipeline.default_jobs()


def cmd_run(args):
    limits = limits_of(args)
    for opt, path in (("--json", args.json), ("--markdown", args.markdown), ("--csv", args.csv)):
        check_writable(opt, path)
    jobs = jobs_of(args)
    tool = tests_mod.Tool(args.bin)
    execute.use_launcher(args.bin)
    rows, missing = build_solutions(args)
    for p in missing:
        log(f"note: {p.name} is not built ({tests_mod.path_from_root(os.path.join(args.bin, p.name))} "
            "is missing); skipped")
    refs = reference.references(args.bin)
    with tempfile.TemporaryDirectory(prefix="workbench.") as work:
        try:
            tests = tests_mod.resolve(args.tests or ["@quick"], tool, work)
        except tests_mod.BadTest as e:
            raise UsageError(str(e))
        for t in tests:
            if t.invalid:
                log(f"workbench: {t.id} {t.name} is not a valid instance: {t.invalid}")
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
        out.write(report.legend(jobs) + "\n")
        failures = [c for c in cells.values() if c.verdict not in ("OK", "DIFF")
                    and not (c.solution.outside and c.verdict == c.solution.expect)]
        package_failures = [f for t in valid for f in expected[t.id].failures]
        if failures or package_failures:
            out.write("\nfailures:\n")
            for f in package_failures:
                out.write(f"  {f}\n")
            for c in failures:
                src = c.test.replay_source()
                who = solution_words(c.solution)
                out.write(f"  {c.solution.name} on {c.test.id}: {c.verdict}: {c.detail}\n")
                for line in c.stderr[:3]:
                    out.write(f"    stderr: {line[:200]}\n")
                out.write(f"    seed {seed_of(c.test)}; replay: {wb_command(['run', *who, src], args.bin)}\n")
                if c.verdict in ("WA", "RE", "FMT"):
                    target = who if c.solution.outside else [c.solution.name]
                    out.write(f"    shrink: {wb_command(['shrink', *target, src], args.bin)}\n")
        caught = [c for c in cells.values() if c.verdict == "DIFF"]
        if caught and args.verbose:
            out.write("\ndifferences of the restricted solvers:\n")
            for c in caught:
                out.write(f"  {c.solution.name} on {c.test.id}: {c.detail}; shrink: "
                          f"{wb_command(['shrink', c.solution.name, c.test.replay_source()], args.bin)}\n")
        out.write("\n" + coverage + "\n\nclaims:\n")
        for c in claims:
            out.write(f"  [{'holds' if c['holds'] else 'FAILS'}] {c['text']}\n")
        out.write(f"verdict: {verdict}\n")

        if args.json:
            with open(args.json, "w") as f:
                f.write(report.json_text(rows, missing, tests, cells, claims, verdict, coverage, limits, expected,
                                         jobs))
        if args.markdown:
            with open(args.markdown, "w") as f:
                f.write(report.markdown(shown, tests, cells, claims, verdict, coverage, jobs))
        if args.csv:
            with open(args.csv, "w") as f:
                f.write(report.csv_text(shown, tests, cells))
    return 0 if verdict == "PASS" else 1


def cmd_shrink(args):
    limits = limits_of(args)
    check_writable("-o", args.output)
    if args.solution:
        if len(args.args) != 1:
            raise UsageError("shrink --solution X takes one TEST")
        args.programs = ""
        test_arg = args.args[0]
        if len(args.solution) != 1:
            raise UsageError("shrink takes one solution")
    else:
        if len(args.args) != 2:
            raise UsageError("usage: shrink PROGRAM TEST, or shrink --solution PATH TEST")
        args.programs, test_arg = args.args
    tool = tests_mod.Tool(args.bin)
    execute.use_launcher(args.bin)
    args.expect, args.exact_bytes = [], getattr(args, "exact_bytes", False)
    rows, missing = build_solutions(args)
    if missing:
        raise UsageError(f"{missing[0].name} is not built in {args.bin}")
    if len(rows) != 1:
        raise UsageError("shrink takes one program")
    program = rows[0]
    refs = reference.references(args.bin)
    with tempfile.TemporaryDirectory(prefix="workbench.") as work:
        try:
            (test,) = tests_mod.resolve([test_arg], tool, work)
        except (tests_mod.BadTest, ValueError) as e:
            raise UsageError(str(e))
        if test.invalid:
            raise UsageError(f"{test.name} is not a valid instance: {test.invalid}")
        test.id = "T1"
        exp = reference.trusted(test, tool, refs, pipeline.Runner(1))
        for f in exp.failures:
            log(f"workbench: {f}")
        if exp.answers is None or exp.unknown:
            raise SystemExit("workbench: no trusted answers for this test; cannot tell what is expected")
        a, queries = test.values, test.queries
        expected = exp.answers
        first = execute.run(program.argv, test.path, limits)
        s = shrink_mod.Shrinker(program, tool, limits, work)
        s.target = shrink_mod.category(program, first, limits, expected)
        if s.target == "ok":
            print(f"{program.name} gives the expected output on {test.name}; nothing to shrink")
            return 1
        numbers, _ = reference.parse_numbers(first.stdout)
        starts = [None]
        if numbers is not None and s.target == "wrong":
            # The shortest differing queries first: the less they cover, the
            # less there is to cut away.
            differ = [k for k in range(len(queries)) if k >= len(numbers) or numbers[k] != expected[k]]
            differ.sort(key=lambda k: queries[k][1] - queries[k][0])
            starts = [k + 1 for k in differ[:3]] or [None]
        best = None
        for start in starts:
            got = s.shrink(a, queries, expected, start)
            if best is None or (len(got[0]), len(got[1]), sum(got[0])) < (len(best[0]), len(best[1]), sum(best[0])):
                best = got
            if len(best[0]) <= SMALL_ENOUGH:
                break
        a2, q2, e2, run = best
        if e2 is None and s.target != "crash":
            e2 = tool.answers(s.path)
        what = {"crash": "crashes or exceeds a limit", "wrong": "differs from the task's answer",
                "format": "prints the right numbers in the wrong format"}[s.target]
        out = sys.stdout
        out.write(f"{program.name} {what}; shrunk from n {len(a)}, q {len(queries)} to n {len(a2)}, "
                  f"q {len(q2)} in {s.runs} runs (from {test.name}, seed {seed_of(test)})\n")
        out.write("instance:\n" + tests_mod.instance_text(a2, q2))
        if e2 is not None:
            out.write("expected:\n" + "".join(f"{x}\n" for x in e2))
        if s.target == "crash":
            out.write(f"got: {run.describe()}\n")
            err = run.stderr.decode(errors="replace").strip()
            if err:
                out.write(err[:600] + "\n")
        else:
            out.write("got:\n" + run.stdout.decode(errors="replace"))
        if args.output:
            tests_mod.write_instance(args.output, a2, q2)
            out.write(f"saved to {args.output}; replay: "
                      f"{wb_command(['run', *solution_words(program), shlex.quote(tests_mod.path_from_root(args.output))], args.bin)}\n")
    return 0


def cmd_gen(args):
    tool = tests_mod.Tool(args.bin)
    try:
        items = tests_mod.expand_recipes(args.recipe)
    except tests_mod.BadTest as e:
        raise UsageError(str(e))
    folder = args.output and (args.output.endswith(os.sep) or os.path.isdir(args.output))
    if args.hash:
        for recipe, path in items:
            data = tool.generate_text(recipe) if recipe else open(path, "rb").read()
            print(f"{hashlib.sha256(data).hexdigest()}  {recipe or tests_mod.path_from_root(path)}")
        return 0
    if folder:
        execute.use_launcher(args.bin)
        try:
            written = pipeline.write_test_set(items, args.output, tool, reference.references(args.bin),
                                              pipeline.Runner(jobs_of(args)), args.recipe)
        except pipeline.SetError as e:
            raise UsageError(str(e))
        for line in written:
            print(line)
        return 0
    if len(items) != 1:
        raise UsageError(f"{len(items)} instances cannot go into one file: give a folder, -o DIR/ "
                         "(numbered NN.in with NN.ans)")
    recipe, path = items[0]
    if recipe is None:
        raise UsageError(f"{args.recipe[0]} is not a recipe")
    try:
        text = tool.generate_text(recipe)
    except tests_mod.BadTest as e:
        raise UsageError(str(e))
    if args.output:
        check_writable("-o", args.output)
        with open(args.output, "wb") as f:
            f.write(text)
    else:
        sys.stdout.buffer.write(text)
    return 0


def cmd_validate(args):
    tool = tests_mod.Tool(args.bin)
    status = 0
    with tempfile.TemporaryDirectory(prefix="workbench.") as work:
        tests = []
        for arg in args.tests:
            # Each argument on its own, so one that is missing does not stop the rest.
            try:
                tests += tests_mod.resolve([arg], tool, work)
            except tests_mod.BadTest as e:
                print(f"{arg}: cannot be read: {e}")
                status = 2
        for t in tests:
            code, text = tool.validate_text(t.path, strict=args.strict)
            print(f"{t.name}: {text}")
            if code:
                status = 2
        if tests:
            print(tests_mod.coverage(tests))
    return status


def cmd_families(args):
    print("generator recipes: FAMILY [n=1000] [q=n] [seed=1] [vmin=1] [vmax=..] [queries=mixed] [len=16] [run=..]")
    print("families:")
    for k, v in tests_mod.FAMILIES.items():
        print(f"  {k:<11} {v}")
    print("queries=:")
    for k, v in tests_mod.QUERY_SHAPES.items():
        print(f"  {k:<11} {v}")
    print("test sets:")
    for k, v in tests_mod.SETS.items():
        print(f"  @{k}: " + "; ".join(v))
    print("  @all: every set above")
    tool = tests_mod.Tool(args.bin)
    print(f"restricted solvers checked against a model of their own number for n <= {pipeline.MODEL_N}: "
          + ", ".join(tool.models()))
    return 0


def main(argv=None):
    ap = argparse.ArgumentParser(prog="tools/workbench", description=__doc__)
    ap.add_argument("--bin", default=DEFAULT_BIN, help="folder of the built programs (default build/bin)")
    sub = ap.add_subparsers(dest="command", required=True)

    def limits(p):
        p.add_argument("--tl", type=float, default=5.0, help="CPU time limit per run, seconds (default 5)")
        p.add_argument("--wall", type=float, help="wall-clock limit per run, seconds (default 2 × tl + 1)")
        p.add_argument("--ml", type=float, default=1024,
                       help="memory limit per run: peak resident size, MiB (default 1024; 0: none)")
        p.add_argument("--stack", type=float, default=8, help="stack limit per run, MiB (default 8)")
        p.add_argument("--ol", type=float, default=64, help="output limit per run, MiB (default 64)")

    def solution_opts(p, many=True):
        p.add_argument("--solution", action="append", metavar="[NAME=]PATH",
                       help="a solution of your own: an executable, a .cpp file (compiled with g++ at C++20 -O2), "
                            "a .py file, or NAME='COMMAND ARGS'" + ("; repeatable" if many else ""))
        p.add_argument("--cxxflags", default=solutions.CXXFLAGS,
                       help=f"g++ flags for .cpp solutions (default {solutions.CXXFLAGS!r})")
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
    p.add_argument("-v", "--verbose", action="store_true", help="also list every difference of a restricted solver")
    limits(p)
    p.set_defaults(fn=cmd_run)

    p = sub.add_parser("shrink", help="reduce a failing test to a smallest instance that fails the same way")
    p.add_argument("args", nargs="+", metavar="[PROGRAM] TEST",
                   help="a package solver and a test (a file or a recipe), or only the test with --solution")
    solution_opts(p, many=False)
    p.add_argument("-o", "--output", help="also write the smallest instance to this file")
    limits(p)
    p.set_defaults(fn=cmd_shrink)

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

    p = sub.add_parser("families", help="list generator families, query shapes and test sets")
    p.set_defaults(fn=cmd_families)

    args = ap.parse_args(argv)
    args.bin = os.path.abspath(args.bin)
    try:
        return args.fn(args)
    except UsageError as e:
        print(f"workbench: {e}", file=sys.stderr)
        return 2
