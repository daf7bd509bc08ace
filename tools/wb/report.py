"""The matrix and the claims, as text, Markdown, CSV and JSON."""

import csv
import io
import json
import shutil
from typing import Any, Dict, List, Optional, Sequence, Tuple

from .execute import Limits
from .judge import Cell, Claim
from .pipeline import Cells
from .programs import Program
from .reference import Expected
from .solutions import Solution
from .tests import Test

LEGEND = ("OK: right answers; WA: a wrong number or count of numbers (for a restricted solver: not its own "
          "number); DIFF: a restricted solver differs from the task's answer, as documented; "
          "FMT: right numbers, wrong bytes; RE: crash or non-zero exit; TLE; MLE; OLE: output over the limit; "
          "?: no trusted answers; -: not built. Time: CPU seconds; memory: the peak resident size")
BESIDE = "*"


def legend(jobs: int) -> str:
    text = LEGEND
    if jobs > 1:
        text += (f"; {BESIDE}: measured with other runs beside it ({jobs} at a time), so slower than alone; "
                 "-j 1 or --timing measures alone")
    return text


def cell_text(c: Optional[Cell]) -> str:
    if c is None:
        return "-"
    if c.cpu is None:
        return str(c.verdict)
    mem = "-" if c.peak_kib is None else f"{c.peak_kib / 1024:.0f}M"
    t = f"{c.cpu:.3f}" if c.cpu < 10 else f"{c.cpu:.1f}"
    return f"{c.verdict} {t}s{BESIDE if c.beside else ''} {mem}"


def matrix_text(programs: Sequence[Solution], tests: Sequence[Test], cells: Cells,
                width: Optional[int] = None) -> str:
    """Rows: programs; columns: tests (split into blocks that fit the width)."""
    width = width or max(80, shutil.get_terminal_size((140, 24)).columns)
    names = [p.name for p in programs]
    name_w = max([len(n) for n in names] + [7])
    col_texts: Dict[str, List[str]] = {}
    for t in tests:
        col = [t.id] + [cell_text(cells.get((p.name, t.id))) for p in programs]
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
            out.append(f"  {t.id}  {t.name}: INVALID: {t.invalid}")
            continue
        s = t.summary
        name = f"{t.name} ({t.origin})" if t.origin else t.name
        out.append(f"  {t.id}  {name}: n {s['n']}, q {s['q']}, values {s['vmin']}..{s['vmax']}, "
                   f"gcd chain {s['chain']}; expected: {t.expected_source}")
    return "\n".join(out)


def markdown(programs: Sequence[Solution], tests: Sequence[Test], cells: Cells, claims: Sequence[Claim],
             verdict: str, coverage: str, jobs: int = 1) -> str:
    out = ["| program | kind | " + " | ".join(t.id for t in tests) + " |",
           "|---|---|" + "---|" * len(tests)]
    for p in programs:
        row = [p.name, p.kind] + [cell_text(cells.get((p.name, t.id))) for t in tests]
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
    out.append(legend(jobs))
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
