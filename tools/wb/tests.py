"""Tests: instance files, folders of them, generator recipes and named sets."""

import hashlib
import json
import os
import shlex
import subprocess
import threading
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass, field
from typing import IO, Any, Dict, Iterable, Iterator, List, Mapping, Optional, Sequence, Set, Tuple

from . import errors, files
from . import hints
from .places import DATA, name_of, shown_path
from .programs import contract, tool_json

Queries = List[Tuple[int, int]]  # (l, r), 1-based
Stats = Dict[str, Any]  # the validator's summary of an instance (gcdsum_tool validate --json)
Item = Tuple[Optional[str], Optional[str]]  # (recipe, None) or (None, instance path)


class _Families(Mapping[str, str]):
    """{name: what it is} of gen/families.h, as gcdsum_tool lists them; asked
    when first used, of the build programs.use_bin names."""

    def _table(self) -> Dict[str, str]:
        return {f["name"]: f["about"] for f in tool_json("families")["families"]}

    def __getitem__(self, name: str) -> str:
        return self._table()[name]

    def __iter__(self) -> Iterator[str]:
        return iter(self._table())

    def __len__(self) -> int:
        return len(self._table())


FAMILIES: Mapping[str, str] = _Families()
QUERY_SHAPES = {
    "mixed": "short, long and random ranges and the whole array (the default)",
    "short": "lengths 1..len (default 16)",
    "long": "lengths n/2..n",
    "all": "every range of the array, in order (n <= 631; q is then n(n+1)/2)",
    "random": "the whole array, then uniformly random ranges",
}
KEYS = ("n", "q", "vmin", "vmax", "queries", "len", "run", "step", "top", "seed")

# Named test sets. @quick is the README's demonstration: the shipped
# examples and generated tests that catch each restricted solver, cheap
# enough for a few seconds; @max is one maximal test of every family.
SETS = {
    "quick": [
        "examples",
        "small n=7 queries=all seed=1",
        "equal_runs n=30 queries=all seed=2",
        "divisors n=400 q=4000 seed=3",
        "pow2 n=400 q=4000 seed=4",
        "uniform n=2000 q=2000 seed=5",
        "small n=20000 q=20000 seed=6",
        "all_max n=200000 q=200000 seed=7",
    ],
    "max": [
        "uniform n=200000 q=200000 seed=11",
        "small n=200000 q=200000 seed=12",
        "divisors n=200000 q=200000 seed=13",
        "pow2 n=200000 q=200000 seed=14",
        "equal_runs n=200000 q=200000 seed=15",
        "all_max n=200000 q=200000 seed=16",
        "small n=200000 q=200000 queries=short seed=17",
        "uniform n=200000 q=200000 queries=long seed=18",
    ],
}


class BadTest(Exception):
    pass


def canonical_recipe(text: str) -> str:
    """'small q=5 n=10' -> 'small n=10 q=5', keys in a fixed order."""
    words = text.split()
    if not words or words[0] not in FAMILIES:
        raise BadTest(f"not a generator recipe: {text!r}{hints.recipe_hint(text, [text], FAMILIES, KEYS)}")
    opts: Dict[str, Any] = {}
    for w in words[1:]:
        key, eq, val = w.partition("=")
        if not eq or key not in KEYS:
            raise BadTest(f"{text!r}: expected one of {', '.join(k + '=' for k in KEYS)}, got {w!r}"
                          f"{hints.suggestion(key, KEYS) if eq else ''}")
        opts[key] = val
    return recipe_text(words[0], opts)


def recipe_text(family: str, opts: Dict[str, Any]) -> str:
    """The recipe of a family and its options, keys in a fixed order; None leaves a key out."""
    return " ".join([family] + [f"{k}={opts[k]}" for k in KEYS if opts.get(k) is not None])


def is_recipe(text: str) -> bool:
    words = text.split()
    return bool(words) and words[0] in FAMILIES


@dataclass(eq=False)
class Test:
    name: str
    path: str  # the instance file (generated into a temporary folder for recipes)
    recipe: Optional[str] = None
    stats: Optional[Stats] = field(default=None, init=False)  # None when invalid
    invalid: Optional[str] = field(default=None, init=False)  # the validator's message
    sha256: Optional[str] = field(default=None, init=False)
    id: str = field(default="", init=False)
    answer_path: Optional[str] = field(default=None, init=False)  # a given answer file beside the instance
    origin: Optional[str] = field(default=None, init=False)  # the recipe a file of a generated set was made from
    expected_source: Optional[str] = field(default=None, init=False)
    warning: Optional[str] = field(default=None, init=False)  # a recipe whose options undid its family
    # read when first needed
    _values: Optional[List[int]] = field(default=None, init=False, repr=False)
    _queries: Optional[Queries] = field(default=None, init=False, repr=False)
    _flat: Optional[List[bytes]] = field(default=None, init=False, repr=False)
    _lock: threading.Lock = field(default_factory=threading.Lock, init=False, repr=False)

    @property
    def summary(self) -> Stats:
        """The validator's summary of a test known to be valid."""
        if self.stats is None:
            raise ValueError(f"{self.name} is not a valid instance: {self.invalid}")
        return self.stats

    @property
    def values(self) -> Optional[List[int]]:
        if not self.stats:
            return None
        with self._lock:
            if self._values is None:
                with open(self.path, "rb") as f:
                    self._values = list(map(int, f.read().split(maxsplit=2 + self.stats["n"])[2:2 + self.stats["n"]]))
        return self._values

    @property
    def queries(self) -> Optional[Queries]:
        if not self.stats:
            return None
        with self._lock:
            if self._queries is None:
                with open(self.path, "rb") as f:
                    flat = f.read().split()[2 + self.stats["n"]:]
                self._queries = list(zip(map(int, flat[0::2]), map(int, flat[1::2])))
        return self._queries

    def query(self, k: int) -> Tuple[int, int]:
        """Query k (0-based) as (l, r), without reading every query into numbers."""
        if self._queries is not None:
            return self._queries[k]
        with self._lock:
            if self._flat is None:
                n = self.stats["n"] if self.stats else 0
                with open(self.path, "rb") as f:
                    self._flat = f.read().split()[2 + n:]
            flat = self._flat
        return int(flat[2 * k]), int(flat[2 * k + 1])

    def forget(self) -> None:
        """Drops what was read from the instance file."""
        self._values = self._queries = self._flat = None

    def set_instance(self, a: List[int], queries: Queries) -> None:
        self._values, self._queries = a, queries

    @property
    def answer_name(self) -> Optional[str]:
        return shown_path(self.answer_path) if self.answer_path else None

    def replay_source(self) -> str:
        """How to name this test on a command line."""
        return shlex.quote(self.recipe) if self.recipe else shlex.quote(shown_path(self.path))


WRITE_FAILED = 4  # gcdsum_tool's status when its output did not all get written


class Tool:
    """The C++ helper gcdsum_tool."""

    def __init__(self, bin_dir: str) -> None:
        self.path = os.path.join(bin_dir, "gcdsum_tool")
        if not os.access(self.path, os.X_OK):
            raise errors.environment(f"{self.path} is not built (cmake --build build --target gcdsum_tool)")
        self._models: Optional[List[str]] = None

    def _call(self, args: Sequence[str], stdin: Optional[IO[bytes]] = None) -> "subprocess.CompletedProcess[bytes]":
        return subprocess.run([self.path, *args], stdin=stdin, capture_output=True)

    def generate(self, recipe: str, out_path: str) -> None:
        words = recipe.split()
        with open(out_path, "wb") as out:
            p = subprocess.run([self.path, "gen", *words], stdout=out, stderr=subprocess.PIPE)
        if p.returncode == WRITE_FAILED:
            said = p.stderr.decode(errors="replace").strip().rpartition(": ")[2]
            raise errors.environment(f"{out_path}: cannot write: {said}")
        if p.returncode != 0:
            raise BadTest(p.stderr.decode(errors="replace").strip().removeprefix("gcdsum_tool: "))

    def generate_text(self, recipe: str) -> bytes:
        p = self._call(["gen", *recipe.split()])
        if p.returncode != 0:
            raise BadTest(p.stderr.decode(errors="replace").strip().removeprefix("gcdsum_tool: "))
        return p.stdout

    def validate(self, path: str) -> Tuple[Optional[Stats], Optional[str]]:
        """(stats, None) for a valid instance, (None, message) otherwise."""
        with open(path, "rb") as f:
            p = self._call(["validate", "--json"], stdin=f)
        if p.returncode == 0:
            return json.loads(p.stdout), None
        return None, p.stderr.decode(errors="replace").strip()

    def validate_text(self, path: str, strict: bool = False) -> Tuple[int, str]:
        with open(path, "rb") as f:
            p = self._call(["validate", *(["--strict"] if strict else [])], stdin=f)
        return p.returncode, (p.stdout if p.returncode == 0 else p.stderr).decode(errors="replace").strip()

    def models(self) -> List[str]:
        """The restricted solvers gcdsum_tool has a model of."""
        if self._models is None:
            p = self._call(["model", "--list"])
            self._models = p.stdout.decode().split() if p.returncode == 0 else []
        return self._models

    def model(self, name: str, path: str) -> List[int]:
        """What the restricted solver name is documented to print on path."""
        with open(path, "rb") as f:
            p = self._call(["model", name], stdin=f)
        if p.returncode != 0:
            raise RuntimeError(f"gcdsum_tool model {name} failed: " + p.stderr.decode(errors="replace"))
        return [int(x) for x in p.stdout.split()]

    def answers_raw(self, path: str) -> bytes:
        """brute_sol's output (or the direct sweep's, for large arrays)."""
        with open(path, "rb") as f:
            p = self._call(["answer"], stdin=f)
        if p.returncode != 0:
            raise RuntimeError("gcdsum_tool answer failed: " + p.stderr.decode(errors="replace"))
        return p.stdout

    def answers(self, path: str, queries: Iterable[int] = ()) -> List[int]:
        """The task's answers (brute_sol, or a direct sweep for the listed
        1-based query numbers or for large arrays)."""
        with open(path, "rb") as f:
            p = self._call(["answer", *map(str, queries)], stdin=f)
        if p.returncode != 0:
            raise RuntimeError("gcdsum_tool answer failed: " + p.stderr.decode(errors="replace"))
        return [int(x) for x in p.stdout.split()]


ANSWER_EXTS = (".ans", ".out")
RECIPE_LIST = "recipes.txt"  # written by gen beside a generated test set


def answer_file(path: str) -> Optional[str]:
    """The answer file given beside an instance: NAME.ans or NAME.out for
    NAME.in (or NAME.txt, or NAME), or None."""
    base = path[:-len(os.path.splitext(path)[1])] if os.path.splitext(path)[1] in (".in", ".txt") else path
    for ext in ANSWER_EXTS:
        if os.path.isfile(base + ext):
            return base + ext
    return None


def recipe_list(folder: str) -> Dict[str, str]:
    """{file name: recipe} from the list gen writes beside a test set."""
    out: Dict[str, str] = {}
    path = os.path.join(folder, RECIPE_LIST)
    if os.path.isfile(path):
        with open(path) as f:
            for line in f:
                name, _, recipe = line.strip().partition(" ")
                if name and not name.startswith("#") and is_recipe(recipe):
                    out[name] = canonical_recipe(recipe)
    return out


def folder_instances(folder: str) -> List[str]:
    """The instance files of a folder: its .in files when it has any, else
    every file but answer files; hidden files never."""
    files = sorted(e for e in os.listdir(folder)
                   if os.path.isfile(os.path.join(folder, e)) and not e.startswith("."))
    ins = [e for e in files if e.endswith(".in")]
    if ins:
        return ins
    return [e for e in files if not e.endswith(ANSWER_EXTS) and e != RECIPE_LIST]


def resolve(args: Sequence[str], tool: Tool, workdir: str) -> List[Test]:
    """Expands test arguments into Tests (recipes are generated into workdir)."""
    tests: List[Test] = []
    seen: Set[str] = set()

    def add_file(path: str, name: str) -> None:
        key = os.path.realpath(path)
        if key not in seen:
            seen.add(key)
            t = Test(name, path=path)
            t.answer_path = answer_file(path)
            tests.append(t)

    def expand(arg: str, depth: int = 0) -> None:
        if arg.startswith("@"):
            name = arg[1:]
            if name == "all":
                for s in SETS:
                    expand("@" + s, depth + 1)
                return
            if name not in SETS:
                raise BadTest(f"unknown test set {arg!r} (@{', @'.join(SETS)}, @all)")
            for item in SETS[name]:
                expand(item if is_recipe(item) else os.path.join(DATA, item), depth + 1)
            return
        if is_recipe(arg):
            recipe = canonical_recipe(arg)
            if recipe in seen:
                return
            seen.add(recipe)
            path = os.path.join(workdir, f"gen{len(tests) + 1}.txt")
            tests.append(Test(recipe, path=path, recipe=recipe))
            return
        if os.path.isdir(arg):
            origins = recipe_list(arg)
            for entry in folder_instances(arg):
                full = os.path.join(arg, entry)
                add_file(full, name_of(full))
                if entry in origins and tests[-1].path == full:
                    tests[-1].origin = origins[entry]
            return
        if os.path.isfile(arg):
            if arg.endswith(ANSWER_EXTS):
                raise BadTest(f"{arg} is an answer file, not an instance (give the instance beside it)")
            add_file(arg, name_of(arg))
            return
        if os.sep in arg or os.path.splitext(arg)[1]:
            raise BadTest(f"no such file or folder: {arg}")
        raise BadTest(f"{arg!r} is neither a file, a folder, a test set (@quick, @max) nor a generator recipe "
                      f"(families: {', '.join(FAMILIES)}){hints.recipe_hint(arg, args, FAMILIES, KEYS)}")

    for a in args:
        expand(a)
    def check(t: Test) -> None:
        if t.recipe:
            tool.generate(t.recipe, t.path)
        t.stats, t.invalid = tool.validate(t.path)
        with open(t.path, "rb") as f:
            t.sha256 = hashlib.sha256(f.read()).hexdigest()
        if t.recipe and t.stats:
            t.warning = collapsed(t.recipe, t.stats)

    with ThreadPoolExecutor(max_workers=max(1, min(len(tests), os.cpu_count() or 1))) as pool:
        list(pool.map(check, tests))
    for k, t in enumerate(tests):
        t.id = f"T{k + 1}"
    return tests


SAME_BY_DESIGN = ("all_max",)  # families whose values are all equal anyway
VALUE_KEYS = ("vmin", "vmax", "run", "step", "top")  # the options that shape a family's values


def collapsed(recipe: str, stats: Stats) -> Optional[str]:
    """Why a recipe's instance is not its family's kind (every value equal
    where the family varies them), naming the options to blame; or None."""
    family, *words = recipe.split()
    if family in SAME_BY_DESIGN or stats["n"] < 2 or not stats["all_equal"]:
        return None
    given = [w for w in words if w.partition("=")[0] in VALUE_KEYS]
    blame = (f"{' and '.join(given)} leave{'s' if len(given) == 1 else ''} it one value" if given else
             "this n leaves it one value")
    return (f"{recipe!r} is not a {family} instance: every value is {stats['vmin']} ({blame}); "
            f"an all-equal array is 'all_max n={stats['n']} vmax={stats['vmin']}'")


def expand_recipes(args: Sequence[str]) -> List[Item]:
    """gen's arguments: recipes, and sets expanded into their recipes and
    instance files (as (recipe, None) or (None, path))."""
    out: List[Item] = []
    for a in args:
        if a.startswith("@"):
            names = list(SETS) if a == "@all" else [a[1:]]
            for name in names:
                if name not in SETS:
                    raise BadTest(f"unknown test set {a!r} (@{', @'.join(SETS)}, @all)")
                for item in SETS[name]:
                    if is_recipe(item):
                        out.append((canonical_recipe(item), None))
                    else:
                        folder = os.path.join(DATA, item)
                        out += [(None, os.path.join(folder, e)) for e in folder_instances(folder)]
        else:
            out.append((canonical_recipe(a), None))
    return out


def read_instance(path: str) -> Tuple[List[int], Queries]:
    """(a, queries) of a valid instance file, queries 1-based."""
    with open(path, "rb") as f:
        nums = list(map(int, f.read().split()))
    n, q = nums[0], nums[1]
    a = nums[2:2 + n]
    flat = nums[2 + n:2 + n + 2 * q]
    return a, list(zip(flat[0::2], flat[1::2]))


def write_instance(path: str, a: Sequence[int], queries: Sequence[Tuple[int, int]]) -> None:
    files.write_atomic(path, instance_text(a, queries))


def instance_text(a: Sequence[int], queries: Sequence[Tuple[int, int]]) -> str:
    lines = [f"{len(a)} {len(queries)}", " ".join(map(str, a))]
    lines += [f"{l} {r}" for l, r in queries]
    return "\n".join(lines) + "\n"


def coverage(tests: Sequence[Test]) -> str:
    """One line: which extremes the valid tests reach, and which they miss."""
    n_max, q_max, value_max = contract()
    valid = [t.stats for t in tests if t.stats]
    if not valid:
        return "coverage: no valid tests"
    checks = [
        (f"n = {n_max}", any(s["n"] == n_max for s in valid)),
        (f"q = {q_max}", any(s["q"] == q_max for s in valid)),
        ("value 1", any(s["vmin"] == 1 for s in valid)),
        (f"value {value_max}", any(s["vmax"] == value_max for s in valid)),
        ("an all-equal array", any(s["all_equal"] and s["n"] > 1 for s in valid)),
        ("n = 1", any(s["n"] == 1 for s in valid)),
        ("a query of the whole array", any(s["whole_range_query"] for s in valid)),
    ]
    chain = max(s["chain"] for s in valid)
    reached = [name for name, ok in checks if ok]
    missed = [name for name, ok in checks if not ok]
    # 23 distinct gcds are the most a run list holds for values up to 6000010.
    if chain < 23:
        missed.append("a gcd chain of 23")
    line = f"coverage: reached {', '.join(reached) if reached else 'none of the extremes'}; longest gcd chain {chain}"
    line += f"; missed {', '.join(missed)}" if missed else "; missed nothing"
    return line
