"""One source file of a program, for a judge that takes a single file: every
`#include "..."` replaced by the file it names, as the preprocessor would
read it, and the definitions the build gives the program's target written
on top.

A quoted include is looked up beside the including file, then from the
package root. A header with `#pragma once` is written once, where it is
first included outside any conditional block; one first reached inside a
conditional is wrapped in a guard of its own, so a later include still
reads it exactly when the preprocessor would. A file without `#pragma
once` is written at every include, as the preprocessor reads it again.
System includes stay where they are, repeats too (<cassert> reads
NDEBUG anew each time)."""

import os
import re
from dataclasses import dataclass, field
from typing import Optional

from .errors import WorkbenchError
from .places import DATA as ROOT  # the sources in a checkout; installed, the bundles and assets

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
ONCE = re.compile(r"^\s*#\s*pragma\s+once\b")
OPENS = re.compile(r"^\s*#\s*if(n?def)?\b")
CLOSES = re.compile(r"^\s*#\s*endif\b")
DEFINITIONS = re.compile(r"target_compile_definitions\(\s*(\w+)\s+PRIVATE\s+([^)]*)\)")

# The one program that is not a folder of its own: the exported validator.
VALIDATOR = "gcdsum_validator"
SOURCES = {VALIDATOR: os.path.join("tools", "gcdsum_validator.cpp")}


def source_of(program: str) -> str:
    """The source unit of a program: NAME/NAME.cpp, or the validator's."""
    return os.path.join(ROOT, SOURCES.get(program, os.path.join(program, f"{program}.cpp")))


def cmake_files() -> list[str]:
    out = []
    for folder, dirs, files in os.walk(ROOT):
        dirs[:] = [d for d in dirs if not d.startswith((".", "build"))]
        out += [os.path.join(folder, f) for f in files if f == "CMakeLists.txt" or f.endswith(".cmake")]
    return sorted(out)


def definitions_of(target: str) -> list[str]:
    """The compile definitions the build gives target (NAME or NAME=VALUE)."""
    out: list[str] = []
    for path in cmake_files():
        with open(path, encoding="utf-8") as f:
            text = re.sub(r"#[^\n]*", "", f.read())
        for m in DEFINITIONS.finditer(text):
            if m.group(1) == target:
                out += m.group(2).split()
    return out


def define_line(definition: str) -> str:
    name, eq, value = definition.partition("=")
    return f"#define {name} {value}".rstrip() if eq else f"#define {name}"


@dataclass
class Bundle:
    lines: list[str] = field(default_factory=list)
    files: list[str] = field(default_factory=list)  # every file read, in order: a depfile's list
    written: set[str] = field(default_factory=set)  # #pragma once headers written outside conditionals
    guarded: dict[str, str] = field(default_factory=dict)  # the guard of a header first met in a conditional
    stack: list[str] = field(default_factory=list)
    base: str = ROOT  # what a file outside the package is named relative to in the text

    def label(self, path: str) -> str:
        """A file's name in the bundle: from the package root, else from the
        bundled source's folder, so the text does not depend on where it lies."""
        full = os.path.abspath(path)
        return os.path.relpath(full, ROOT) if full.startswith(ROOT + os.sep) else os.path.relpath(full, self.base)

    def resolve(self, name: str, including: str) -> str:
        for base in (os.path.dirname(including), ROOT):
            path = os.path.normpath(os.path.join(base, name))
            if os.path.isfile(path):
                return path
        raise WorkbenchError(f"{shown(including)}: #include \"{name}\": no such file beside it or in the package")

    def add(self, path: str, depth: int) -> None:
        """Appends path's lines; depth: conditional blocks open around the include."""
        if path in self.stack:
            chain = " -> ".join(shown(p) for p in self.stack + [path])
            raise WorkbenchError(f"include cycle: {chain}")
        if path not in self.files:
            self.files.append(path)
        try:
            with open(path, encoding="utf-8") as f:
                text = f.read()
        except (OSError, UnicodeDecodeError) as e:
            raise WorkbenchError(f"{shown(path)}: cannot read: {e}")
        lines = text.splitlines()
        once = any(ONCE.match(line) for line in lines)
        if once and path in self.written:
            return
        guard = None
        if once and (depth > 0 or path in self.guarded):
            # Once guarded, every copy is: the first one may have been read.
            guard = self.guarded.setdefault(path, "GCDSUM_BUNDLE_" + re.sub(r"\W", "_", self.label(path)).upper())
            self.lines += [f"#ifndef {guard}", f"#define {guard}"]
        if once and depth == 0:
            self.written.add(path)
        self.stack.append(path)
        self.lines.append(f"// ---- {self.label(path)}")
        opened = 0
        in_comment = False
        for line in lines:
            code = line if not in_comment else ""
            if in_comment:
                in_comment = "*/" not in line
            elif "/*" in line.split("//")[0]:
                in_comment = "*/" not in line[line.index("/*"):]
            m = INCLUDE.match(code)
            if m:
                n = len(self.lines)
                self.add(self.resolve(m.group(1), path), depth + opened)
                if len(self.lines) > n:
                    self.lines.append(f"// ---- back in {self.label(path)}")
                continue
            if ONCE.match(code):
                continue
            if OPENS.match(code):
                opened += 1
            elif CLOSES.match(code):
                opened -= 1
            self.lines.append(line)
        self.stack.pop()
        if guard:
            self.lines.append(f"#endif  // {guard}")


def shown(path: str) -> str:
    full = os.path.abspath(path)
    return os.path.relpath(full, ROOT) if full.startswith(ROOT + os.sep) else full


def bundle(source: str, definitions: Optional[list[str]] = None, title: str = "") -> Bundle:
    """The single-file text of source (in .lines) and the files it read."""
    b = Bundle(base=os.path.dirname(os.path.abspath(source)))
    head = title or b.label(source)
    b.lines += [f"// {head}: one source file, the package's headers inlined (tools/workbench bundle).",
                "// Compiles alone: g++ -O2 -std=gnu++20 (or gnu++23, -static)."]
    b.lines += [define_line(d) for d in definitions or []]
    b.add(os.path.abspath(source), 0)
    return b


def bundle_program(name: str) -> Bundle:
    """A program of the package by its name (common/programs.h, or the
    validator); where the sources are not installed, the bundle the build made."""
    source = source_of(name)
    if not os.path.isfile(source):
        made = os.path.join(ROOT, "bundles", f"{name}.cpp")
        if os.path.isfile(made):
            with open(made, encoding="utf-8") as f:
                return Bundle(lines=f.read().splitlines(), files=[made])
        raise WorkbenchError(f"no source {shown(source)} for {name!r}")
    return bundle(source, definitions_of(name), name)


def text(b: Bundle) -> str:
    return "\n".join(b.lines) + "\n"


def depfile(output: str, b: Bundle) -> str:
    """The Make rule CMake's DEPFILE reads: the output depends on every file read."""
    def esc(p: str) -> str:
        return p.replace(" ", "\\ ")
    return f"{esc(output)}: " + " \\\n  ".join(esc(p) for p in b.files + cmake_files()) + "\n"


def names() -> list[str]:
    """What bundle takes by name: the programs of common/programs.h and the validator."""
    from .programs import table
    return [p.name for p in table()] + [VALIDATOR]


def make(what: str) -> Bundle:
    """A program by name, or any C++ source file by its path."""
    if what in names():
        return bundle_program(what)
    if what == "validator":
        return bundle_program(VALIDATOR)
    if os.path.isfile(what) and what.endswith((".cpp", ".cc", ".cxx", ".h", ".hpp")):
        return bundle(what)
    raise WorkbenchError(f"bundle: {what!r} is neither a program ({', '.join(names())}) nor a C++ source file")
