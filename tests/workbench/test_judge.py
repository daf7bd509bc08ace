"""judge.judge and judge.run_problem on one table of runs: every verdict, the
detail it gives and the cell's marks (first differing query, model match),
from stand-in runs, so no program is started."""

import unittest
from typing import Any, Dict, List, NamedTuple, Optional

import wbtest  # noqa: F401  (puts tools/ on the path)
from wb.execute import Limits, Run
from wb.judge import Cell, Verdict, expectation_holds, judge
from wb.reference import Expected
from wb.solutions import Solution
from wb.tests import Test

A = [2, 3, 3]  # the array of every case; its answers below
QUERIES = [(1, 1), (1, 3), (2, 3)]
ANSWERS: List[Optional[int]] = [4, 24, 36]
LIMITS = Limits(time_s=1, memory_mib=64, output_mib=1)


def solution(kind: str, exact_bytes: bool = True, trailer: str = "") -> Solution:
    return Solution(f"s_{kind}", ["true"], kind, trailer=trailer, exact_bytes=exact_bytes)


EXACT = solution("exact")
IMPLICIT = solution("exact", trailer="\n")
RESTRICTED = solution("restricted")
OUTSIDE = solution("outside", exact_bytes=False)
OUTSIDE_BYTES = solution("outside", exact_bytes=True)


class Case(NamedTuple):
    name: str
    solution: Solution
    stdout: bytes
    verdict: Verdict
    detail: str = ""  # a part of the detail
    expected: Optional[List[Optional[int]]] = ANSWERS  # None: no trusted answers
    model: Optional[List[int]] = None
    run: Dict[str, Any] = {}
    query: Optional[int] = None
    model_mark: Optional[str] = None


CASES = [
    Case("right bytes", EXACT, b"4\n24\n36\n", Verdict.OK),
    Case("a wrong number", EXACT, b"4\n23\n36\n", Verdict.WA, "query 2 (1, 3): expected 24, got 23", query=2),
    Case("one answer missing", EXACT, b"4\n24\n", Verdict.WA, "2 answers for 3 queries (one missing)"),
    Case("one answer too many", OUTSIDE, b"4 24 36 1", Verdict.WA, "4 answers for 3 queries (one too many)"),
    Case("not an integer", OUTSIDE, b"4 2x4 36", Verdict.WA, "answer 2 is not an integer: '2x4'"),
    Case("integers with any spacing", OUTSIDE, b"  4 24\t36", Verdict.OK),
    Case("leading zero as an integer", OUTSIDE, b"4\n024\n36\n", Verdict.OK),
    Case("spacing held to the bytes", OUTSIDE_BYTES, b"4 24 36\n", Verdict.FMT, "bytes differ"),
    Case("a carriage return", OUTSIDE_BYTES, b"4\r\n24\r\n36\r\n", Verdict.FMT, "carriage returns"),
    Case("extra text after the answers", EXACT, b"4\n24\n36\n\n", Verdict.FMT, "extra '\\n' after the answers"),
    Case("the trailer missing", IMPLICIT, b"4\n24\n36\n", Verdict.FMT, "the final extra '\\n' is missing"),
    Case("the trailer there", IMPLICIT, b"4\n24\n36\n\n", Verdict.OK),
    Case("wrong bytes and a wrong number: WA first", EXACT, b"4 23 36", Verdict.WA, "expected 24, got 23", query=2),
    Case("restricted, differing as documented", RESTRICTED, b"4\n20\n36\n", Verdict.DIFF,
         "query 2 (1, 3): answer 24, got 20", query=2),
    Case("restricted, its own number", RESTRICTED, b"4\n20\n36\n", Verdict.DIFF, "answer 24, got 20",
         model=[4, 20, 36], query=2, model_mark="match"),
    Case("restricted, not its own number", RESTRICTED, b"4\n24\n36\n", Verdict.WA,
         "not its own number: query 2 (1, 3): its number 20, got 24", model=[4, 20, 36], query=2,
         model_mark="mismatch"),
    Case("restricted, right", RESTRICTED, b"4\n24\n36\n", Verdict.OK, model=[4, 24, 36], model_mark="match"),
    Case("no trusted answers", EXACT, b"4\n24\n36\n", Verdict.UNKNOWN, "no trusted answers", expected=None),
    Case("right where known", EXACT, b"4\n24\n36\n", Verdict.UNKNOWN, "1 answers could not be settled",
         expected=[4, None, 36]),
    Case("wrong where known", EXACT, b"4\n24\n35\n", Verdict.WA, "query 3 (2, 3): expected 36, got 35",
         expected=[4, None, 36], query=3),
    Case("restricted with a model settles the unknown", RESTRICTED, b"4\n24\n36\n", Verdict.OK,
         expected=[4, None, 36], model=[4, 24, 36], model_mark="match"),
    # how a run ended comes before what it printed
    Case("killed at the CPU limit", EXACT, b"", Verdict.TLE, "CPU time over the 1s limit (killed)",
         run={"limit": "cpu", "cpu": 1.01}),
    Case("over the CPU limit, not killed", EXACT, b"4\n24\n36\n", Verdict.TLE, "CPU time over the 1s limit: 1.50s",
         run={"cpu": 1.5}),
    Case("killed at the wall clock", EXACT, b"", Verdict.TLE, "killed at the 3s wall-clock limit",
         run={"limit": "wall"}),
    Case("killed at the memory limit", EXACT, b"", Verdict.MLE, "over the 64 MiB limit (killed)",
         run={"limit": "memory"}),
    Case("peak over the memory limit", EXACT, b"4\n24\n36\n", Verdict.MLE, "64 MiB limit: 65 MiB",
         run={"peak_kib": 65 * 1024 + 10}),
    Case("cannot start under the limit", OUTSIDE, b"", Verdict.MLE, "cannot start under the 64 MiB",
         run={"status": "exec", "code": 12, "exec_error": "ENOMEM"}),
    Case("cannot start", OUTSIDE, b"", Verdict.RE, "cannot start: ENOENT",
         run={"status": "exec", "code": 2, "exec_error": "ENOENT"}),
    Case("output over the limit", OUTSIDE, b"1 " * 1000, Verdict.OLE, "output over the 1 MiB limit",
         run={"limit": "output"}),
    Case("a signal", OUTSIDE, b"", Verdict.RE, "signal 11 (SIGSEGV)", run={"status": "signal", "code": 11}),
    Case("exit 1 with right answers", OUTSIDE, b"4 24 36", Verdict.RE, "exit 1: oops",
         run={"code": 1, "stderr": b"oops\n"}),
    Case("the package's out-of-memory status", EXACT, b"", Verdict.MLE, "exit 3: allocation failed",
         run={"code": 3}),
    Case("status 3 of an outside solution", OUTSIDE, b"", Verdict.RE, "exit 3", run={"code": 3}),
    Case("an allocation failure on stderr", OUTSIDE, b"", Verdict.MLE, "allocation failed",
         run={"status": "signal", "code": 6, "stderr": b"terminate called after throwing std::bad_alloc\n"}),
]


def test_instance() -> Test:
    t = Test("table", path="/nonexistent")
    t.id, t.stats = "T1", {"n": len(A), "q": len(QUERIES)}
    t.set_instance(A, QUERIES)
    return t


class Judge(unittest.TestCase):
    def test_cases(self) -> None:
        test = test_instance()
        for c in CASES:
            with self.subTest(c.name):
                fields: Dict[str, Any] = {"status": "exit", "code": 0, "cpu": 0.01, "wall": 0.02, "peak_kib": 2048,
                                          "stdout": c.stdout, **c.run}
                run = Run(**fields)
                cell = Cell(c.solution, test)
                expected = Expected(list(c.expected)) if c.expected is not None else Expected()
                judge(cell, run, LIMITS, expected, c.model)
                self.assertEqual(cell.verdict, c.verdict, cell.detail)
                self.assertIn(c.detail, cell.detail)
                self.assertEqual(cell.query, c.query)
                self.assertEqual(cell.model, c.model_mark)
                self.assertEqual((cell.cpu, cell.peak_kib), (run.cpu, run.peak_kib))

    def test_canonical_answers_are_compared_as_bytes(self) -> None:
        # Answers from the references arrive as their raw bytes; a number
        # written differently but equal is still that number.
        cell = Cell(OUTSIDE, test_instance())
        judge(cell, Run(status="exit", code=0, stdout=b"+4 24 0036"), LIMITS, Expected(raw=b"4\n24\n36\n"))
        self.assertEqual(cell.verdict, Verdict.OK, cell.detail)
        cell = Cell(EXACT, test_instance())
        judge(cell, Run(status="exit", code=0, stdout=b"4\n25\n36\n"), LIMITS, Expected(raw=b"4\n24\n36\n"))
        self.assertEqual((cell.verdict, cell.query), (Verdict.WA, 2))

    def test_expectations(self) -> None:
        OK, WA, TLE = Verdict.OK, Verdict.WA, Verdict.TLE
        for expect, verdicts, holds in [(OK, [OK, OK], True), (OK, [OK, WA], False), (WA, [OK, WA], True),
                                        (WA, [OK, OK], False), (WA, [WA, TLE], False), (TLE, [TLE], True)]:
            with self.subTest(expect=expect, verdicts=verdicts):
                self.assertEqual(expectation_holds(expect, verdicts), holds)


if __name__ == "__main__":
    unittest.main()
