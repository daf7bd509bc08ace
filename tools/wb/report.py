"""The matrix and the claims, as text, Markdown, CSV and JSON."""

import csv
import io
import json
import shutil
import textwrap
from typing import Any, Callable, Dict, List, Optional, Sequence

from .execute import Limits
from .judge import Cell, Claim
from .pipeline import Cells
from .programs import Program
from .reference import Expected
from .solutions import Solution
from .tests import Test

WIDTH = 100  # the most columns a report takes, whatever the terminal
INVALID = "INVALID"  # the mark of a test that is not a valid instance
MEANING = {  # each mark of the matrix, in the order the legend gives them
    "OK": "right answers",
    "WA": "a wrong number or count of numbers (for a restricted solver: not its own number)",
    "DIFF": "a restricted solver differs from the task's answer, as documented",
    "FMT": "right numbers, wrong bytes",
    "RE": "crash or non-zero exit",
    "TLE": "over the time limit",
    "MLE": "over the memory limit",
    "OLE": "output over the limit",
    "?": "no trusted answers",
    "-": "not built",
    INVALID: "the test is not a valid instance (nothing ran on it)",
}
BESIDE = "*"


def columns() -> int:
    """The report's width: the terminal's, at most WIDTH."""
    return min(WIDTH, max(60, shutil.get_terminal_size((WIDTH, 24)).columns))


def wrap(text: str, indent: str = "") -> str:
    """text in lines of at most the report's width, continued under indent + 2."""
    return textwrap.fill(text, width=columns(), initial_indent=indent, subsequent_indent=indent + "  ",
                         break_long_words=False, break_on_hyphens=False)


def marks(programs: Sequence[Solution], tests: Sequence[Test], cells: Cells) -> List[str]:
    """The marks the matrix shows, each once."""
    seen = {mark_of(cells.get((p.name, t.id)), t) for p in programs for t in tests}
    return [m for m in MEANING if m in seen]


def legend(jobs: int, shown: Sequence[str] = tuple(MEANING), beside: bool = True) -> str:
    """The meaning of the marks shown, and of the times when any are."""
    text = "; ".join(f"{m}: {MEANING[m]}" for m in shown if m in MEANING)
    text += ". Time: CPU seconds; memory: the peak resident size"
    if jobs > 1 and beside:
        text += (f"; {BESIDE}: measured with other runs beside it ({jobs} at a time), so slower than alone; "
                 "-j 1 or --timing measures alone")
    return text


def mark_of(c: Optional[Cell], t: Test) -> str:
    if t.invalid:
        return INVALID
    return "-" if c is None else str(c.verdict)


def cell_text(c: Optional[Cell], t: Optional[Test] = None) -> str:
    if t is not None and t.invalid:
        return INVALID
    if c is None:
        return "-"
    if c.cpu is None:
        return str(c.verdict)
    mem = "-" if c.peak_kib is None else f"{c.peak_kib / 1024:.0f}M"
    cpu = f"{c.cpu:.3f}" if c.cpu < 10 else f"{c.cpu:.1f}"
    return f"{c.verdict} {cpu}s{BESIDE if c.beside else ''} {mem}"


def matrix_text(programs: Sequence[Solution], tests: Sequence[Test], cells: Cells,
                width: Optional[int] = None) -> str:
    """Rows: programs; columns: tests (split into blocks that fit the width)."""
    width = width or columns()
    names = [p.name for p in programs]
    name_w = max([len(n) for n in names] + [7])
    col_texts: Dict[str, List[str]] = {}
    for t in tests:
        col = [t.id] + [cell_text(cells.get((p.name, t.id)), t) for p in programs]
        col_texts[t.id] = col
    widths = {t.id: max(len(x) for x in col_texts[t.id]) for t in tests}
    blocks: List[List[Test]] = []
    block: List[Test] = []
    used = name_w
    for t in tests:
        w = widths[t.id] + 2
        if block and used + w > width:
            blocks.append(block)
            block, used = [], name_w
        block.append(t)
        used += w
    if block:
        blocks.append(block)
    out = []
    for bi, block in enumerate(blocks):
        if bi:
            out.append("")
        out.append("program".ljust(name_w) + "".join("  " + t.id.ljust(widths[t.id]) for t in block).rstrip())
        for r, p in enumerate(programs):
            row = p.name.ljust(name_w)
            row += "".join("  " + col_texts[t.id][r + 1].ljust(widths[t.id]) for t in block)
            out.append(row.rstrip())
    return "\n".join(out)


def test_legend(tests: Sequence[Test]) -> str:
    out = []
    for t in tests:
        if t.invalid:
            out.append(wrap(f"{t.id}  {t.name}: {INVALID}: {t.invalid}", "  "))
            continue
        s = t.summary
        name = f"{t.name} ({t.origin})" if t.origin else t.name
        out.append(wrap(f"{t.id}  {name}: n {s['n']}, q {s['q']}, values {s['vmin']}..{s['vmax']}, "
                        f"gcd chain {s['chain']}; expected: {t.expected_source}"
                        + (f"; warning: every value is {s['vmin']}" if t.warning else ""), "  "))
    return "\n".join(out)


def failures_text(failures: Sequence[Cell], verbose: bool, commands: Callable[[Cell], List[str]]) -> List[str]:
    """Failing cells grouped by solution: the first one in full (what went
    wrong, the end of stderr, the commands that replay it, never broken
    across lines), then the other tests in one line; every one in full when
    verbose."""
    by_solution: Dict[str, List[Cell]] = {}
    for c in failures:
        by_solution.setdefault(c.solution.name, []).append(c)
    out = []
    for mine in by_solution.values():
        shown = mine if verbose else mine[:1]
        for c in shown:
            out.append(wrap(f"{c.solution.name} on {c.test.id}: {c.verdict}: {c.detail}", "  "))
            out += [f"    stderr: {line}"[:columns()] for line in c.stderr]
            out += ["    " + line for line in commands(c)]  # whole, to be copied
        rest = mine[len(shown):]
        if rest:
            out.append(wrap(f"and {len(rest)} more test{'s' if len(rest) > 1 else ''}: "
                            + ", ".join(f"{c.test.id} ({c.verdict})" for c in rest) + " (--verbose for each)",
                            "    "))
    return out


def markdown(programs: Sequence[Solution], tests: Sequence[Test], cells: Cells, claims: Sequence[Claim],
             verdict: str, coverage: str, jobs: int = 1) -> str:
    out = ["| program | kind | " + " | ".join(t.id for t in tests) + " |",
           "|---|---|" + "---|" * len(tests)]
    for p in programs:
        row = [p.name, p.kind] + [cell_text(cells.get((p.name, t.id)), t) for t in tests]
        out.append("| " + " | ".join(row) + " |")
    out.append("")
    out.append("| test | instance | n | q | expected |")
    out.append("|---|---|---|---|---|")
    for t in tests:
        if t.invalid:
            out.append(f"| {t.id} | `{t.name}` | | | invalid: {t.invalid} |")
        else:
            out.append(f"| {t.id} | `{t.name}` | {t.summary['n']} | {t.summary['q']} | {t.expected_source} |")
    out.append("")
    for c in claims:
        out.append(f"- **{'holds' if c['holds'] else 'FAILS'}**: {c['text']}")
    out.append("")
    out.append(f"Verdict: **{verdict}**. {coverage}")
    out.append("")
    out.append(legend(jobs, marks(programs, tests, cells)))
    return "\n".join(out) + "\n"


def csv_text(programs: Sequence[Solution], tests: Sequence[Test], cells: Cells) -> str:
    buf = io.StringIO()
    w = csv.writer(buf, lineterminator="\n")
    w.writerow(["program", "kind", "test", "instance", "verdict", "time_s", "peak_mib", "first_query", "detail",
                "wall_s", "runs_beside"])
    for p in programs:
        for t in tests:
            c = cells.get((p.name, t.id))
            if c is None:
                w.writerow([p.name, p.kind, t.id, t.name, "not run", "", "", "", ""])
                continue
            d = c.as_dict()
            w.writerow([p.name, p.kind, t.id, t.name, c.verdict, d["time_s"], d["peak_mib"],
                        d["first_query"] or "", c.detail, d["wall_s"], d["runs_beside"]])
    return buf.getvalue()


def json_text(programs: Sequence[Solution], missing: Sequence[Program], tests: Sequence[Test], cells: Cells,
              claims: Sequence[Claim], verdict: str, coverage: str, limits: Limits, expected: Dict[str, Expected],
              jobs: int) -> str:
    doc: Dict[str, Any] = {
        "programs": [{"name": p.name, "kind": p.kind, "command": p.argv, "expect": p.expect if p.outside else None,
                      "checker": "bytes" if p.exact_bytes else "integers"} for p in programs],
        "missing": [p.name for p in missing],
        "limits": limits.as_dict(),
        "jobs": jobs,
        "tests": [{
            "id": t.id, "name": t.name, "recipe": t.recipe, "path": t.path, "sha256": t.sha256,
            "stats": t.stats, "invalid": t.invalid, "expected": t.expected_source,
            "answer_file": t.answer_path, "replay": t.replay_source(),
        } for t in tests],
        "cells": [c.as_dict() for c in cells.values()],
        "package_failures": [f for t in tests if t.id in expected for f in expected[t.id].failures],
        "claims": claims,
        "coverage": coverage,
        "verdict": verdict,
    }
    return json.dumps(doc, indent=2) + "\n"
