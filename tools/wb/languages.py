"""The languages a solution of one's own may be written in, as judges
describe them: keyed by file extension, each with its compile command (into
the compile cache), its run command, a version probe and the Debian package
of its compiler. A user file in TOML adds languages or overrides rows.

Commands are lists of words; in each word {source} is the source file
(the cache's copy when the language compiles, else the user's file), {dir}
the build folder, {srcdir} the folder of the user's file (for its own
headers), {binary} the program built there, {main} the name the program is
started by (Java's public class) and {flags} the language's flags (a word
of its own, split into words)."""

import dataclasses
import hashlib
import os
import re
import shlex
import shutil
import subprocess
import tempfile
import tomllib
from typing import Callable, Dict, List, Optional

from .errors import WorkbenchError, environment, os_error

USER_FILE = "languages.toml"  # in $XDG_CONFIG_HOME/gcdsum-workbench (~/.config)
ENV_FILE = "GCDSUM_LANGUAGES"  # a languages file named by the environment instead


@dataclasses.dataclass
class Language:
    key: str  # what --language names
    name: str
    extensions: List[str]
    run: List[str]
    version: List[str]
    package: str  # Debian's package of the compiler or interpreter
    compile: Optional[List[str]] = None  # None: the source runs as it is
    flags: str = ""
    source_name: str = "main{ext}"  # the cache's copy of the source; Java's must be its public class
    # Runtimes that reserve far more address space than they touch (the JVM,
    # Go, V8) are judged on resident memory only, as judges do.
    address_space: bool = True

    def tool(self) -> str:
        """The command whose absence means the language cannot be used."""
        return (self.compile or self.run)[0]

    def installed(self) -> bool:
        return shutil.which(self.tool()) is not None

    def probe(self) -> Optional[str]:
        """The first line the version probe prints, or None when it cannot run."""
        if not self.installed():
            return None
        try:
            p = subprocess.run(self.version, capture_output=True, text=True, timeout=60)
        except (OSError, subprocess.TimeoutExpired):
            return None
        # kotlinc's JVM warns before its version
        lines = [x.strip() for x in (p.stdout + "\n" + p.stderr).splitlines() if x.strip() and "warning" not in x]
        return lines[0] if lines else "(no version printed)"

    def missing_text(self, source: str) -> str:
        return (f"{source}: {self.name} needs {self.tool()}, which is not installed "
                f"(Debian: apt-get install {self.package})")


def _java_main(text: str) -> str:
    """The class a judge starts: the public one, else the one with main."""
    code = re.sub(r"//[^\n]*|/\*.*?\*/|\"(?:\\.|[^\"\\\n])*\"", " ", text, flags=re.S)
    m = re.search(r"\bpublic\s+(?:(?:final|abstract|strictfp)\s+)*class\s+(\w+)", code)
    if m:
        return m.group(1)
    for m in re.finditer(r"\bclass\s+(\w+)", code):
        rest = code[m.end():]
        nxt = re.search(r"\bclass\s+\w+", rest)
        if re.search(r"\bstatic\s+void\s+main\s*\(", rest[:nxt.start()] if nxt else rest):
            return m.group(1)
    return "Main"


MAIN_OF: Dict[str, Callable[[str], str]] = {"java": _java_main}

# No perf-data file (contained runs share a pid, and the JVM warns on its
# standard output when the file is taken) and the JVM's own warnings on
# standard error, where they cannot spoil an answer.
JVM = ["java", "-XX:-UsePerfData", "-Xlog:disable", "-Xlog:all=warning:stderr", "-Xss64m", "-XX:+UseSerialGC"]
JAVA_RUN = [*JVM, "-cp", "{dir}", "{main}"]

BUILT_IN = [
    Language("c", "C", [".c"], ["{binary}"], ["gcc", "--version"], "gcc",
             ["gcc", "{flags}", "-I", "{srcdir}", "-o", "{binary}", "{source}", "-lm"], "-std=gnu17 -O2"),
    Language("cpp", "C++", [".cpp", ".cc", ".cxx"], ["{binary}"], ["g++", "--version"], "g++",
             ["g++", "{flags}", "-I", "{srcdir}", "-o", "{binary}", "{source}"], "-std=c++20 -O2"),
    Language("java", "Java", [".java"], JAVA_RUN, ["javac", "-version"], "openjdk-17-jdk-headless",
             ["javac", "{flags}", "-d", "{dir}", "{source}"], "-encoding UTF-8", source_name="{main}.java",
             address_space=False),
    Language("kotlin", "Kotlin", [".kt"], [*JVM, "-jar", "{dir}/main.jar"],
             ["kotlinc", "-version"], "kotlin", ["kotlinc", "{flags}", "-include-runtime", "-d", "{dir}/main.jar",
                                                  "{source}"], "-nowarn", address_space=False),
    Language("python3", "Python 3", [".py"], ["python3", "{source}"], ["python3", "--version"], "python3"),
    Language("pypy3", "PyPy 3", [], ["pypy3", "{source}"], ["pypy3", "--version"], "pypy3",
             address_space=False),
    Language("rust", "Rust", [".rs"], ["{binary}"], ["rustc", "--version"], "rustc",
             ["rustc", "{flags}", "-o", "{binary}", "{source}"], "--edition 2021 -O"),
    Language("go", "Go", [".go"], ["{binary}"], ["go", "version"], "golang-go",
             ["go", "build", "{flags}", "-o", "{binary}", "{source}"], "", address_space=False),
    Language("javascript", "JavaScript", [".js"], ["node", "{source}"], ["node", "--version"], "nodejs",
             address_space=False),
]

FIELDS = {f.name for f in dataclasses.fields(Language)} - {"key"}
WORDS = ("run", "version", "compile")  # given in TOML as one string, split like a shell's words


def user_file() -> Optional[str]:
    named = os.environ.get(ENV_FILE)
    if named:
        return named
    base = os.environ.get("XDG_CONFIG_HOME") or os.path.join(os.path.expanduser("~"), ".config")
    path = os.path.join(base, "gcdsum-workbench", USER_FILE)
    return path if os.path.isfile(path) else None


def table(path: Optional[str] = None) -> List[Language]:
    """The built-in rows, with a user file's rows added or laid over them.

    A user row is a TOML table [KEY]; over a built-in row only the fields it
    gives change, a new row needs name, extensions, run, version and package."""
    rows = {lang.key: dataclasses.replace(lang) for lang in BUILT_IN}
    path = path or user_file()
    if path is None:
        return list(rows.values())
    try:
        with open(path, "rb") as f:
            doc = tomllib.load(f)
    except OSError as e:
        raise environment(f"{path}: {e.strerror}")
    except tomllib.TOMLDecodeError as e:
        raise WorkbenchError(f"{path}: not TOML: {e}")
    for key, fields in doc.items():
        where = f"{path}: [{key}]"
        if not isinstance(fields, dict):
            raise WorkbenchError(f"{where}: expected a table of fields")
        unknown = sorted(set(fields) - FIELDS)
        if unknown:
            raise WorkbenchError(f"{where}: unknown field {unknown[0]!r} (fields: {', '.join(sorted(FIELDS))})")
        given = {}
        for k, v in fields.items():
            if k in WORDS:
                v = shlex.split(v) if isinstance(v, str) else v
                if not (isinstance(v, list) and v and all(isinstance(w, str) for w in v)):
                    raise WorkbenchError(f"{where}: {k} must be a command (a string or a list of words)")
            elif k == "extensions":
                v = [v] if isinstance(v, str) else v
                if not (isinstance(v, list) and all(isinstance(w, str) for w in v)):
                    raise WorkbenchError(f"{where}: extensions must be a list of strings like \".cpp\"")
                v = [w if w.startswith(".") else "." + w for w in v]
            elif k == "address_space":
                if not isinstance(v, bool):
                    raise WorkbenchError(f"{where}: address_space must be true or false")
            elif not isinstance(v, str):
                raise WorkbenchError(f"{where}: {k} must be a string")
            given[k] = v
        if key in rows:
            rows[key] = dataclasses.replace(rows[key], **given)
        else:
            need = [k for k in ("name", "extensions", "run", "version", "package") if k not in given]
            if need:
                raise WorkbenchError(f"{where}: a new language needs {', '.join(need)}")
            rows[key] = Language(key=key, **given)
        if "extensions" in given:  # an extension names one language: the last row that claims it
            for other in rows.values():
                if other.key != key:
                    other.extensions = [e for e in other.extensions if e not in given["extensions"]]
    return list(rows.values())


def by_extension(path: str, rows: List[Language]) -> Optional[Language]:
    ext = os.path.splitext(path)[1].lower()
    return next((lang for lang in rows if ext and ext in lang.extensions), None)


def by_key(key: str, rows: List[Language]) -> Language:
    for lang in rows:
        if lang.key == key:
            return lang
    from .hints import suggestion
    keys = [lang.key for lang in rows]
    raise WorkbenchError(f"unknown language {key!r}{suggestion(key, keys)} ({', '.join(keys)})")


def fill(words: List[str], values: Dict[str, str], flags: str) -> List[str]:
    out: List[str] = []
    for w in words:
        if w == "{flags}":
            out += shlex.split(flags)
        else:
            for k, v in values.items():
                w = w.replace("{" + k + "}", v)
            out.append(w)
    return out


def prepare(lang: Language, source: str, cache: str, flags: Optional[str] = None,
            log: Optional[Callable[[str], None]] = None) -> List[str]:
    """The command that runs source: compiled once per content, command and
    flags into its own folder of the cache, which appears whole or not at all."""
    flags = lang.flags if flags is None else flags
    if not lang.installed():
        raise environment(lang.missing_text(source))
    stem = os.path.splitext(os.path.basename(source))[0]
    if lang.compile is None:
        return fill(lang.run, {"source": source, "srcdir": os.path.dirname(source), "main": stem}, flags)
    with open(source, "rb") as f:
        text = f.read()
    main = MAIN_OF[lang.key](text.decode(errors="replace")) if lang.key in MAIN_OF else "main"
    recipe = "\0".join([lang.key, *lang.compile, flags, lang.source_name, *lang.run])
    key = hashlib.sha256(text + b"\0" + recipe.encode()).hexdigest()[:20]
    folder = os.path.join(cache, f"{stem}-{lang.key}-{key}")
    values = {"dir": folder, "main": main, "binary": os.path.join(folder, stem), "srcdir": os.path.dirname(source)}
    values["source"] = os.path.join(folder, lang.source_name.format(main=main, ext=os.path.splitext(source)[1]))
    if os.path.isdir(folder):
        from .solutions import safety_problem  # the cache's one rule of trust
        bad = safety_problem(folder, os.stat(folder))
        if bad:
            raise environment(f"refusing the compile cache: {bad}")
        return fill(lang.run, values, flags)
    try:
        build = tempfile.mkdtemp(prefix=f".{stem}-{lang.key}-", dir=cache)
    except OSError as e:
        raise os_error(e, f"compiling {source} into {cache}")
    try:
        # Compiled from a copy, so an edit during the build cannot mismatch the key.
        here = {k: v.replace(folder, build) for k, v in values.items()}
        try:
            with open(here["source"], "wb") as f:
                f.write(text)
        except OSError as e:
            raise os_error(e, f"compiling {source} into {cache}")
        cmd = fill(lang.compile, here, flags)
        if log:
            log(f"compiling {source}: {' '.join(shlex.quote(w) for w in cmd).replace(build, '…')}")
        env = dict(os.environ)
        env.setdefault("GOCACHE", os.path.join(cache, "go-build"))  # go needs a writable one
        try:
            p = subprocess.run(cmd, capture_output=True, text=True, cwd=build, env=env)
        except OSError as e:
            raise environment(f"{source}: cannot start {cmd[0]}: {e.strerror}")
        if p.returncode != 0:
            msg = (p.stdout + p.stderr).replace(here["source"], source).replace(build, "…").strip()
            lines = msg.splitlines()
            shown = "\n".join(lines[:30]) + (f"\n... ({len(lines) - 30} more lines)" if len(lines) > 30 else "")
            shown_cmd = " ".join(fill(lang.compile, {**values, "source": source}, flags))
            raise WorkbenchError(f"{source} does not compile ({shown_cmd}):\n{shown}")
        try:
            os.rename(build, folder)
        except OSError:  # another run built the same meanwhile: keep that one
            if not os.path.isdir(folder):
                raise
    finally:
        shutil.rmtree(build, ignore_errors=True)
    return fill(lang.run, values, flags)


def listing(rows: List[Language]) -> List[str]:
    """The table as lines: each language, its extensions, commands and what is installed."""
    out = []
    for lang in rows:
        version = lang.probe()
        state = version if version else f"not installed (Debian: apt-get install {lang.package})"
        ext = " ".join(lang.extensions) or f"(--language {lang.key})"
        out.append(f"{lang.key}: {lang.name}, {ext}: {state}")
        if lang.compile:
            out.append(f"  compile: {' '.join(fill(lang.compile, {}, lang.flags))}")
        out.append(f"  run:     {' '.join(lang.run)}")
    return out
