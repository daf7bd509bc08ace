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
from . import shrink as shrink_mod
from . import tests as tests_mod
from .programs import ROOT

DEFAULT_BIN = os.path.join(ROOT, "build", "bin")
SMALL_ENOUGH = 8  # a shrunk instance this small ends the search over starting queries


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


def cmd_shrink(args):
    progs = pick_programs(args.program)
    if len(progs) != 1:
        raise SystemExit("workbench: shrink takes one program")
    program = progs[0]
    if programs_mod.locate([program], args.bin):
        raise SystemExit(f"workbench: {program.name} is not built in {args.bin}")
    tool = tests_mod.Tool(args.bin)
    limits = limits_of(args)
    with tempfile.TemporaryDirectory(prefix="workbench.") as work:
        try:
            (test,) = tests_mod.resolve([args.test], tool, work)
        except (tests_mod.BadTest, ValueError) as e:
            raise SystemExit(f"workbench: {e}")
        if test.invalid:
            raise SystemExit(f"workbench: {test.name} is not a valid instance: {test.invalid}")
        a, queries = tests_mod.read_instance(test.path)
        test.values, test.queries = a, queries
        if test.stats["n"] <= 2000:
            expected = tool.answers(test.path)
        else:
            others = [p for p in programs_mod.solvers() if p.kind == "exact" and p.name != program.name]
            programs_mod.locate(others, args.bin)
            outputs = []
            for p in others:
                if p.path:
                    r = execute.run(p.path, test.path, limits)
                    outputs.append((p.name, None if judge.run_problem(r, limits) else judge.parse(r.stdout)[0]))
            expected, _, _ = judge.consensus(test, outputs, tool)
            if expected is None:
                raise SystemExit("workbench: no exact solver answered this test; cannot tell what is expected")
        first = execute.run(program.path, test.path, limits)
        s = shrink_mod.Shrinker(program, tool, limits, work)
        s.target = shrink_mod.category(program, first, limits, expected)
        if s.target == "ok":
            print(f"{program.name} gives the expected output on {test.name}; nothing to shrink")
            return 1
        numbers, _ = judge.parse(first.stdout)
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
            out.write(f"got: {run.status()}\n")
            err = run.stderr.decode(errors="replace").strip()
            if err:
                out.write(err[:600] + "\n")
        else:
            out.write("got:\n" + run.stdout.decode(errors="replace"))
        if args.output:
            tests_mod.write_instance(args.output, a2, q2)
            out.write(f"saved to {args.output}; replay: "
                      f"{wb_command(['run', '--programs', program.name, shlex.quote(tests_mod.path_from_root(args.output))], args.bin)}\n")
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
    p.add_argument("program")
    p.add_argument("test", help="a file or a generator recipe")
    p.add_argument("-o", "--output", help="also write the smallest instance to this file")
    limits(p)
    p.set_defaults(fn=cmd_shrink)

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
