"""Shared set-up of the workbench's tests: where the built programs and the
workbench are, and how to run them."""

import os
import subprocess
import sys
from typing import Dict, Optional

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


def seed(fixed: int) -> int:
    """GCDSUM_SEED when set, else the test's own seed."""
    return int(os.environ.get("GCDSUM_SEED", fixed))
