"""How times are printed and drawn, the same in the benchmark (bench/run.py)
and the workbench's scale: one formatter of three significant digits, and
one gnuplot log-log plot of median wall time against n."""

import shutil
import subprocess
from typing import Optional, Sequence, Tuple

SIZE = "1000,700"


def ms_text(ms: Optional[float]) -> str:
    """Milliseconds to three significant digits (149, 34.0, 4.72); '-' for none."""
    if ms is None:
        return "-"
    if ms >= 100:
        return f"{ms:.0f}"
    if ms >= 10:
        return f"{ms:.1f}"
    return f"{ms:.2f}"


def time_text(seconds: Optional[float]) -> str:
    """Seconds with their unit, in ms below one second: 4.72 ms, 3.30 s."""
    if seconds is None:
        return "-"
    return f"{ms_text(seconds)} s" if seconds >= 1 else f"{ms_text(seconds * 1000)} ms"


def have_gnuplot() -> bool:
    return shutil.which("gnuplot") is not None


_cairo: Optional[bool] = None


def _has_cairo() -> bool:
    """Whether this gnuplot has the cairo PNG terminal (smoother lines), asked once."""
    global _cairo
    if _cairo is None:
        out = subprocess.run(["gnuplot", "-e", "set terminal"], capture_output=True, text=True)
        _cairo = "pngcairo" in out.stdout + out.stderr
    return _cairo


def loglog(png: str, plots: Sequence[str], title: str, xlabel: str, xrange: Tuple[float, float]) -> None:
    """Draws png with gnuplot: plots are its plot clauses (of data files the
    caller wrote), on log-log axes of median wall time in ms."""
    script = "\n".join([
        f"set terminal pngcairo noenhanced size {SIZE} font ',11'" if _has_cairo()
        else f"set terminal png noenhanced size {SIZE}",
        f"set output '{png}'",
        f"set xrange [{xrange[0]}:{xrange[1]}]",
        f"set title '{title}'",
        "set logscale xy",
        f"set xlabel '{xlabel}'",
        "set ylabel 'median wall time, ms'",
        "set key outside right",
        "set grid",
        "plot " + ", ".join(plots),
    ])
    subprocess.run(["gnuplot"], input=script, text=True, check=True, capture_output=True)
