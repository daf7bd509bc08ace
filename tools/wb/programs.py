"""The package's programs, read from the one table in common/programs.h."""

import os
import re
from typing import List, Optional, Sequence, Tuple

from . import errors
from .places import DATA

TABLE = os.path.join(DATA, "common", "programs.h")

# Bytes a solver writes after its answers, by the table's trailer column.
TRAILER = {"none": "", "line_feed": "\n"}

_ROW = re.compile(r"^PROGRAM\((\w+),\s*(\w+),\s*(\d+),\s*(\d+),\s*(\w+),\s*(\w+),\s*(\w+)\)")


class Program:
    def __init__(self, name: str, kind: str, n_max: int, q_max: int, order: str, answering: str,
                 trailer: str) -> None:
        self.name, self.kind, self.n_max, self.q_max, self.order = name, kind, n_max, q_max, order
        self.online = answering == "online"
        self.trailer = TRAILER[trailer]
        self.path: Optional[str] = None  # set by locate()

    def __repr__(self) -> str:
        return f"Program({self.name}, {self.kind})"


def table(path: str = TABLE) -> List[Program]:
    rows: List[Program] = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = _ROW.match(line.strip())
            if m:
                name, kind, n_max, q_max, order, answering, trailer = m.groups()
                rows.append(Program(name, kind, int(n_max), int(q_max), order, answering, trailer))
    if not rows:
        raise errors.environment(f"no PROGRAM rows in {path}")
    return rows


def solvers(path: str = TABLE) -> List[Program]:
    """The range gcd-sum solvers, exact ones first, in table order."""
    rows = [p for p in table(path) if p.kind in ("exact", "restricted")]
    return [p for p in rows if p.kind == "exact"] + [p for p in rows if p.kind == "restricted"]


def locate(programs: Sequence[Program], bin_dir: str) -> List[Program]:
    """Sets each program's path; returns the ones that are not built."""
    missing = []
    for p in programs:
        path = os.path.join(bin_dir, p.name)
        if os.path.isfile(path) and os.access(path, os.X_OK):
            p.path = path
        else:
            p.path = None
            missing.append(p)
    return missing


def contract(path: str = TABLE) -> Tuple[int, int, int]:
    """(n_max, q_max, value_max) of the task's own contract, which instances
    are validated against."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    m = re.search(r"Program contract\{\s*\"contract\",\s*Kind::\w+,\s*(\d+),\s*(\d+)", text)
    v = re.search(r"value_max\s*=\s*(\d+)", text)
    if not m or not v:
        raise errors.environment(f"no contract row or value_max in {path}")
    return int(m.group(1)), int(m.group(2)), int(v.group(1))
