"""Hints for misspelled names and for recipes the shell split into words."""

import difflib
from typing import Iterable, Sequence


def suggestion(word: str, known: Iterable[str]) -> str:
    """'; did you mean X?' for the closest known name, or ''."""
    close = difflib.get_close_matches(word, list(known), n=1, cutoff=0.6)
    return f"; did you mean {close[0]!r}?" if close else ""


def recipe_hint(arg: str, args: Sequence[str], families: Iterable[str], keys: Sequence[str]) -> str:
    """Why arg is not a test when it looks like a recipe: a misspelled family,
    or a word of a recipe that was not quoted."""
    words = arg.split()
    if not words:
        return ""
    head = words[0]
    if "=" not in head:
        close = difflib.get_close_matches(head, list(families), n=1, cutoff=0.6)
        if close:
            fixed = " ".join([close[0]] + words[1:])
            return f"; did you mean the family {close[0]!r}: {fixed!r}?"
    key = head.partition("=")[0]
    if len(words) == 1 and "=" in head and key in keys:
        # the shell split 'small n=50 seed=3' into words: show it quoted
        at = args.index(arg) if arg in args else -1
        start = at
        while start > 0 and args[start - 1].partition("=")[0] in keys and "=" in args[start - 1]:
            start -= 1
        stop = at
        while 0 <= stop < len(args) - 1 and "=" in args[stop + 1] and args[stop + 1].partition("=")[0] in keys:
            stop += 1
        if start > 0 and args[start - 1].split()[0] in families:
            start -= 1
        whole = " ".join(args[start:stop + 1]) if at >= 0 else arg
        return (f"; {arg!r} looks like one word of a recipe the shell split: quote the whole recipe, "
                f"as '{whole}'")
    return ""
