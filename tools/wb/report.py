"""The matrix and the claims, as text, Markdown, CSV and JSON."""

import csv
import io
import json
import shutil

LEGEND = ("OK: right answers; WA: a wrong number (for a restricted solver: not its own number); "
          "DIFF: a restricted solver differs from the task's answer, as documented; "
          "FMT: right numbers, wrong bytes; RE: crash or non-zero exit; TLE; MLE; ?: no expected answers; "
          "time is wall clock, memory the peak resident size")


def cell_text(c):
    if c is None:
        return "-"
    if c.wall is None:
        return c.verdict
    mem = "-" if c.peak_kib is None else f"{c.peak_kib / 1024:.0f}M"
    return f"{c.verdict} {c.wall:.2f}s {mem}"


def matrix_text(programs, tests, cells, width=None):
    """Rows: programs; columns: tests (split into blocks that fit the width)."""
    width = width or max(80, shutil.get_terminal_size((140, 24)).columns)
    names = [p.name for p in programs]
    name_w = max([len(n) for n in names] + [7])
    col_texts = {}
    for t in tests:
        col = [t.id] + [cell_text(cells.get((p.name, t.id))) for p in programs]
        col_texts[t.id] = col
    widths = {t.id: max(len(x) for x in col_texts[t.id]) for t in tests}
    blocks, block, used = [], [], name_w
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


def test_legend(tests):
    out = []
    for t in tests:
        if t.invalid:
            out.append(f"  {t.id}  {t.name}: INVALID: {t.invalid}")
            continue
        s = t.stats
        out.append(f"  {t.id}  {t.name}: n {s['n']}, q {s['q']}, values {s['vmin']}..{s['vmax']}, "
                   f"gcd chain {s['chain']}; expected: {t.expected_source}")
    return "\n".join(out)


def markdown(programs, tests, cells, claims, verdict, coverage):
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
            out.append(f"| {t.id} | `{t.name}` | {t.stats['n']} | {t.stats['q']} | {t.expected_source} |")
    out.append("")
    for c in claims:
        out.append(f"- **{'holds' if c['holds'] else 'FAILS'}**: {c['text']}")
    out.append("")
    out.append(f"Verdict: **{verdict}**. {coverage}")
    out.append("")
    out.append(LEGEND)
    return "\n".join(out) + "\n"


def csv_text(programs, tests, cells):
    buf = io.StringIO()
    w = csv.writer(buf, lineterminator="\n")
    w.writerow(["program", "kind", "test", "instance", "verdict", "time_s", "peak_mib", "first_query", "detail"])
    for p in programs:
        for t in tests:
            c = cells.get((p.name, t.id))
            if c is None:
                w.writerow([p.name, p.kind, t.id, t.name, "not run", "", "", "", ""])
                continue
            d = c.as_dict()
            w.writerow([p.name, p.kind, t.id, t.name, c.verdict, d["time_s"], d["peak_mib"],
                        d["first_query"] or "", c.detail])
    return buf.getvalue()


def json_text(programs, missing, tests, cells, claims, verdict, coverage, limits, disagreements):
    doc = {
        "programs": [{"name": p.name, "kind": p.kind, "path": p.path} for p in programs],
        "missing": [p.name for p in missing],
        "limits": {"time_s": limits.time_s, "memory_mib": limits.memory_mib, "stack_mib": limits.stack_mib},
        "tests": [{
            "id": t.id, "name": t.name, "recipe": t.recipe, "path": t.path, "sha256": t.sha256,
            "stats": t.stats, "invalid": t.invalid, "expected": getattr(t, "expected_source", None),
            "replay": t.replay_source(),
        } for t in tests],
        "cells": [c.as_dict() for c in cells.values()],
        "disagreements": disagreements,
        "claims": claims,
        "coverage": coverage,
        "verdict": verdict,
    }
    return json.dumps(doc, indent=2) + "\n"
