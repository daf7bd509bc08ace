"""Files the workbench writes: each whole or not at all, and a failed write
is one line naming the file (status 3)."""

import os
from typing import Union

from . import errors


def temporary_name(path: str) -> str:
    """Where path is written before it is complete: beside it, hidden, this process's."""
    folder, name = os.path.split(path)
    return os.path.join(folder, f".{name}.{os.getpid()}.tmp")


def write_atomic(path: str, data: Union[str, bytes]) -> None:
    """path gets all of data or stays as it was. A path that is not a
    regular file (/dev/stdout, a pipe) is written straight."""
    mode = "wb" if isinstance(data, bytes) else "w"
    encoding = None if isinstance(data, bytes) else "utf-8"
    try:
        if os.path.exists(path) and not os.path.isfile(path):
            with open(path, mode, encoding=encoding) as f:
                f.write(data)
            return
        tmp = temporary_name(path)
        try:
            with open(tmp, mode, encoding=encoding) as f:
                f.write(data)
            os.replace(tmp, path)
        finally:
            if os.path.lexists(tmp):
                os.unlink(tmp)
    except OSError as e:
        raise errors.WorkbenchError(f"{path}: cannot write: {e.strerror or e}", errors.ENVIRONMENT) from e
