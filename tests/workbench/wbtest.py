"""Shared set-up of the workbench's tests: where the built programs and the
workbench are, and how to run them."""

import json
import os
import subprocess
import sys
import tempfile
from typing import Any, Dict, List, Optional, Tuple

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
BIN = os.environ.get("GCDSUM_BIN_DIR", os.path.join(ROOT, "build", "bin"))
TOOL = os.path.join(BIN, "gcdsum_tool")
WORKBENCH = os.path.join(ROOT, "tools", "workbench")
sys.path.insert(0, os.path.join(ROOT, "tools"))


def tool(*args: str, stdin: bytes = b"") -> "subprocess.CompletedProcess[bytes]":
    return subprocess.run([TOOL, *args], input=stdin, capture_output=True)


def workbench(*args: str, timeout: float = 600,
              env: Optional[Dict[str, str]] = None) -> "subprocess.CompletedProcess[str]":
    return subprocess.run([sys.executable, WORKBENCH, "--bin", BIN, *args], capture_output=True, text=True,
                          timeout=timeout, env=dict(os.environ, **env) if env else None)


def run_json(*args: str, env: Optional[Dict[str, str]] = None) -> "Tuple[subprocess.CompletedProcess[str], Any]":
    """workbench run with --json: the process and the report."""
    with tempfile.TemporaryDirectory() as d:
        path = os.path.join(d, "run.json")
        p = workbench("run", "--json", path, *args, env=env)
        if not os.path.exists(path):
            raise AssertionError(p.stdout + p.stderr)
        with open(path) as f:
            return p, json.load(f)


def verdicts(doc: Any, name: str) -> List[str]:
    """A solution's verdicts in a run report, test by test."""
    by = {(c["program"], c["test"]): c["verdict"] for c in doc["cells"]}
    return [by[(name, t["id"])] for t in doc["tests"]]


def seed(fixed: int) -> int:
    """GCDSUM_SEED when set, else the test's own seed."""
    return int(os.environ.get("GCDSUM_SEED", fixed))
