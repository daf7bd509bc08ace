"""One status line for long commands: redrawn in place on a terminal, and
printed as a plain line every few seconds when stderr is a file or a pipe
(a CI log then still shows that work goes on)."""

import sys
import time
from typing import Callable, Optional, TextIO


class Ticker:
    def __init__(self, stream: TextIO = sys.stderr, every: float = 5.0, tty: Optional[bool] = None) -> None:
        self.stream = stream
        self.tty = stream.isatty() if tty is None else tty
        self.every = every if not self.tty else 0.1
        self.start = time.monotonic()
        self.last: Optional[float] = None
        self.shown = False

    def elapsed(self) -> float:
        return time.monotonic() - self.start

    def update(self, text_fn: Callable[[], str]) -> None:
        """text_fn() is called only when a line is due, so callers may pass
        something costly to format."""
        now = time.monotonic()
        if self.last is not None and now - self.last < self.every:
            return
        if self.last is None and not self.tty and now - self.start < self.every:
            return  # short commands print nothing when not on a terminal
        self.last = now
        text = text_fn()
        if self.tty:
            self.stream.write("\r\033[K" + text)
            self.shown = True
        else:
            self.stream.write(text + "\n")
        self.stream.flush()

    def clear(self) -> None:
        if self.tty and self.shown:
            self.stream.write("\r\033[K")
            self.stream.flush()
            self.shown = False
