"""Where the workbench's pieces are, and how a printed command names them.

The same modules run from a checkout (tools/wb, programs in build/bin) and
installed (PREFIX/share/gcdsum-workbench/wb, programs in PREFIX/bin); each
finds the rest relative to itself, so an installed tree can be moved. A
command the workbench prints runs as printed from the user's folder: it
names the workbench as it was started (the bare name when that is what PATH
finds, else an absolute path) and every file from the current folder."""

import os
import shlex
import shutil
from typing import Optional, Sequence

WB = os.path.dirname(os.path.abspath(__file__))
_PARENT = os.path.dirname(WB)
# A checkout has the package's sources beside tools/; an installed tree has
# the data the workbench reads (examples/) beside wb/; the tables come from
# the installed gcdsum_tool.
INSTALLED = not (os.path.basename(_PARENT) == "tools"
                 and os.path.isfile(os.path.join(os.path.dirname(_PARENT), "CMakeLists.txt")))
DATA = _PARENT if INSTALLED else os.path.dirname(_PARENT)
DEFAULT_BIN = os.path.normpath(os.path.join(DATA, os.pardir, os.pardir, "bin")) if INSTALLED \
    else os.path.join(DATA, "build", "bin")
INSTALLED_NAME = "gcdsum-workbench"
_invoked: Optional[str] = None


def set_invoked(argv0: str) -> None:
    """Records how the workbench was started (sys.argv[0] of its script)."""
    global _invoked
    full = os.path.abspath(argv0)
    found = shutil.which(os.path.basename(full))
    same = found is not None and os.path.realpath(found) == os.path.realpath(full)
    _invoked = os.path.basename(full) if same else full


def workbench_name() -> str:
    if _invoked:
        return _invoked
    return INSTALLED_NAME if INSTALLED else os.path.join(DATA, "tools", "workbench")


def prog_name() -> str:
    """The workbench's name in usage lines: as typed, shortly."""
    if _invoked and os.sep not in _invoked:
        return _invoked
    return INSTALLED_NAME if INSTALLED else os.path.join("tools", "workbench")


def shown_path(path: str) -> str:
    """A path as the user types it here: relative below the current folder,
    else absolute."""
    full = os.path.abspath(path)
    here = os.getcwd()
    return os.path.relpath(full, here) if full.startswith(here.rstrip(os.sep) + os.sep) else full


def name_of(path: str) -> str:
    """A file's name in a report (not a command): as shown_path, but the
    package's own files (examples/...) by their place in the package."""
    full = os.path.abspath(path)
    if not shown_path(full).startswith(os.sep) or not full.startswith(DATA + os.sep):
        return shown_path(full)
    return os.path.relpath(full, DATA)


def command(args: Sequence[str], bin_dir: Optional[str] = None) -> str:
    """The one-line workbench command of args (words already quoted)."""
    cmd = [shlex.quote(workbench_name())]
    if bin_dir is not None and os.path.realpath(bin_dir) != os.path.realpath(DEFAULT_BIN):
        cmd += ["--bin", shlex.quote(shown_path(bin_dir))]
    return " ".join(cmd + list(args))
