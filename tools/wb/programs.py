"""The package's programs: the one table of common/programs.h, as the built
gcdsum_tool gives it (`gcdsum_tool table --json`)."""

import functools
import json
import os
import subprocess
from typing import Any, Dict, List, Optional, Sequence, Tuple

from . import errors
from .places import DEFAULT_BIN

_bin: Optional[str] = None  # use_bin(); else GCDSUM_BIN_DIR; else the default bin folder


def use_bin(bin_dir: str) -> None:
    """The build whose gcdsum_tool the table is asked of."""
    global _bin
    _bin = bin_dir


def tool_dir() -> str:
    return _bin or os.environ.get("GCDSUM_BIN_DIR") or DEFAULT_BIN


@functools.lru_cache(maxsize=None)
def _tool_json(tool: str, what: str) -> Dict[str, Any]:
    try:
        p = subprocess.run([tool, what, "--json"], capture_output=True)
    except OSError as e:
        raise errors.environment(f"{tool} is not built (cmake --build build --target gcdsum_tool): {e.strerror}")
    if p.returncode != 0:
        raise errors.environment(f"{tool} {what} --json failed: " + p.stderr.decode(errors="replace").strip())
    doc: Dict[str, Any] = json.loads(p.stdout)
    return doc


def tool_json(what: str) -> Dict[str, Any]:
    """`gcdsum_tool WHAT --json` (table or families), asked once per build."""
    return _tool_json(os.path.join(tool_dir(), "gcdsum_tool"), what)

# Bytes a solver writes after its answers, by the table's trailer column.
TRAILER = {"none": "", "line_feed": "\n"}


class Program:
    def __init__(self, name: str, kind: str, n_max: int, q_max: int, order: str, answering: str,
                 trailer: str) -> None:
        self.name, self.kind, self.n_max, self.q_max, self.order = name, kind, n_max, q_max, order
        self.online = answering == "online"
        self.trailer = TRAILER[trailer]
        self.path: Optional[str] = None  # set by locate()

    def __repr__(self) -> str:
        return f"Program({self.name}, {self.kind})"


def table() -> List[Program]:
    return [Program(r["name"], r["kind"], r["n_max"], r["q_max"], r["order"], r["answering"], r["trailer"])
            for r in tool_json("table")["programs"]]


def solvers() -> List[Program]:
    """The range gcd-sum solvers, exact ones first, in table order."""
    rows = [p for p in table() if p.kind in ("exact", "restricted")]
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


def brute_limit() -> int:
    """The largest n whose answers brute_sol gives (reference::brute_limit)."""
    return int(tool_json("table")["brute_limit"])


def contract() -> Tuple[int, int, int]:
    """(n_max, q_max, value_max) of the task's own contract, which instances
    are validated against."""
    doc = tool_json("table")
    return doc["contract"]["n_max"], doc["contract"]["q_max"], doc["value_max"]
