"""Expected answers for a test and the verdict of one run."""

from . import models

DIRECT_DISPUTES = 20  # disputed queries settled by the direct sweep; the rest by majority


def canonical(numbers, trailer=""):
    return ("".join(f"{x}\n" for x in numbers) + trailer).encode()


def parse(raw):
    """The printed numbers, or (None, message) when a token is not an integer."""
    out = []
    for k, tok in enumerate(raw.split()):
        try:
            out.append(int(tok))
        except ValueError:
            shown = tok[:24].decode(errors="replace")
            return None, f"answer {k + 1} is not an integer: {shown!r}"
    return out, None


def first_difference(ref, got):
    """Index of the first query where got differs from ref, or None."""
    for k in range(min(len(ref), len(got))):
        if ref[k] != got[k]:
            return k
    if len(ref) != len(got):
        return min(len(ref), len(got))
    return None


def format_note(raw, numbers, trailer):
    """Why raw is not the canonical output of numbers (which are right)."""
    body = canonical(numbers)
    if trailer and raw == body:
        return f"the final extra {trailer!r} is missing"
    if not trailer and raw.startswith(body) and raw[len(body):].strip() == b"":
        return f"extra {raw[len(body):].decode(errors='replace')!r} after the answers"
    if b"\r" in raw:
        return "carriage returns in the output"
    return "the answers are right but the bytes differ from one number and a line feed per line"


class Cell:
    def __init__(self, program, test):
        self.program = program
        self.test = test
        self.verdict = "?"
        self.detail = ""
        self.wall = None
        self.peak_kib = None
        self.query = None  # 1-based number of the first query that differs
        self.model = None  # "match" / "mismatch" / None (no model)
        self.differs = False  # from the task's answer
        self.numbers = None

    def as_dict(self):
        return {
            "program": self.program.name,
            "kind": self.program.kind,
            "test": self.test.id,
            "verdict": self.verdict,
            "detail": self.detail,
            "time_s": None if self.wall is None else round(self.wall, 4),
            "peak_mib": None if self.peak_kib is None else round(self.peak_kib / 1024, 1),
            "first_query": self.query,
            "differs_from_answer": self.differs,
            "model": self.model,
        }


def run_problem(run, limits):
    """TLE / MLE / RE verdict and detail, or None when the run finished."""
    if run.killed or run.wall > limits.time_s:
        return "TLE", f"wall time {run.wall:.2f}s over the {limits.time_s:g}s limit" + (
            " (killed)" if run.killed else "")
    err = run.stderr.decode(errors="replace")
    first_err = next((line for line in err.splitlines() if line.strip()), "")
    if limits.memory_mib and run.peak_kib is not None and run.peak_kib > limits.memory_mib * 1024:
        return "MLE", f"peak memory {run.peak_kib / 1024:.0f} MiB over the {limits.memory_mib} MiB limit"
    if run.signal is not None or run.exit_code != 0:
        if "bad_alloc" in err or "annot allocate" in err:
            return "MLE", f"{run.status()}: allocation failed ({first_err.strip()[:120]})"
        return "RE", run.status() + (f": {first_err.strip()[:160]}" if first_err else "")
    return None


def describe(test, k, label_ref, ref, got):
    qs = test.queries
    where = f"query {k + 1}"
    if qs is not None and k < len(qs):
        where += f" ({qs[k][0]}, {qs[k][1]})"
    if k >= len(got):
        return f"{where}: {label_ref} {ref[k]}, nothing printed ({len(got)} answers for {len(ref)} queries)"
    if k >= len(ref):
        return f"{len(got)} answers for {len(ref)} queries"
    return f"{where}: {label_ref} {ref[k]}, got {got[k]}"


def judge(cell, run, limits, expected, model):
    """Sets the cell's verdict. expected: the task's answers or None; model:
    a restricted solver's own numbers or None."""
    p = cell.program
    cell.wall, cell.peak_kib = run.wall, run.peak_kib
    problem = run_problem(run, limits)
    if problem:
        cell.verdict, cell.detail = problem
        return
    numbers, bad = parse(run.stdout)
    if numbers is None:
        cell.verdict, cell.detail = "WA", bad
        return
    cell.numbers = numbers
    if expected is not None:
        k = first_difference(expected, numbers)
        if k is not None:
            cell.differs = True
            cell.query = k + 1
            diff_text = describe(cell.test, k, "expected", expected, numbers)
    if p.kind == "exact":
        if expected is None:
            cell.verdict, cell.detail = "?", "no expected answers"
            return
        if cell.differs:
            cell.verdict, cell.detail = "WA", diff_text
            return
    else:
        if model is not None:
            k = first_difference(model, numbers)
            if k is not None:
                cell.model = "mismatch"
                cell.query = k + 1
                cell.verdict = "WA"
                cell.detail = "not its own number: " + describe(cell.test, k, "its number", model, numbers)
                return
            cell.model = "match"
        if expected is None and model is None:
            cell.verdict, cell.detail = "?", "no expected answers"
            return
    if run.stdout != canonical(numbers, p.trailer):
        cell.verdict, cell.detail = "FMT", format_note(run.stdout, numbers, p.trailer)
        return
    if cell.differs:
        cell.verdict = "DIFF"
        cell.detail = diff_text.replace("expected", "answer", 1)
        return
    cell.verdict = "OK"


def consensus(test, outputs, tool):
    """Expected answers from the exact solvers' outputs [(name, numbers)] on
    a test too large for brute_sol.

    Returns (answers or None, source text, disagreement text or None)."""
    q = test.stats["q"]
    outputs = [(n, o) for n, o in outputs if o is not None and len(o) == q]
    if not outputs:
        return None, "no exact solver finished", None
    if all(o == outputs[0][1] for _, o in outputs):
        return outputs[0][1], f"agreement of {len(outputs)} exact solvers", None
    disputed = [k for k in range(q) if len({o[k] for _, o in outputs}) > 1]
    direct = dict(zip(disputed[:DIRECT_DISPUTES], tool.answers(test.path, [k + 1 for k in disputed[:DIRECT_DISPUTES]])))
    answers = []
    for k in range(q):
        if k in direct:
            answers.append(direct[k])
            continue
        votes = {}
        for _, o in outputs:
            votes[o[k]] = votes.get(o[k], 0) + 1
        answers.append(max(votes, key=votes.get))
    k = disputed[0]
    l, r = test.queries[k]
    said = ", ".join(f"{n} {o[k]}" for n, o in outputs)
    text = (f"exact solvers disagree on {len(disputed)} queries of {test.id}; first: query {k + 1} ({l}, {r}): "
            f"{said}; direct answer {answers[k]}")
    source = (f"{len(outputs)} exact solvers disagree on {len(disputed)} queries: direct sweep for "
              f"{len(direct)}, majority for the rest")
    return answers, source, text


def model_answers(program_name, test):
    """A restricted solver's own numbers on a small test, or None."""
    fn = models.MODELS.get(program_name)
    if fn is None or test.stats is None or test.stats["n"] > models.LIMIT:
        return None
    return fn(test.values, test.queries)
