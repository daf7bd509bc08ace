"""tools/workbench: compare the range gcd-sum solvers on generated and shipped
instances, check the package's claims, and shrink every disagreement."""

import argparse
import hashlib
import os
import shlex
import sys
import tempfile
import time

from . import execute, judge, models, report
from . import programs as programs_mod
from . import hints
from . import shrink as shrink_mod
from . import stress as stress_mod
from . import scale as scale_mod
from . import subjects as subjects_mod
from . import ticker as ticker_mod
from . import tests as tests_mod
from .programs import ROOT

DEFAULT_BIN = os.path.join(ROOT, "build", "bin")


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
    if not names:
        return table
    by_name = {p.name: p for p in table}
    out = []
    for n in names.split(","):
        n = n.strip()
        if n not in by_name:
            raise SystemExit(f"workbench: {n!r} is not a range gcd-sum solver ({', '.join(by_name)})")
        out.append(by_name[n])
    return out


def limits_of(args):
    return execute.Limits(time_s=args.tl, memory_mib=args.ml, stack_mib=args.stack)


class Progress:
    def __init__(self, total):
        self.total, self.done = total, 0
        self.tty = sys.stderr.isatty()
        self.start = time.monotonic()

    def step(self, what):
        self.done += 1
        if self.tty:
            sys.stderr.write(f"\r\033[K[{self.done}/{self.total}] {what}")
            sys.stderr.flush()

    def test_done(self, test):
        if not self.tty:
            sys.stderr.write(f"run: [{self.done}/{self.total}] {test.id} {test.name} done "
                             f"({time.monotonic() - self.start:.1f}s)\n")
            sys.stderr.flush()

    def end(self):
        if self.tty:
            sys.stderr.write("\r\033[K")
            sys.stderr.flush()


def claims_of(present, missing, tests, cells, allow_missing):
    valid = [t for t in tests if t.stats]
    claims = []
    invalid = [t for t in tests if t.invalid]
    if invalid:
        claims.append({"claim": "valid tests", "holds": False,
                       "text": "every test is a valid instance: " + "; ".join(
                           f"{t.id} {t.name}: {t.invalid}" for t in invalid)})
    exact = [p for p in present if p.kind == "exact"]
    if exact:
        bad = [(p, t) for p in exact for t in valid if cells[(p.name, t.id)].verdict != "OK"]
        text = f"every exact solver is OK on every test ({', '.join(p.name for p in exact)}; {len(valid)} tests)"
        if bad:
            text += ": not so for " + "; ".join(
                f"{p.name} on {t.id} ({cells[(p.name, t.id)].verdict}: {cells[(p.name, t.id)].detail})"
                for p, t in bad[:12]) + (f"; and {len(bad) - 12} more" if len(bad) > 12 else "")
        claims.append({"claim": "exact", "programs": [p.name for p in exact], "holds": not bad,
                       "failures": [{"program": p.name, "test": t.id} for p, t in bad], "text": text})
    for p in present:
        if p.kind != "restricted":
            continue
        mine = [cells[(p.name, t.id)] for t in valid]
        caught = [c for c in mine if c.verdict == "DIFF"]
        wrong = [c for c in mine if c.verdict not in ("OK", "DIFF")]
        modelled = [c for c in mine if c.model == "match"]
        if caught:
            first = caught[0]
            text = (f"{p.name} differs from the task's answer, as documented: caught by "
                    f"{', '.join(c.test.id for c in caught)} (first: {first.test.id} {first.detail})")
        else:
            text = f"{p.name} differs from the task's answer on some input: no test in this set catches it"
        if modelled:
            text += f"; prints its own number on the {len(modelled)} tests with a model"
        if wrong:
            text += "; but " + "; ".join(f"{c.test.id}: {c.verdict} ({c.detail})" for c in wrong[:6])
        claims.append({"claim": "restricted", "program": p.name, "holds": bool(caught) and not wrong,
                       "caught_by": [c.test.id for c in caught], "model_checked": [c.test.id for c in modelled],
                       "failures": [c.test.id for c in wrong], "text": text})
    if missing:
        text = "not built, so not checked: " + ", ".join(p.name for p in missing)
        claims.append({"claim": "built", "holds": allow_missing, "missing": [p.name for p in missing],
                       "text": text + (" (allowed by --allow-missing)" if allow_missing else "")})
    return claims


def cmd_run(args):
    progs = pick_programs(args.programs)
    missing = programs_mod.locate(progs, args.bin)
    present = [p for p in progs if p.path]
    tool = tests_mod.Tool(args.bin)
    limits = limits_of(args)
    for p in missing:
        print(f"note: {p.name} is not built ({tests_mod.path_from_root(os.path.join(args.bin, p.name))} "
              "is missing); skipped", file=sys.stderr)
    with tempfile.TemporaryDirectory(prefix="workbench.") as work:
        try:
            tests = tests_mod.resolve(args.tests or ["@quick"], tool, work)
        except tests_mod.BadTest as e:
            raise SystemExit(f"workbench: {e}")
        valid = [t for t in tests if t.stats]
        for t in tests:
            t.expected_source = None
            if t.stats:
                t.values, t.queries = tests_mod.read_instance(t.path)
            else:
                print(f"workbench: {t.id} {t.name} is not a valid instance: {t.invalid}", file=sys.stderr)
        cells, disagreements = {}, []
        prog = Progress(len(present) * len(valid))
        exact = [p for p in present if p.kind == "exact"]
        restricted = [p for p in present if p.kind != "exact"]
        for t in valid:
            expected = None
            if t.stats["n"] <= 2000:
                expected = tool.answers(t.path)
                t.expected_source = "brute_sol"
            runs = {}
            for p in exact:
                prog.step(f"{p.name} on {t.id} ({t.name})")
                runs[p.name] = execute.run(p.path, t.path, limits)
            if expected is None:
                outputs = []
                for p in exact:
                    r = runs[p.name]
                    numbers = None if judge.run_problem(r, limits) else judge.parse(r.stdout)[0]
                    outputs.append((p.name, numbers))
                expected, t.expected_source, dis = judge.consensus(t, outputs, tool)
                if dis:
                    disagreements.append(dis)
            for p in exact:
                c = judge.Cell(p, t)
                judge.judge(c, runs[p.name], limits, expected, None)
                cells[(p.name, t.id)] = c
            for p in restricted:
                prog.step(f"{p.name} on {t.id} ({t.name})")
                r = execute.run(p.path, t.path, limits)
                c = judge.Cell(p, t)
                judge.judge(c, r, limits, expected, judge.model_answers(p.name, t))
                cells[(p.name, t.id)] = c
            prog.test_done(t)
            for c in list(cells.values()):
                c.numbers = None  # large outputs are not kept past their test
        prog.end()

        claims = claims_of(present, missing, tests, cells, args.allow_missing)
        verdict = "PASS" if all(c["holds"] for c in claims) and valid else "FAIL"
        coverage = tests_mod.coverage(tests)

        out = sys.stdout
        shown = present + missing
        out.write(report.matrix_text(shown, tests, cells) + "\n\n")
        out.write("tests:\n" + report.test_legend(tests) + "\n")
        out.write(report.LEGEND + "\n")
        failures = [c for c in cells.values() if c.verdict not in ("OK", "DIFF")]
        if failures or disagreements:
            out.write("\nfailures:\n")
            for d in disagreements:
                out.write(f"  {d}\n")
            for c in failures:
                src = c.test.replay_source()
                out.write(f"  {c.program.name} on {c.test.id}: {c.verdict}: {c.detail}\n")
                out.write(f"    seed {seed_of(c.test)}; replay: "
                          f"{wb_command(['run', '--programs', c.program.name, src], args.bin)}\n")
                if c.verdict in ("WA", "RE", "FMT"):
                    out.write(f"    shrink: {wb_command(['shrink', c.program.name, src], args.bin)}\n")
        caught = [c for c in cells.values() if c.verdict == "DIFF"]
        if caught and args.verbose:
            out.write("\ndifferences of the restricted solvers:\n")
            for c in caught:
                out.write(f"  {c.program.name} on {c.test.id}: {c.detail}; shrink: "
                          f"{wb_command(['shrink', c.program.name, c.test.replay_source()], args.bin)}\n")
        out.write("\n" + coverage + "\n\nclaims:\n")
        for c in claims:
            out.write(f"  [{'holds' if c['holds'] else 'FAILS'}] {c['text']}\n")
        out.write(f"verdict: {verdict}\n")

        if args.json:
            with open(args.json, "w") as f:
                f.write(report.json_text(present, missing, tests, cells, claims, verdict, coverage, limits,
                                         disagreements))
        if args.markdown:
            with open(args.markdown, "w") as f:
                f.write(report.markdown(shown, tests, cells, claims, verdict, coverage))
        if args.csv:
            with open(args.csv, "w") as f:
                f.write(report.csv_text(shown, tests, cells))
    return 0 if verdict == "PASS" else 1


def solutions_of(args, bin_dir):
    """The SOLUTION arguments (positional and --solution) as Subjects."""
    specs = list(args.solution or []) + list(getattr(args, "solutions", None) or [])
    if not specs:
        raise SystemExit(f"workbench: {args.command} needs a solution (a package solver, a file, NAME=PATH "
                         "or NAME='CMD ARGS')")
    try:
        return subjects_mod.resolve_all(specs, bin_dir)
    except subjects_mod.BadSolution as e:
        raise SystemExit(f"workbench: {e}")


def cmd_shrink(args):
    words = list(args.args)
    if not args.solution:
        args.solution = words[:1]
        words = words[1:]
    if len(words) != 1 or len(args.solution) != 1:
        hint = hints.recipe_hint(words[1], words, tests_mod.FAMILIES, tests_mod.KEYS) if len(words) > 1 else ""
        raise SystemExit(f"workbench: shrink takes one solution and one test: shrink SOLUTION TEST{hint}")
    tool = tests_mod.Tool(args.bin)
    (subject,) = solutions_of(args, args.bin)
    limits = limits_of(args)
    with tempfile.TemporaryDirectory(prefix="workbench.") as work:
        try:
            (test,) = tests_mod.resolve(words, tool, work)
        except (tests_mod.BadTest, ValueError) as e:
            raise SystemExit(f"workbench: {e}")
        if test.invalid:
            raise SystemExit(f"workbench: {test.name} is not a valid instance: {test.invalid}")

        def answers(path, a, queries):
            return subjects_mod.expected(tool, args.bin, path, a, queries, limits)

        res = shrink_mod.shrink_instance(subject, answers, limits, work, test.path)
        if res is None:
            print(f"{subject.name} gives the expected output on {test.name}; nothing to shrink")
            return 1
        out = sys.stdout
        out.write(res.text(subject, f"from {test.name}, seed {seed_of(test)}"))
        if args.output:
            tests_mod.write_instance(args.output, res.a, res.queries)
            out.write(f"saved to {args.output}; replay: {replay_command(subject, args.output, args.bin)}\n")
    return 0


def replay_command(subject, instance_path, bin_dir):
    where = shlex.quote(tests_mod.path_from_root(instance_path))
    if subject.kind != "exact" or subject.spec == subject.name and subject.argv[0].startswith(bin_dir):
        return wb_command(["run", "--programs", subject.name, where], bin_dir)
    return wb_command(["shrink", shlex.quote(subject.spec), where], bin_dir)


def parse_shard(text):
    k, slash, n = text.partition("/")
    try:
        k, n = int(k), int(n)
    except ValueError:
        k = n = 0
    if not slash or n < 1 or not 1 <= k <= n:
        raise SystemExit(f"workbench: --shard takes K/N with 1 <= K <= N, not {text!r}")
    return k, n


def choices(text, known, what):
    """A comma-separated list of names from known, with a suggestion for a misspelling."""
    out = []
    for w in text.split(","):
        w = w.strip()
        if w not in known:
            raise SystemExit(f"workbench: unknown {what} {w!r}{hints.suggestion(w, known)} ({', '.join(known)})")
        out.append(w)
    return out


def cmd_stress(args):
    tool = tests_mod.Tool(args.bin)
    subjects = solutions_of(args, args.bin)
    limits = limits_of(args)
    shard = parse_shard(args.shard)
    seed = args.seed if args.seed is not None else int.from_bytes(os.urandom(3), "big")
    all_families, all_shapes = stress_mod.gen_names()
    families = choices(args.families, all_families, "family") if args.families else all_families
    shapes = choices(args.queries, all_shapes, "query shape") if args.queries else all_shapes
    if not 1 <= args.max_n <= 2000:
        raise SystemExit("workbench: --max-n must lie in 1..2000 (brute_sol gives the answers)")
    camp = stress_mod.Campaign(subjects, tool, args.bin, limits, seed, families, shapes, args.max_n)
    specs = " ".join(shlex.quote(s.spec) for s in subjects)
    same = [f"--seed {seed}"] + ([f"--families {args.families}"] if args.families else []) + \
        ([f"--queries {args.queries}"] if args.queries else []) + \
        ([f"--max-n {args.max_n}"] if args.max_n != 2000 else [])
    if args.round is not None:
        rounds, jobs = iter([args.round]), 1
        print(f"stress: round {args.round} of campaign seed {seed}: {camp.recipe(args.round)}")
    else:
        rounds = stress_mod.shard_rounds(shard, args.rounds)
        jobs = args.jobs or os.cpu_count() or 1
        budget = []
        if args.rounds is not None:
            budget.append(f"rounds 0..{args.rounds - 1}")
        if args.time is not None:
            budget.append(f"{args.time:g}s")
        if shard != (1, 1):
            budget.append(f"shard {shard[0]}/{shard[1]}")
        print(f"stress: campaign seed {seed} ({', '.join(budget) or 'until the first failure'}), {jobs} workers, "
              f"{', '.join(s.name for s in subjects)}", flush=True)
    out = stress_mod.run(camp, rounds, jobs, args.time, log=sys.stderr)
    rate = out.done / out.seconds if out.seconds > 0 else 0.0
    summary = f"{out.done} rounds in {out.seconds:.1f}s ({rate:.0f} rounds/s), largest n {out.largest_n}"
    if out.interrupted:
        print(f"stress: interrupted after {summary}")
        return 130
    if out.failure is None:
        print(f"stress: no failure: {summary}")
        return 0
    k, fails = out.failure
    print(f"stress: round {k} fails: {', '.join(f'{n} ({c})' for n, c in fails)}; after {summary}")
    print(f"  round {k}: {camp.recipe(k)}")
    os.makedirs(args.output_dir, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="workbench.") as work:
        found = stress_mod.settle(camp, k, fails, work, args.output_dir, log=sys.stderr)
    for f in found:
        if f.result is None:
            print(f"  {f.subject.name if f.subject else 'workbench'}: {f.note}")
            continue
        print()
        sys.stdout.write("  " + f.result.text(f.subject, f"round {k}").replace("\n", "\n  ").rstrip(" "))
        print(f"  written to {tests_mod.path_from_root(f.report_path)} "
              f"(the instance alone: {tests_mod.path_from_root(f.instance_path)})")
        print(f"  replay the round: {wb_command(['stress', specs, *same, '--round', str(k)], args.bin)}")
        print(f"  replay the shrunk instance: {replay_command(f.subject, f.instance_path, args.bin)}")
        print(f"  shrink again: {wb_command(['shrink', shlex.quote(f.subject.spec), shlex.quote(f.recipe)], args.bin)}")
    return 1


def cmd_scale(args):
    tool = tests_mod.Tool(args.bin)
    subjects = solutions_of(args, args.bin)
    if scale_mod.REFERENCE not in [s.name for s in subjects]:
        subjects.append(subjects_mod.resolve(scale_mod.REFERENCE, args.bin))
    families = choices(args.families, list(tests_mod.FAMILIES), "family") if args.families else scale_mod.FAMILIES
    # the task's largest n: the most that every exact solver must take
    n_max = min(p.n_max for p in programs_mod.solvers() if p.kind == "exact")
    if not 1 <= args.n_min <= args.n_max <= n_max:
        raise SystemExit(f"workbench: scale needs 1 <= --n-min <= --n-max <= {n_max}")
    if args.png and not scale_mod.have_gnuplot():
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
        print(f"plot: {tests_mod.path_from_root(args.png)}")
    if args.json:
        with open(args.json, "w") as f:
            f.write(scale_mod.json_text(table, subjects, families, args.tl, n_max))
    return 0


def cmd_gen(args):
    tool = tests_mod.Tool(args.bin)
    try:
        for recipe in args.recipe:
            recipe = tests_mod.canonical_recipe(recipe)
            text = tool.generate_text(recipe)
            if args.hash:
                print(f"{hashlib.sha256(text).hexdigest()}  {recipe}")
            elif args.output:
                with open(args.output, "wb") as f:
                    f.write(text)
            else:
                sys.stdout.buffer.write(text)
    except tests_mod.BadTest as e:
        raise SystemExit(f"workbench: {e}")
    return 0


def cmd_validate(args):
    tool = tests_mod.Tool(args.bin)
    status = 0
    with tempfile.TemporaryDirectory(prefix="workbench.") as work:
        try:
            tests = tests_mod.resolve(args.tests, tool, work)
        except tests_mod.BadTest as e:
            raise SystemExit(f"workbench: {e}")
        for t in tests:
            code, text = tool.validate_text(t.path)
            print(f"{t.name}: {text}")
            status = status or (1 if code else 0)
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
    print(f"restricted solvers checked against a model of their own number for n <= {models.LIMIT}: "
          + ", ".join(models.MODELS))
    return 0


def main(argv=None):
    ap = argparse.ArgumentParser(prog="tools/workbench", description=__doc__)
    ap.add_argument("--bin", default=DEFAULT_BIN, help="folder of the built programs (default build/bin)")
    sub = ap.add_subparsers(dest="command", required=True)

    def limits(p):
        p.add_argument("--tl", type=float, default=5.0, help="time limit per run, seconds (default 5)")
        p.add_argument("--ml", type=int, default=1024, help="memory limit per run, MiB (default 1024; 0: none)")
        p.add_argument("--stack", type=int, default=8, help="stack limit per run, MiB (default 8)")

    p = sub.add_parser("run", help="run solvers on tests: matrix, claims and verdict")
    p.add_argument("tests", nargs="*", help="files, folders, @quick, @max, @all or recipes like 'small n=50 seed=3'")
    p.add_argument("--programs", help="comma-separated solvers (default: all nine)")
    p.add_argument("--json", help="write the matrix, tests and claims as JSON")
    p.add_argument("--markdown", help="write the matrix as Markdown")
    p.add_argument("--csv", help="write one CSV row per run")
    p.add_argument("--allow-missing", action="store_true", help="solvers that are not built do not fail the verdict")
    p.add_argument("-v", "--verbose", action="store_true", help="also list every difference of a restricted solver")
    limits(p)
    p.set_defaults(fn=cmd_run)

    p = sub.add_parser("shrink", help="reduce a failing test to a smallest instance that fails the same way")
    p.add_argument("args", nargs="+", metavar="[SOLUTION] TEST",
                   help="a solution (unless --solution is given) and a file or a generator recipe")
    p.add_argument("--solution", action="append", help="a package solver, a file, NAME=PATH or NAME='CMD ARGS'")
    p.add_argument("-o", "--output", help="also write the smallest instance to this file")
    limits(p)
    p.set_defaults(fn=cmd_shrink)

    p = sub.add_parser("stress", help="random rounds from every family until the first failure, then shrink it")
    p.add_argument("solutions", nargs="*", metavar="SOLUTION",
                   help="package solvers, files (executable, .py, .cpp), NAME=PATH or NAME='CMD ARGS'")
    p.add_argument("--solution", action="append", help="one more solution (as SOLUTION)")
    p.add_argument("--seed", type=int, help="campaign seed (default: a random one, printed)")
    p.add_argument("--rounds", type=int, help="the campaign's rounds 0..N-1 (default: no end)")
    p.add_argument("--time", type=float, help="stop after this many seconds")
    p.add_argument("-j", "--jobs", type=int, help="worker processes (default: the number of cores)")
    p.add_argument("--shard", default="1/1", help="K/N: only the rounds k with k mod N = K-1")
    p.add_argument("--round", type=int, help="play only this round of the campaign (a replay)")
    p.add_argument("--families", help="comma-separated generator families (default: all)")
    p.add_argument("--queries", help="comma-separated query shapes (default: all)")
    p.add_argument("--max-n", type=int, default=2000, help="largest n of a round (default 2000)")
    p.add_argument("--output-dir", default=".", help="where a failure's files go (default: here)")
    limits(p)
    p.set_defaults(fn=cmd_stress)

    p = sub.add_parser("scale", help="time solutions against n = q: table, empirical exponent, time-limit verdict, plot")
    p.add_argument("solutions", nargs="*", metavar="SOLUTION",
                   help=f"as for stress; {scale_mod.REFERENCE} is added for comparison")
    p.add_argument("--solution", action="append", help="one more solution (as SOLUTION)")
    p.add_argument("--tl", type=float, default=2.0,
                   help="time limit the maximal tests must fit, seconds (default 2); a point past it ends a series")
    p.add_argument("--runs", type=int, default=5, help="runs per point; the median counts (default 5)")
    p.add_argument("--families", help="comma-separated generator families (default: uniform,divisors)")
    p.add_argument("--n-min", type=int, default=1000, help="smallest n (default 1000); n doubles from there")
    p.add_argument("--n-max", type=int, default=200000, help="largest n (default 200000)")
    p.add_argument("--png", default="scale.png", help="log-log plot (default scale.png; '' for none)")
    p.add_argument("--json", help="write the points, exponents and verdicts as JSON")
    p.add_argument("--ml", type=int, default=1024, help="memory limit per run, MiB (default 1024; 0: none)")
    p.add_argument("--stack", type=int, default=8, help="stack limit per run, MiB (default 8)")
    p.set_defaults(fn=cmd_scale)

    p = sub.add_parser("gen", help="write generated instances (or their hashes)")
    p.add_argument("recipe", nargs="+")
    p.add_argument("-o", "--output")
    p.add_argument("--hash", action="store_true", help="print the SHA-256 of each instance and its recipe")
    p.set_defaults(fn=cmd_gen)

    p = sub.add_parser("validate", help="check instances against the task's contract")
    p.add_argument("tests", nargs="+")
    p.set_defaults(fn=cmd_validate)

    p = sub.add_parser("families", help="list generator families, query shapes and test sets")
    p.set_defaults(fn=cmd_families)

    args = ap.parse_args(argv)
    args.bin = os.path.abspath(args.bin)
    return args.fn(args)
