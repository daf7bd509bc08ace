"""The bundler reads includes as the preprocessor does: a fixture tree
compiled with -I and its bundle compiled alone print the same; the bundle
holds a #pragma once header once, a header without it at every include,
one first met inside a false #ifdef still where a later include needs it;
quoted includes resolve beside the including file first, then from the
package root; faults name the file."""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tools"))
sys.path.insert(0, os.path.join(ROOT, "tests", "workbench"))

from wb import bundle  # noqa: E402
from wb.errors import WorkbenchError  # noqa: E402
from wbtest import workbench  # noqa: E402

FIXTURE = {
    "main.cpp": """#include <cstdio>
#include "lib/once.h"
#include "lib/user.h"
#ifdef NOT_DEFINED
#include "lib/late.h"
#endif
#include "lib/late.h"
#ifndef NOT_DEFINED
#include "lib/cond.h"
#endif
#include "lib/cond.h"
#define ITEM(x) + x
int total() { return 0
#include "lib/items.inc"
  ; }
#undef ITEM
#define ITEM(x) * x
int product() { return 1
#include "lib/items.inc"
  ; }
/*
#include "lib/missing.h"
*/
#include "common/programs.h"
int main() {
    std::printf("%d %d %d %d %d %d %s\\n", once_value(), user_value(), late_value(), cond_value(), total(),
                product(), std::string(programs::contract.name).c_str());
}
""",
    "lib/once.h": "#pragma once\n#include \"helper.h\"\ninline int once_value() { return helper() + 1; }\n",
    "lib/helper.h": "#pragma once\ninline int helper() { return 40; }\n",
    "helper.h": "#pragma once\ninline int helper() { return -1000; }\n",
    "lib/user.h": "#pragma once\n#include \"once.h\"\n#include <string>\ninline int user_value() { return once_value() * 2; }\n",
    "lib/late.h": "#pragma once\ninline int late_value() { return 7; }\n",
    "lib/cond.h": "#pragma once\ninline int cond_value() { return 9; }\n",
    "lib/items.inc": "ITEM(2) ITEM(3) ITEM(4)\n",
}


def write_tree(root: str, files: dict[str, str]) -> None:
    for name, text in files.items():
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)


def compile_and_run(folder: str, source: str, *flags: str) -> str:
    subprocess.run(["g++", "-std=gnu++20", "-O1", *flags, "-o", "prog", source], cwd=folder, check=True,
                   capture_output=True)
    return subprocess.run([os.path.join(folder, "prog")], capture_output=True, text=True, check=True).stdout


class Bundler(unittest.TestCase):
    def test_reads_as_the_preprocessor(self) -> None:
        with tempfile.TemporaryDirectory() as tree, tempfile.TemporaryDirectory() as alone:
            write_tree(tree, FIXTURE)
            want = compile_and_run(tree, "main.cpp", "-I", ROOT)
            self.assertEqual(want, "41 82 7 9 9 24 contract\n")
            b = bundle.bundle(os.path.join(tree, "main.cpp"))
            text = bundle.text(b)
            with open(os.path.join(alone, "main.cpp"), "w") as f:
                f.write(text)
            self.assertEqual(compile_and_run(alone, "main.cpp"), want)
            # the one left is inside a comment
            self.assertEqual([x for x in text.splitlines() if x.startswith('#include "')], ['#include "lib/missing.h"'])
            self.assertNotIn("#pragma once", text)
            self.assertEqual(text.count("inline int once_value()"), 1)
            self.assertEqual(text.count("ITEM(2) ITEM(3) ITEM(4)"), 2)
            self.assertIn("#include <string>", text)
            # every file read once into the list a build's depfile gets
            read = [os.path.relpath(p, tree) if p.startswith(tree) else os.path.relpath(p, ROOT) for p in b.files]
            self.assertEqual(sorted(read), sorted(["main.cpp", "lib/once.h", "lib/helper.h", "lib/user.h",
                                                   "lib/late.h", "lib/cond.h", "lib/items.inc",
                                                   "common/programs.h"]))

    def test_system_headers_are_read_again(self) -> None:
        # <cassert> reads NDEBUG anew at every include: the second one must stay.
        files = {"main.cpp": '#include <cassert>\n#undef NDEBUG\n#include "checks.h"\nint main() { check(0); }\n',
                 "checks.h": "#pragma once\n#include <cassert>\ninline void check(int x) { assert(x); }\n"}
        with tempfile.TemporaryDirectory() as tree, tempfile.TemporaryDirectory() as alone:
            write_tree(tree, files)
            with open(os.path.join(alone, "main.cpp"), "w") as f:
                f.write(bundle.text(bundle.bundle(os.path.join(tree, "main.cpp"))))
            for folder in (tree, alone):
                subprocess.run(["g++", "-DNDEBUG", "-o", "prog", "main.cpp"], cwd=folder, check=True)
                r = subprocess.run([os.path.join(folder, "prog")], capture_output=True)
                self.assertEqual(r.returncode, -6, folder)

    def test_faults_name_the_file(self) -> None:
        rows = [
            ("a missing header", {"main.cpp": '#include "nowhere.h"\n'}, 'main.cpp: #include "nowhere.h": no such file'),
            ("a cycle", {"main.cpp": '#include "a.h"\n', "a.h": '#include "b.h"\n', "b.h": '#include "a.h"\n'},
             "include cycle: "),
        ]
        for what, files, message in rows:
            with self.subTest(what), tempfile.TemporaryDirectory() as tree:
                write_tree(tree, files)
                with self.assertRaises(WorkbenchError) as e:
                    bundle.bundle(os.path.join(tree, "main.cpp"))
                self.assertIn(message, str(e.exception))

    def test_command(self) -> None:
        with tempfile.TemporaryDirectory() as work:
            out = os.path.join(work, "sumdiff.cpp")
            r = workbench("bundle", "sumdiff", "-o", out)
            self.assertEqual((r.returncode, r.stdout, r.stderr), (0, "", ""))
            with open(out) as f:
                self.assertIn("namespace sumdiff", f.read())
            r = workbench("bundle", "gcdsum_nosuch")
            self.assertEqual(r.returncode, 2)
            self.assertIn("'gcdsum_nosuch' is neither a program", r.stderr)
            self.assertEqual(r.stdout, "")


if __name__ == "__main__":
    unittest.main()
