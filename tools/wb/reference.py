"""The trusted expected answers of a test, whatever is being judged.

Small arrays: brute_sol (gcdsum_tool answer). Larger ones: two exact
package solvers of different methods, run whether or not they are judged;
where they disagree, that is a failure of the package, and the disputed
queries are settled by a direct computation of each from the definition.
An answer file given with a test is a third source: the test is judged
against it, and a reference that contradicts it is reported."""

import re
from concurrent.futures import ThreadPoolExecutor
from typing import TYPE_CHECKING, Iterable, List, Optional, Sequence, Tuple

from . import execute
from . import programs as programs_mod

if TYPE_CHECKING:
    from .pipeline import Runner
    from .programs import Program
    from .tests import Test, Tool

Answers = List[Optional[int]]  # None where no source can tell

# Exact solvers tried as the two references, in this order: the first two
# that are built and finish.
REFERENCES = ("gcdsum_fenwick", "gcdsum_segtree", "gcdsum_stress", "gcdsum_lists", "gcdsum_sieve",
              "gcdsum_implicit")
REFERENCE_LIMITS = execute.Limits(time_s=60, memory_mib=4096, stack_mib=8)
DIRECT_BUDGET = 40_000_000  # positions swept by the direct computation of disputed queries, per test


class Expected:
    """answers: a list with None where no source can tell (or raw: the
    canonical output bytes, read into numbers only when needed); source:
    where they come from; failures: what the package got wrong on the way."""

    def __init__(self, answers: Optional[Answers] = None, source: str = "none", failures: Iterable[str] = (),
                 given: bool = False, raw: Optional[bytes] = None) -> None:
        self._answers = answers
        self._raw = raw
        self._tokens: Optional[List[bytes]] = None
        self.source = source
        self.failures = list(failures)
        self.given = given
        self.unknown = 0 if answers is None else answers.count(None)

    @property
    def known(self) -> bool:
        return self._answers is not None or self._raw is not None

    @property
    def answers(self) -> Optional[Answers]:
        if self._answers is None and self._raw is not None:
            self._answers = [int(x) for x in self._raw.split()]
        return self._answers

    def canonical(self, trailer: str = "") -> bytes:
        """The answers as the task's output bytes (no unknowns)."""
        if self._raw is None:
            self._raw = ("\n".join(map(str, self._answers)) + "\n").encode() if self._answers else b""
        return self._raw + trailer.encode() if trailer else self._raw

    def tokens(self) -> List[bytes]:
        if self._tokens is None:
            self._tokens = self.canonical().split()
        return self._tokens

    def value(self, k: int) -> Optional[int]:
        return self._answers[k] if self._answers is not None else int(self.tokens()[k])


INTEGER = re.compile(rb"[+-]?[0-9]+")
# Far longer than any answer of the task, and short enough for int() (whose
# time grows with the square of the length, and which Python caps at 4300
# digits): a longer token is judged from its length.
DIGITS_MAX = 4000
TOO_LONG = re.compile(rb"\S{%d}" % (DIGITS_MAX + 1))


def not_integer(raw: bytes, tokens: Sequence[bytes]) -> Optional[str]:
    """Why a token of raw is not an integer the task can have, or None."""
    if len(raw) > DIGITS_MAX and TOO_LONG.search(raw):
        k, tok = next((k, t) for k, t in enumerate(tokens) if len(t) > DIGITS_MAX)
        what = "an integer" if INTEGER.fullmatch(tok) else "a token"
        return f"answer {k + 1} is {what} of {len(tok)} characters, longer than any answer can be"
    if not raw.translate(None, b"0123456789 \t\n\r\x0b\x0c"):
        return None  # digits and spaces only: the common case, checked in bulk
    for k, tok in enumerate(tokens):
        if not INTEGER.fullmatch(tok):
            return f"answer {k + 1} is not an integer: {tok[:24].decode(errors='replace')!r}"
    return None


def parse_numbers(raw: bytes) -> Tuple[Optional[List[int]], Optional[str]]:
    """Integers of an output or answer file, token by token; (numbers, None)
    or (None, why not)."""
    tokens = raw.split()
    bad = not_integer(raw, tokens)
    return (None, bad) if bad else (list(map(int, tokens)), None)


def first_token_difference(tokens: List[bytes], ref: List[bytes]) -> Optional[int]:
    """The first k where tokens[k] differs from the canonical ref[k] as an
    integer, or None; the lists are compared in bulk first."""
    if tokens == ref:
        return None
    lo, hi = 0, min(len(tokens), len(ref))
    while lo < hi:  # the first index whose bytes differ
        mid = (lo + hi) // 2
        if tokens[:mid + 1] == ref[:mid + 1]:
            lo = mid + 1
        else:
            hi = mid
    for k in range(lo, min(len(tokens), len(ref))):
        if tokens[k] != ref[k] and int(tokens[k]) != int(ref[k]):
            return k
    return None


def is_canonical(raw: bytes, trailer: str = "") -> bool:
    """Whether raw is one canonical integer and a line feed per answer, then
    the trailer (without building the canonical text)."""
    if trailer:
        if not raw.endswith(trailer.encode()):
            return False
        raw = raw[:len(raw) - len(trailer)]
    if raw and (not raw.endswith(b"\n") or raw.startswith(b"\n") or b"\n\n" in raw
                or not raw.translate(None, b"\n-").isdigit()):
        return False
    # One token per line now: a sign or a leading zero is at a line start.
    lines = b"\n" + raw
    return b"\n-0" not in lines and lines.count(b"\n0") == lines.count(b"\n0\n") and b"-" not in lines.replace(
        b"\n-", b"")


def first_difference(a: Sequence[Optional[int]], b: Sequence[Optional[int]]) -> Optional[int]:
    """The first index where both are known and differ, or None."""
    if a == b:
        return None
    for k in range(min(len(a), len(b))):
        if a[k] is not None and b[k] is not None and a[k] != b[k]:
            return k
    return None


def references(bin_dir: str) -> List["Program"]:
    """The reference solvers that are built, in order of preference."""
    table = {p.name: p for p in programs_mod.solvers() if p.kind == "exact"}
    out = [table[n] for n in REFERENCES if n in table]
    programs_mod.locate(out, bin_dir)
    return [p for p in out if p.path]


def _by_solvers(test: "Test", refs: Sequence["Program"], runner: "Runner", tool: "Tool") -> Expected:
    """Expected answers from two reference solvers (and the direct
    computation where they disagree)."""
    q = test.summary["q"]
    got: List[Tuple[str, bytes]] = []
    failures: List[str] = []

    def answers_of(p: "Program") -> Tuple["Program", Optional[bytes], Optional[str]]:
        assert p.path is not None  # references() keeps the built ones
        r = runner.run([p.path], test.path, REFERENCE_LIMITS)
        if r.status != "exit" or r.code != 0 or r.limit != "none":
            return p, None, f"{r.describe()}, limit {r.limit}"
        tokens = r.stdout.split()
        bad = not_integer(r.stdout, tokens)
        if bad is None and len(tokens) != q:
            bad = f"{len(tokens)} answers for {q} queries"
        return p, None if bad else r.stdout, bad

    rest = list(refs)
    while len(got) < 2 and rest:
        # the two (or the one still missing) at once, then the next in line
        batch, rest = rest[:2 - len(got)], rest[2 - len(got):]
        with ThreadPoolExecutor(max_workers=len(batch)) as pool:
            for p, numbers, bad in pool.map(answers_of, batch):
                if numbers is None:
                    failures.append(f"package failure: reference {p.name} gave no answers on {test.id}: {bad}")
                else:
                    got.append((p.name, numbers))
    if len(got) < 2:
        failures.append(f"no trusted answers for {test.id}: two reference solvers must finish "
                        f"(tried {', '.join(p.name for p in refs) or 'none built'})")
        return Expected(None, "no trusted reference", failures)
    (na, raw_a), (nb, raw_b) = got
    if raw_a == raw_b and is_canonical(raw_a):
        return Expected(raw=raw_a, source=f"{na} and {nb}, agreeing", failures=failures)
    a, b = [int(x) for x in raw_a.split()], [int(x) for x in raw_b.split()]
    if a == b:
        return Expected(list(a), f"{na} and {nb}, agreeing", failures)
    disputed = [k for k in range(q) if a[k] != b[k]]
    settle: List[int] = []
    cost = 0
    for k in disputed:
        l, r = test.query(k)
        cost += r - l + 1
        if cost > DIRECT_BUDGET:
            break
        settle.append(k)
    direct = dict(zip(settle, runner.call(lambda: tool.answers(test.path, [k + 1 for k in settle])))) \
        if settle else {}
    answers: Answers = list(a)
    wrong = {na: 0, nb: 0}
    for k in disputed:
        answers[k] = direct.get(k)
        if k in direct:
            wrong[na] += a[k] != direct[k]
            wrong[nb] += b[k] != direct[k]
    k = disputed[0]
    l, r = test.query(k)
    blamed = ", ".join(f"{n} on {c}" for n, c in wrong.items() if c) or "neither"
    text = (f"package failure: the references {na} and {nb} disagree on {len(disputed)} queries of {test.id}; "
            f"first: query {k + 1} ({l}, {r}): {na} {a[k]}, {nb} {b[k]}, direct "
            f"{direct[k] if k in direct else 'not computed'}; wrong by the direct computation: {blamed}")
    if len(direct) < len(disputed):
        text += f"; {len(disputed) - len(direct)} disputed queries too long to settle directly"
    failures.append(text)
    source = f"{na} and {nb}, {len(disputed)} disputed queries settled directly"
    if len(direct) < len(disputed):
        source = f"{na} and {nb}, {len(direct)} of {len(disputed)} disputed queries settled directly"
    return Expected(answers, source, failures)


def trusted(test: "Test", tool: "Tool", refs: Sequence["Program"], runner: "Runner") -> Expected:
    """The Expected of a valid test; runner runs programs and tool calls."""
    if test.summary["n"] <= programs_mod.brute_limit():
        exp = Expected(raw=runner.call(lambda: tool.answers_raw(test.path)), source="brute_sol")
    else:
        exp = _by_solvers(test, refs, runner, tool)
    if test.answer_path is None:
        return exp
    with open(test.answer_path, "rb") as f:
        given, bad = parse_numbers(f.read())
    name = test.answer_name
    q = test.summary["q"]
    if given is not None and len(given) != q:
        bad = f"{len(given)} answers for {q} queries"
        given = None
    if given is None:
        exp.failures.append(f"the given answer file {name} of {test.id} is not usable ({bad}); "
                            f"judged against {exp.source} instead")
        return exp
    failures = exp.failures
    ref = exp.answers
    if ref is not None:
        k = first_difference(given, ref)
        if k is not None:
            # A bad test: the solutions are judged against the trusted answers,
            # the file's only where no reference could settle a query.
            l, r = test.query(k)
            wrong = sum(1 for x, y in zip(given, ref) if y is not None and x != y)
            failures.append(f"bad test: the given answer file {name} of {test.id} contradicts {exp.source} on "
                            f"{wrong} quer{'ies' if wrong != 1 else 'y'}; first: query {k + 1} ({l}, {r}): given "
                            f"{given[k]}, reference {ref[k]}; judged against {exp.source}")
            merged: Answers = [x if x is not None else y for x, y in zip(ref, given)]
            return Expected(merged, f"{exp.source} (the given {name} is wrong)", failures)
    return Expected(list(given), f"the given {name}", failures, given=True)
