"""The workbench's one error type. A command that cannot go on raises
WorkbenchError; tools/workbench prints its one line and exits with its status,
so a user sees what went wrong where, and never a traceback."""

from typing import Optional

# Exit statuses of every command (the README's table).
PASS = 0  # every verdict as expected
FAIL = 1  # a verdict, claim or check failed
USAGE = 2  # a mistake on the command line, or bad input
ENVIRONMENT = 3  # the machine: a helper missing, a full disk, an unwritable path


class WorkbenchError(Exception):
    """One line for the user (what went wrong, and where) and the status to exit with."""

    def __init__(self, message: str, status: int = USAGE) -> None:
        super().__init__(message, status)  # both, so a worker's error crosses a pickle whole
        self.message = message
        self.status = status

    def __str__(self) -> str:
        return self.message


def environment(message: str) -> WorkbenchError:
    return WorkbenchError(message, ENVIRONMENT)


def os_error(e: OSError, what: Optional[str] = None) -> WorkbenchError:
    """An OSError as one line: the path (or what was being done) and the system's reason."""
    where = what or e.filename
    reason = e.strerror or str(e) or type(e).__name__
    return WorkbenchError(f"{where}: {reason}" if where else f"cannot write or read: {reason}", ENVIRONMENT)
