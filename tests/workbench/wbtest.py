"""Shared set-up of the workbench's tests: where the built programs and the
workbench are, and how to run them."""

import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
BIN = os.environ.get("GCDSUM_BIN_DIR", os.path.join(ROOT, "build", "bin"))
TOOL = os.path.join(BIN, "gcdsum_tool")
WORKBENCH = os.path.join(ROOT, "tools", "workbench")
sys.path.insert(0, os.path.join(ROOT, "tools"))


def tool(*args, stdin=b""):
    return subprocess.run([TOOL, *args], input=stdin, capture_output=True)


def workbench(*args, timeout=600, env=None):
    return subprocess.run([sys.executable, WORKBENCH, "--bin", BIN, *args], capture_output=True, text=True,
                          timeout=timeout, env=dict(os.environ, **env) if env else None)


def seed(fixed):
    """GCDSUM_SEED when set, else the test's own seed."""
    return int(os.environ.get("GCDSUM_SEED", fixed))
