"""The task as a problem package for a judge, in the legacy version of the
open problem format: problem.yaml, the statement, data/sample (the shipped
examples) and data/secret with answers from the trusted reference, the
exported validator, and the submissions as single source files, each in
the folder of the verdict it must get.

Every submission is compiled alone as a judge compiles it and run on every
data file; the time limit is derived from those runs the way the public
verifier derives it (the slowest accepted run times the multiplier), and
each submission's verdict is checked against its folder under that limit
and under the safety margin, the two limits the verifier tries."""

import os
import re
import resource
import shlex
import shutil
import subprocess
import tempfile
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass, field
from typing import Callable, Optional

from . import bundle as bundle_mod
from . import execute, judge, pipeline, reference, solutions
from . import programs as programs_mod
from . import tests as tests_mod
from .errors import WorkbenchError, environment
from .places import DATA as ROOT  # the sources in a checkout; installed, the bundles and assets
from .places import shown_path

ASSETS = os.path.join(ROOT, "tools", "package")
SAMPLES = os.path.join(ROOT, "examples")
SLOW = "slow_exact"  # the time_limit_exceeded stand-in, tools/package/slow_exact.cpp

# The format's rules for names: the package folder is the problem's short
# name; data and submission files are plain words.
SHORT_NAME = re.compile(r"^[a-z0-9]+$")
FILE_NAME = re.compile(r"^[a-zA-Z0-9][a-zA-Z0-9_.-]*[a-zA-Z0-9]$")
LICENSES = ("cc by-sa", "cc by", "cc0", "public domain", "educational", "permission")

# How the judges compile a C++ submission (the verifier's own command, less
# its debug information).
JUDGE_CXX = "g++"
JUDGE_FLAGS = "-O2 -std=gnu++23 -static"

# Expected verdicts and the folders that hold them.
FOLDERS = {"OK": "accepted", "WA": "wrong_answer", "TLE": "time_limit_exceeded", "RE": "run_time_error"}
VERIFIER_VERDICT = {"OK": "AC", "WA": "WA", "TLE": "TLE", "RE": "RTE"}

# data/secret: the tests that catch the package's restricted solvers and
# the workbench's stand-ins, every family at the task's largest n and q
# (the worst cases among them), and the two extreme query shapes.
SMALL_TESTS = [
    "small n=7 queries=all seed=1",
    "equal_runs n=30 queries=all seed=2",
    "pow2 n=40 queries=all seed=3",
    "divisors n=400 q=4000 seed=4",
    "uniform n=2000 q=2000 seed=5",
]
LARGE_SHAPES = [
    "small n=200000 q=200000 queries=short seed=41",
    "uniform n=200000 q=200000 queries=long seed=42",
]


def default_tests() -> list[str]:
    n_max, q_max, _ = programs_mod.contract()
    every_family = [f"{family} n={n_max} q={q_max} seed={20 + k}" for k, family in enumerate(tests_mod.FAMILIES)]
    return SMALL_TESTS + every_family + LARGE_SHAPES


@dataclass
class Settings:
    """What problem.yaml says: the limits (the README says why these) and who
    the task is from."""
    time_multiplier: float = 5.0
    safety_margin: float = 2.0
    memory_mib: int = 512
    output_mib: int = 16
    license: str = "cc by-sa"
    author: str = ""
    source: str = "Range gcd-sum package"


@dataclass
class Submission:
    name: str
    file: str  # inside the package: submissions/FOLDER/NAME.EXT
    expect: str  # OK, WA, TLE or RE
    argv: list[str] = field(default_factory=list)  # the judge's build of it
    cells: list[judge.Cell] = field(default_factory=list)  # in the verifier's order
    note: str = ""

    @property
    def folder(self) -> str:
        return FOLDERS[self.expect]


@dataclass
class Limit:
    """The time limits the verifier derives from the slowest accepted run."""
    slowest: float
    slowest_where: str
    exact: float
    time: int
    margin: int


def derive_limit(slowest: float, settings: Settings) -> tuple[float, int, int]:
    """(exact, time limit, safety margin) in the verifier's own rounding."""
    exact = slowest * settings.time_multiplier
    time = max(1, int(0.5 + exact))
    margin = max(time + 1, int(0.5 + exact * settings.safety_margin))
    return exact, time, margin


def verdict_at(cells: list[judge.Cell], limit: float) -> tuple[str, Optional[judge.Cell]]:
    """A submission's verdict as the judge gives it under a time limit: the
    first test, in order, that is not OK."""
    for c in cells:
        v = "TLE" if c.verdict == "TLE" or (c.cpu or 0.0) > limit else c.verdict
        # A judge limits the address space: memory running out is a run-time error there.
        v = "RE" if v == "MLE" else v
        if v != "OK":
            return v, c
    return "OK", None


# ---------------------------------------------------------------- writing


def data_name(k: int, t: tests_mod.Test) -> str:
    if t.recipe and t.stats:
        label = f"{t.recipe.split()[0]}-n{t.stats['n']}"
    else:
        label = os.path.splitext(os.path.basename(t.path))[0]
    label = re.sub(r"[^a-zA-Z0-9_.-]+", "-", label).strip("-_.").lower() or "test"
    return f"{k:02d}-{label}"


def canonical_bytes(t: tests_mod.Test, tool: tests_mod.Tool) -> bytes:
    """The instance in the layout the judge's validator takes."""
    code, _ = tool.validate_text(t.path, strict=True)
    if code == 0:
        with open(t.path, "rb") as f:
            return f.read()
    a, queries = tests_mod.read_instance(t.path)
    return tests_mod.instance_text(a, queries).encode()


def statement() -> str:
    n_max, q_max, value_max = programs_mod.contract()
    with open(os.path.join(ASSETS, "problem.en.tex"), encoding="utf-8") as f:
        text = f.read()
    for key, value in (("N_MAX", n_max), ("Q_MAX", q_max), ("VALUE_MAX", value_max),
                       ("LARGEST", n_max * value_max * value_max)):
        text = text.replace(f"@{key}@", str(value))
    return text


def yaml_text(value: str) -> str:
    return "'" + value.replace("'", "''") + "'"


def problem_yaml(settings: Settings) -> str:
    lines = ["# The range gcd-sum task, written by tools/workbench package.",
             f"name: {yaml_text('Range GCD-Sum')}"]
    if settings.author:
        lines.append(f"author: {yaml_text(settings.author)}")
    if settings.source:
        lines.append(f"source: {yaml_text(settings.source)}")
    lines += [f"license: {settings.license}",
              "# The answers are integers, compared token by token.",
              "validation: default",
              "limits:",
              f"  time_multiplier: {settings.time_multiplier:g}",
              f"  time_safety_margin: {settings.safety_margin:g}",
              f"  memory: {settings.memory_mib}",
              f"  output: {settings.output_mib}"]
    return "\n".join(lines) + "\n"


def write(path: str, data: bytes | str) -> None:
    os.makedirs(os.path.dirname(path), exist_ok=True)
    try:
        with open(path, "wb") as f:
            f.write(data.encode() if isinstance(data, str) else data)
    except OSError as e:
        raise environment(f"{path}: cannot write: {e.strerror or e}")


# ---------------------------------------------------------------- building and running


def compile_alone(source: str, work: str, name: str) -> list[str]:
    """A submission built as a judge builds it: the one file alone in an
    empty folder. Returns its argv; name: the file as the package names it."""
    folder = tempfile.mkdtemp(prefix="judge.", dir=work)
    base = os.path.basename(source)
    shutil.copy(source, os.path.join(folder, base))
    if base.endswith(".py"):
        return ["python3", os.path.join(folder, base)]
    if shutil.which(JUDGE_CXX) is None:
        raise environment(f"{JUDGE_CXX} is not installed: the submissions cannot be compiled")
    cmd = [JUDGE_CXX, *shlex.split(JUDGE_FLAGS), "-o", "prog", base]
    p = subprocess.run(cmd, cwd=folder, capture_output=True, text=True)
    if p.returncode != 0:
        lines = p.stderr.strip().splitlines()
        raise WorkbenchError(f"{name} does not compile alone ({' '.join(cmd)}):\n"
                             + "\n".join(lines[:20]))
    return [os.path.join(folder, "prog")]


def fits_address_space(argv: list[str], test: tests_mod.Test, expected: bytes, memory_mib: int) -> Optional[str]:
    """The verifier limits the address space, not the resident size (and
    lifts the stack limit): a run under its limits, or why it fails."""
    limit = memory_mib << 20

    def judge_limits() -> None:
        resource.setrlimit(resource.RLIMIT_AS, (limit, limit))
        hard = resource.getrlimit(resource.RLIMIT_STACK)[1]
        resource.setrlimit(resource.RLIMIT_STACK, (hard, hard))

    with open(test.path, "rb") as f:
        p = subprocess.run(argv, stdin=f, capture_output=True, preexec_fn=judge_limits, timeout=600)
    if p.returncode != 0:
        err = p.stderr.decode(errors="replace").strip().splitlines()
        return f"exit {p.returncode}" + (f" ({err[0][:160]})" if err else "")
    if p.stdout.split() != expected.split():
        return "other answers than without the limit"
    return None


@dataclass
class Data:
    test: tests_mod.Test
    file: str  # data/sample/NAME or data/secret/NAME, without .in
    expected: reference.Expected


def gather(args: list[str], tool: tests_mod.Tool, work: str) -> list[tests_mod.Test]:
    try:
        tests = tests_mod.resolve(args, tool, work)
    except tests_mod.BadTest as e:
        raise WorkbenchError(str(e))
    for t in tests:
        if t.invalid:
            raise WorkbenchError(f"{t.name} is not a valid instance: {t.invalid}")
    return tests


def write_data(root: str, tool: tests_mod.Tool, refs: list, runner: pipeline.Runner, secret_args: list[str],
               work: str, log: Callable[[str], None]) -> list[Data]:
    """data/sample and data/secret with their answers; returns them in the
    verifier's order (sample first, each folder by name)."""
    os.makedirs(os.path.join(work, "sample"))
    os.makedirs(os.path.join(work, "secret"))
    samples = gather([SAMPLES], tool, os.path.join(work, "sample"))
    secret = gather(secret_args, tool, os.path.join(work, "secret"))
    chosen: list[tuple[tests_mod.Test, str]] = []
    seen: dict[bytes, str] = {}
    for group, tests in (("sample", samples), ("secret", secret)):
        for k, t in enumerate(tests):
            name = os.path.splitext(os.path.basename(t.path))[0] if group == "sample" else data_name(k + 1, t)
            name = f"data/{group}/{name}"
            data = canonical_bytes(t, tool)
            if data in seen:
                log(f"package: {t.name} is the same instance as {seen[data]}; left out")
                continue
            seen[data] = name
            with open(t.path, "rb") as f:
                if f.read() != data:
                    log(f"package: {t.name} written in the canonical layout as {name}.in")
            write(os.path.join(root, name + ".in"), data)
            t.path, t.name = os.path.join(root, name + ".in"), name
            chosen.append((t, name))
    with ThreadPoolExecutor(max_workers=max(1, len(chosen))) as pool:
        exps = list(pool.map(lambda c: reference.trusted(c[0], tool, refs, runner), chosen))
    out = []
    for (t, name), e in zip(chosen, exps):
        if e.failures:
            raise WorkbenchError(f"{t.name}: " + "; ".join(e.failures), 1)
        if e.answers is None or e.unknown:
            raise WorkbenchError(f"no trusted answers for {t.name}", 1)
        raw = e.canonical()
        write(os.path.join(root, name + ".ans"), raw)
        t.answer_path = None
        out.append(Data(t, name, reference.Expected(raw=raw, source=e.source)))
    return sorted(out, key=lambda d: d.file)


def place_submissions(root: str, given: list[str], expects: list[str]) -> list[Submission]:
    """Writes the package's solvers, the slow stand-in and the user's
    solutions as single files into the folders of their verdicts."""
    subs = []
    for p in programs_mod.solvers():
        expect = "OK" if p.kind == "exact" else "WA"
        subs.append((p.name, expect, bundle_mod.text(bundle_mod.bundle_program(p.name)), ".cpp"))
    subs.append((SLOW, "TLE", bundle_mod.text(bundle_mod.bundle(os.path.join(ASSETS, f"{SLOW}.cpp"))), ".cpp"))
    wanted: dict[str, str] = {}
    for e in expects:
        name, eq, verdict = e.partition("=")
        verdict = verdict.strip().upper()
        if not eq or verdict not in FOLDERS:
            raise WorkbenchError(f"--expect {e!r}: expected NAME=VERDICT with VERDICT one of {', '.join(FOLDERS)} "
                                 "(the folders of a problem package)")
        wanted[name] = verdict
    mine = []
    for g in given:
        name_given, what = solutions.parse_given(g)
        path = os.path.expanduser(what)
        name = name_given or solutions.default_name(what)
        if not os.path.isfile(path):
            raise WorkbenchError(f"--solution {g}: no such file (a package holds source files: .cpp or .py)")
        ext = os.path.splitext(path)[1]
        if ext in (".cpp", ".cc", ".cxx"):
            text = bundle_mod.text(bundle_mod.bundle(path))
            ext = ".cpp"
        elif ext == ".py":
            with open(path, encoding="utf-8") as f:
                text = f.read()
        else:
            raise WorkbenchError(f"--solution {g}: a package holds source files (.cpp or .py), not {path}")
        if not FILE_NAME.match(name):
            raise WorkbenchError(f"--solution {g}: the name {name!r} must be letters, digits, _, . or - "
                                 "(give NAME=PATH)")
        mine.append(name)
        subs.append((name, wanted.get(name, "OK"), text, ext))
    unknown = sorted(set(wanted) - set(mine))
    if unknown:
        raise WorkbenchError(f"--expect {unknown[0]}=...: no --solution named {unknown[0]!r}")
    names = [s[0] for s in subs]
    dup = sorted({n for n in names if names.count(n) > 1})
    if dup:
        raise WorkbenchError(f"two submissions are named {dup[0]}: name yours with --solution NAME=PATH")
    out = []
    for name, expect, text, ext in subs:
        file = os.path.join("submissions", FOLDERS[expect], name + ext)
        write(os.path.join(root, file), text)
        out.append(Submission(name, file, expect))
    return out


def run_all(sub: Submission, data: list[Data], limits: execute.Limits, tool: tests_mod.Tool,
            runner: pipeline.Runner, stop_at_failure: bool) -> None:
    """sub on every data file in order (or until its first failure, as the
    judge stops; but on to the first failure in data/secret, which must
    catch it on its own)."""
    s = solutions.Solution(sub.name, sub.argv, "outside", exact_bytes=False, expect=judge.Verdict(sub.expect))
    if stop_at_failure:
        for d in data:
            c = pipeline.run_cell(s, d.test, limits, d.expected, tool, runner)
            sub.cells.append(c)
            failed = c.verdict != "OK" or (c.cpu or 0.0) > limits.time_s - 1  # over the margin
            if failed and d.file.startswith("data/secret/"):
                return
        return
    with ThreadPoolExecutor(max_workers=max(1, len(data))) as pool:
        sub.cells = list(pool.map(lambda d: pipeline.run_cell(s, d.test, limits, d.expected, tool, runner), data))


# ---------------------------------------------------------------- the command


@dataclass
class Outcome:
    folder: str
    data: list[Data]
    submissions: list[Submission]
    limit: Optional[Limit]
    failures: list[str]


def make(folder: str, tests: Optional[list[str]], given: list[str], expects: list[str], settings: Settings,
         bin_dir: str, jobs: int, log: Callable[[str], None]) -> Outcome:
    folder = os.path.abspath(folder)
    short = os.path.basename(folder)
    if not SHORT_NAME.match(short):
        raise WorkbenchError(f"package {folder}: the folder's name is the problem's short name on a judge and "
                             f"must be lowercase letters and digits only ([a-z0-9]+), not {short!r}")
    if os.path.exists(folder) and (not os.path.isdir(folder) or os.listdir(folder)):
        raise WorkbenchError(f"package {folder}: exists and is not an empty folder")
    if not os.path.isdir(os.path.dirname(folder)):
        raise WorkbenchError(f"package {folder}: the folder {os.path.dirname(folder)} does not exist")
    if settings.license not in LICENSES:
        raise WorkbenchError(f"--license {settings.license!r}: one of {', '.join(LICENSES)}")
    if settings.license != "public domain" and not (settings.author or settings.source):
        raise WorkbenchError(f"--license {settings.license}: needs --author or --source (the rights owner)")
    tool = tests_mod.Tool(bin_dir)
    execute.use_launcher(bin_dir)
    refs = reference.references(bin_dir)
    runner = pipeline.Runner(jobs)
    # Built beside the folder and renamed into place at the end: a package
    # that could not be made leaves nothing behind.
    try:
        partial = tempfile.mkdtemp(prefix=f".{short}.", dir=os.path.dirname(folder))
    except OSError as e:
        raise environment(f"package {folder}: cannot write there: {e.strerror or e}")
    try:
        with tempfile.TemporaryDirectory(prefix="workbench.") as work:
            out = build(partial, tests or default_tests(), given, expects, settings, tool, refs, runner, work, log)
        if os.path.isdir(folder):
            os.rmdir(folder)
        os.rename(partial, folder)
    except BaseException:
        shutil.rmtree(partial, ignore_errors=True)
        raise
    out.folder = folder
    for d in out.data:
        d.test.path = os.path.join(folder, d.file + ".in")
    return out


def build(root: str, test_args: list[str], given: list[str], expects: list[str], settings: Settings,
          tool: tests_mod.Tool, refs: list, runner: pipeline.Runner, work: str,
          log: Callable[[str], None]) -> Outcome:
    failures: list[str] = []
    write(os.path.join(root, "problem.yaml"), problem_yaml(settings))
    write(os.path.join(root, "problem_statement", "problem.en.tex"), statement())
    validator = os.path.join("input_validators", f"{bundle_mod.VALIDATOR}.cpp")
    write(os.path.join(root, validator), bundle_mod.text(bundle_mod.bundle_program(bundle_mod.VALIDATOR)))
    subs = place_submissions(root, given, expects)
    log(f"package: tests and their answers ({len(test_args)} arguments)")
    data = write_data(root, tool, refs, runner, test_args, work, log)

    log(f"package: compiling {len(subs) + 1} files alone ({JUDGE_CXX} {JUDGE_FLAGS})")
    with ThreadPoolExecutor(max_workers=runner.jobs) as pool:
        argvs = list(pool.map(lambda f: compile_alone(os.path.join(root, f), work, f), [validator] + [s.file for s in subs]))
    validator_argv = argvs[0]
    for s, argv in zip(subs, argvs[1:]):
        s.argv = argv
    for d in data:
        with open(d.test.path, "rb") as f:
            p = subprocess.run(validator_argv, stdin=f, capture_output=True)
        if p.returncode != 42:
            failures.append(f"the validator refuses {d.file}.in (exit {p.returncode}): "
                            f"{p.stderr.decode(errors='replace').strip()}")

    # The accepted ones first: their slowest run sets the time limit the
    # others are judged under, as on the judge.
    free = execute.Limits(time_s=60, memory_mib=settings.memory_mib, stack_mib=8, output_mib=settings.output_mib)
    accepted = [s for s in subs if s.expect == "OK"]
    log(f"package: {len(accepted)} accepted submissions on {len(data)} tests")
    with ThreadPoolExecutor(max_workers=max(1, len(accepted))) as pool:
        list(pool.map(lambda s: run_all(s, data, free, tool, runner, False), accepted))
    limit = None
    timed = [(c.cpu or 0.0, s, c) for s in accepted for c in s.cells if c.verdict == "OK"]
    if timed:
        slowest, s, c = max(timed, key=lambda x: x[0])
        exact, time, margin = derive_limit(slowest, settings)
        limit = Limit(slowest, f"{s.name} on {c.test.name}", exact, time, margin)
    for s in accepted:
        verdict, cell = verdict_at(s.cells, float("inf"))
        if verdict != "OK" and cell is not None:
            failures.append(f"{s.file} must be accepted but gets {VERIFIER_VERDICT.get(verdict, verdict)} on "
                            f"{cell.test.name}: {cell.detail}")
            continue
        heaviest = max(s.cells, key=lambda c: c.peak_kib or 0)
        i = [d.test for d in data].index(heaviest.test)
        why = fits_address_space(s.argv, heaviest.test, data[i].expected.canonical(), settings.memory_mib)
        if why:
            failures.append(f"{s.file} fails under the judge's address-space limit of {settings.memory_mib} MiB "
                            f"on {heaviest.test.name}: {why}")
    if limit is None:
        failures.append("no accepted submission ran: no time limit")
        return Outcome(root, data, subs, None, failures)

    others = [s for s in subs if s.expect != "OK"]
    log(f"package: {len(others)} other submissions (time limit {limit.time} s, margin {limit.margin} s)")
    judged = execute.Limits(time_s=limit.margin + 1, memory_mib=settings.memory_mib, stack_mib=8,
                            output_mib=settings.output_mib)
    # A slow one stops at its first failure, as the judge stops; the others
    # run everywhere, since the secret tests alone must catch each of them.
    with ThreadPoolExecutor(max_workers=max(1, len(others))) as pool:
        list(pool.map(lambda s: run_all(s, data, judged, tool, runner, s.expect == "TLE"), others))
    for s in others:
        at_limit, cell = verdict_at(s.cells, limit.time)
        at_margin, _ = verdict_at(s.cells, limit.margin)
        where = f" on {cell.test.name}" if cell else ""
        s.note = f"{VERIFIER_VERDICT.get(at_limit, at_limit)}{where}"
        if at_limit != s.expect or at_margin != s.expect:
            failures.append(f"{s.file} must get {VERIFIER_VERDICT[s.expect]} but gets "
                            f"{VERIFIER_VERDICT.get(at_limit, at_limit)}{where} at {limit.time} s and "
                            f"{VERIFIER_VERDICT.get(at_margin, at_margin)} at {limit.margin} s"
                            + ("; no test catches it: add one that does with --tests" if at_limit == "OK" else ""))
            continue
        secret = [c for c in s.cells if c.test.name.startswith("data/secret/")]
        caught, _ = verdict_at(secret, limit.time)
        if caught != s.expect:
            failures.append(f"{s.file}: no secret test gives it {VERIFIER_VERDICT[s.expect]} (only the samples "
                            "catch it): add a test that does with --tests")
        elif secret and cell is not None and not cell.test.name.startswith("data/secret/"):
            first = next(c for c in secret if verdict_at([c], limit.time)[0] != "OK")
            s.note += f", and on {first.test.name}"
    return Outcome(root, data, subs, limit, failures)


def report(o: Outcome) -> list[str]:
    """What the command prints."""
    shown = shown_path(o.folder)
    samples = sum(1 for d in o.data if d.file.startswith("data/sample/"))
    lines = [f"package {shown}: {samples} sample and {len(o.data) - samples} secret tests, "
             f"{len(o.submissions)} submissions, input_validators/{bundle_mod.VALIDATOR}.cpp"]
    width = max(len(s.file) for s in o.submissions)
    for s in o.submissions:
        verdict, cell = verdict_at(s.cells, float("inf"))
        if s.expect == "OK" and cell is not None:
            text = f"{VERIFIER_VERDICT.get(verdict, verdict)} on {cell.test.name}"
        elif s.expect == "OK" and s.cells:
            slow = max(s.cells, key=lambda c: c.cpu or 0.0)
            text = f"AC on all {len(s.cells)} tests, slowest {slow.cpu or 0.0:.2f} s ({slow.test.name})"
        else:
            text = s.note or "not run"
        lines.append(f"  {s.file:<{width}}  {text}")
    if o.limit:
        lim = o.limit
        lines.append(f"time limit: {lim.time} s (slowest accepted run {lim.slowest:.3f} s, {lim.slowest_where}, "
                     f"× {lim.exact / lim.slowest if lim.slowest else 0:g} = {lim.exact:.2f} s, rounded as the "
                     f"verifier does); safety margin {lim.margin} s")
    for f in o.failures:
        lines.append(f"FAILS: {f}")
    lines.append("verdict: " + ("every submission gets its folder's verdict" if not o.failures else "FAIL"))
    return lines
