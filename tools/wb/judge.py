"""The verdict of one run, and the claims over a whole matrix."""

import enum
from dataclasses import dataclass, field
from typing import TYPE_CHECKING, Any, Dict, Iterable, List, Optional, Sequence, Tuple

from .execute import Limits, Run
from .reference import (Expected, first_difference, first_token_difference, is_canonical, not_integer,
                        parse_numbers)

if TYPE_CHECKING:
    from .programs import Program
    from .solutions import Solution
    from .tests import Test


class Verdict(str, enum.Enum):
    """A cell's verdict; a str, so it prints, compares and goes into JSON as its text."""

    OK = "OK"
    WA = "WA"  # a wrong number or count (a restricted solver: not its own number)
    DIFF = "DIFF"  # a restricted solver differs from the task's answer, as documented
    FMT = "FMT"  # right numbers, wrong bytes
    RE = "RE"
    TLE = "TLE"
    MLE = "MLE"
    OLE = "OLE"
    UNKNOWN = "?"  # no trusted answers
    MISSING = "-"  # not built

    def __str__(self) -> str:
        return self.value

    def __format__(self, format_spec: str) -> str:
        return format(self.value, format_spec)


# What --expect may name: an outside solution's verdict on some test.
EXPECTABLE = (Verdict.OK, Verdict.WA, Verdict.TLE, Verdict.RE, Verdict.MLE, Verdict.OLE, Verdict.FMT)

# Messages of an allocation that failed under the memory limit: the C++
# runtime, the C library, Python, and the loader when the limit is below
# what mapping the program needs.
ALLOCATION_FAILED = ("bad_alloc", "annot allocate memory", "MemoryError", "out of memory",
                     "failed to map segment", "Out of memory")
PACKAGE_OUT_OF_MEMORY = 3  # the package's exit status for a failed allocation


parse = parse_numbers


def canonical(numbers: Iterable[int], trailer: str = "") -> bytes:
    return ("".join(f"{x}\n" for x in numbers) + trailer).encode()


def format_note(raw: bytes, numbers: Sequence[int], trailer: str) -> str:
    """Why raw is not the canonical output of numbers (which are right)."""
    body = canonical(numbers)
    if trailer and raw == body:
        return f"the final extra {trailer!r} is missing"
    if not trailer and raw.startswith(body) and raw[len(body):].strip() == b"":
        return f"extra {raw[len(body):].decode(errors='replace')!r} after the answers"
    if b"\r" in raw:
        return "carriage returns in the output"
    return "the answers are right but the bytes differ from one number and a line feed per line"


@dataclass(eq=False)
class Cell:
    solution: "Solution"
    test: "Test"
    verdict: Verdict = Verdict.UNKNOWN
    detail: str = ""
    wall: Optional[float] = None
    cpu: Optional[float] = None
    peak_kib: Optional[int] = None
    beside: int = 0
    query: Optional[int] = None  # 1-based number of the first query that differs
    model: Optional[str] = None  # "match" / "mismatch" / None (no model)
    differs: bool = False  # from the task's answer
    stderr: List[str] = field(default_factory=list)  # last lines, on a failure

    @property
    def program(self) -> "Solution":
        return self.solution

    def as_dict(self) -> Dict[str, Any]:
        return {
            "program": self.solution.name,
            "kind": self.solution.kind,
            "test": self.test.id,
            "verdict": self.verdict,
            "detail": self.detail,
            "time_s": None if self.cpu is None else round(self.cpu, 4),
            "wall_s": None if self.wall is None else round(self.wall, 4),
            "runs_beside": self.beside,
            "peak_mib": None if self.peak_kib is None else round(self.peak_kib / 1024, 1),
            "first_query": self.query,
            "differs_from_answer": self.differs,
            "model": self.model,
            "stderr": self.stderr,
        }


def run_problem(run: Run, limits: Limits, kind: str = "outside") -> Optional[Tuple[Verdict, str]]:
    """(TLE / MLE / OLE / RE, detail), or None when the run finished. kind:
    the solution's, since the package's own exit status for a failed
    allocation means nothing from an outside solution."""
    err = run.stderr.decode(errors="replace")
    first_err = "; ".join(x.strip() for x in run.stderr_tail(1))[:200]  # the end: where a runtime says why
    said = f" ({first_err})" if first_err else ""
    mem = limits.memory_mib
    if run.limit == "memory" or (mem and run.peak_kib > mem * 1024):
        return Verdict.MLE, f"peak memory over the {mem:g} MiB limit" + (" (killed)" if run.limit == "memory" else
                                                                   f": {run.peak_kib / 1024:.0f} MiB")
    if run.status == "exec":
        if run.exec_error in ("ENOMEM", "E2BIG") and mem:
            return Verdict.MLE, f"cannot start under the {mem:g} MiB memory limit ({run.exec_error})"
        return Verdict.RE, f"cannot start: {run.exec_error}"
    if run.limit in ("wall", "cpu") or run.cpu > limits.time_s:
        if run.limit == "wall":
            return Verdict.TLE, f"killed at the {limits.wall_s:g}s wall-clock limit (CPU {run.cpu:.2f}s)"
        return Verdict.TLE, f"CPU time over the {limits.time_s:g}s limit" + (" (killed)" if run.limit == "cpu" else
                                                                         f": {run.cpu:.2f}s")
    if run.limit == "output":
        return Verdict.OLE, f"output over the {limits.output_mib:g} MiB limit (killed)"
    if run.status != "exit" or run.code != 0:
        if mem and (any(m in err for m in ALLOCATION_FAILED) or
                    (kind != "outside" and run.exit_code == PACKAGE_OUT_OF_MEMORY)):
            return Verdict.MLE, f"{run.describe()}: allocation failed under the {mem:g} MiB limit{said}"
        return Verdict.RE, run.describe() + (f": {first_err}" if first_err else "")
    return None


def describe(test: "Test", k: int, label_ref: str, ref: Optional[int], got: int) -> str:
    l, r = test.query(k)
    return f"query {k + 1} ({l}, {r}): {label_ref} {ref}, got {got}"


def count_text(got: int, q: int) -> str:
    return f"{got} answer{'s' if got != 1 else ''} for {q} quer{'ies' if q != 1 else 'y'}" + (" (one missing)" if got == q - 1 else
                                                " (one too many)" if got == q + 1 else "")


def judge(cell: Cell, run: Run, limits: Limits, expected: Expected, model: Optional[List[int]] = None) -> None:
    """Sets the cell's verdict. model: a restricted solver's own numbers or None."""
    s = cell.solution
    cell.wall, cell.cpu, cell.peak_kib, cell.beside = run.wall, run.cpu, run.peak_kib, run.beside
    problem = run_problem(run, limits, s.kind)
    if problem:
        cell.verdict, cell.detail = problem
        cell.stderr = run.stderr_tail()
        return
    known = expected.known
    if known and not expected.unknown and model is None and run.stdout == expected.canonical(s.trailer):
        cell.verdict = Verdict.OK  # the common case, without reading the numbers
        return
    tokens = run.stdout.split()
    bad = not_integer(run.stdout, tokens)
    if bad:
        cell.verdict, cell.detail = Verdict.WA, bad
        return
    q = cell.test.summary["q"]
    if len(tokens) != q:
        cell.verdict, cell.detail = Verdict.WA, count_text(len(tokens), q)
        return
    numbers: Optional[List[int]] = None
    diff_text = ""
    if known:
        if expected.unknown:
            numbers = list(map(int, tokens))
            k = first_difference(expected.answers or [], numbers)
        else:
            k = first_token_difference(tokens, expected.tokens())
        if k is not None:
            cell.differs = True
            cell.query = k + 1
            diff_text = describe(cell.test, k, "expected", expected.value(k), int(tokens[k]))
    if s.kind == "restricted" and model is not None:
        numbers = numbers or list(map(int, tokens))
        k = first_difference(model, numbers)
        if k is not None:
            cell.model = "mismatch"
            cell.query = k + 1
            cell.verdict = Verdict.WA
            cell.detail = "not its own number: " + describe(cell.test, k, "its number", model[k], numbers[k])
            return
        cell.model = "match"
    if s.kind != "restricted" and cell.differs:
        cell.verdict, cell.detail = Verdict.WA, diff_text
        return
    if s.exact_bytes and not is_canonical(run.stdout, s.trailer):
        cell.verdict, cell.detail = Verdict.FMT, format_note(run.stdout, list(map(int, tokens)), s.trailer)
        return
    if cell.differs:
        cell.verdict = Verdict.DIFF
        cell.detail = diff_text.replace("expected", "answer", 1)
        return
    if not known or (expected.unknown and not (s.kind == "restricted" and model is not None)):
        cell.verdict = Verdict.UNKNOWN
        cell.detail = "no trusted answers" if not known else \
            f"right where known; {expected.unknown} answers could not be settled"
        return
    cell.verdict = Verdict.OK


def expectation_holds(expect: Verdict, verdicts: Sequence[Verdict]) -> bool:
    """An outside solution's expected verdict against its verdicts on every
    test: OK everywhere; or that verdict somewhere and OK elsewhere."""
    if expect == Verdict.OK:
        return all(v == Verdict.OK for v in verdicts)
    return expect in verdicts and all(v in (Verdict.OK, expect) for v in verdicts)


Claim = Dict[str, Any]  # "claim", "holds", "text" and what else the claim names, as the JSON report has it


def claims(solutions: Sequence["Solution"], missing: Sequence["Program"], tests: Sequence["Test"],
           cells: Dict[Tuple[str, str], Cell], expected: Dict[str, Expected], allow_missing: bool) -> List[Claim]:
    """The claims a run checks: the tests are valid, the references agree,
    the package's solvers do what they claim (when any are in the run),
    and every outside solution gets its expected verdict."""
    valid = [t for t in tests if t.stats]
    out = []
    invalid = [t for t in tests if t.invalid]
    if invalid:
        out.append({"claim": "valid tests", "holds": False,
                    "text": "every test is a valid instance: " + "; ".join(
                        f"{t.id} {t.name}: {t.invalid}" for t in invalid)})
    failures = [f for t in valid if t.id in expected for f in expected[t.id].failures]
    if failures:
        out.append({"claim": "references", "holds": False, "failures": failures,
                    "text": "the expected answers are trusted: " + "; ".join(failures[:6])
                    + (f"; and {len(failures) - 6} more" if len(failures) > 6 else "")})
    exact = [s for s in solutions if s.kind == "exact"]
    if exact:
        bad = [(s, t) for s in exact for t in valid if cells[(s.name, t.id)].verdict != Verdict.OK]
        text = f"every exact solver is OK on every test ({', '.join(s.name for s in exact)}; {len(valid)} tests)"
        if bad:
            # the details are in the failures: here only where, by solver
            text += ": not so for " + "; ".join(
                f"{s.name} ({', '.join(f'{t.id} {cells[(s.name, t.id)].verdict}' for who, t in bad if who is s)})"
                for s in exact if any(who is s for who, _ in bad))
        out.append({"claim": "exact", "programs": [s.name for s in exact], "holds": not bad,
                    "failures": [{"program": s.name, "test": t.id} for s, t in bad], "text": text})
    for s in solutions:
        if s.kind != "restricted":
            continue
        mine = [cells[(s.name, t.id)] for t in valid]
        caught = [c for c in mine if c.verdict == Verdict.DIFF]
        wrong = [c for c in mine if c.verdict not in (Verdict.OK, Verdict.DIFF)]
        modelled = [c for c in mine if c.model == "match"]
        if caught:
            first = caught[0]
            text = (f"{s.name} differs from the task's answer, as documented: caught by "
                    f"{', '.join(c.test.id for c in caught)} (first: {first.test.id} {first.detail})")
        else:
            text = f"{s.name} differs from the task's answer on some input: no test in this set catches it"
        if modelled:
            text += f"; prints its own number on the {len(modelled)} tests with a model"
        if wrong:
            text += "; but " + "; ".join(f"{c.test.id}: {c.verdict} ({c.detail})" for c in wrong[:6])
        out.append({"claim": "restricted", "program": s.name, "holds": bool(caught) and not wrong,
                    "caught_by": [c.test.id for c in caught], "model_checked": [c.test.id for c in modelled],
                    "failures": [c.test.id for c in wrong], "text": text})
    for s in solutions:
        if not s.outside:
            continue
        mine = [cells[(s.name, t.id)] for t in valid]
        verdicts = [c.verdict for c in mine]
        holds = bool(mine) and expectation_holds(s.expect, verdicts)
        if s.expect == Verdict.OK:
            text = f"{s.name} is OK on every test"
            off = [c for c in mine if c.verdict != Verdict.OK]
        else:
            text = f"{s.name} gets {s.expect} (and OK elsewhere)"
            off = [c for c in mine if c.verdict not in (Verdict.OK, s.expect)]
            hits = [c.test.id for c in mine if c.verdict == s.expect]
            text += f": {s.expect} on {', '.join(hits)}" if hits else f": no test gives {s.expect}"
        if off:
            text += ": not so on " + ", ".join(f"{c.test.id} ({c.verdict})" for c in off)
        out.append({"claim": "solution", "program": s.name, "expect": s.expect, "holds": holds,
                    "verdicts": {c.test.id: c.verdict for c in mine}, "text": text})
    if missing:
        text = "not built, so not checked: " + ", ".join(p.name for p in missing)
        out.append({"claim": "built", "holds": allow_missing, "missing": [p.name for p in missing],
                    "text": text + (" (allowed by --allow-missing)" if allow_missing else "")})
    return out
