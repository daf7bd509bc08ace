"""The compile cache runs only what this user built: a cache folder of
another user, or one others may write, is refused in one line; with no
lasting place for it, a private folder lives as long as the run; nothing
half-built stays behind."""

import os
import tempfile
import unittest

from wbtest import HERE, ROOT, workbench

FAST = os.path.join(HERE, "solutions", "fast.cpp")
TEST = os.path.join(ROOT, "examples", "small.txt")


def compile_with(env, source=FAST):
    return workbench("run", "--solution", source, TEST, env=env, timeout=300)


class Cache(unittest.TestCase):
    def test_an_unsafe_cache_is_refused(self):
        cases = [("open to others", lambda path: os.chmod(path, 0o777), "may be written by others (mode 777)")]
        if os.geteuid() == 0:
            cases.append(("another user's", lambda path: os.chown(path, 4321, 4321), "belongs to user 4321, not to you (0)"))
        for what, spoil, said in cases:
            with self.subTest(what), tempfile.TemporaryDirectory() as d:
                folder = os.path.join(d, "gcdsum-workbench")
                os.mkdir(folder, 0o700)
                spoil(folder)
                p = compile_with({"XDG_CACHE_HOME": d})
                self.assertEqual(p.returncode, 3, p.stderr)
                self.assertEqual(p.stderr, f"workbench: refusing the compile cache: {folder} {said}\n")
                self.assertEqual(os.listdir(folder), [])

    def test_without_a_lasting_place_a_private_one_for_the_run(self):
        with tempfile.TemporaryDirectory() as d:
            tmp = os.path.join(d, "tmp")
            os.mkdir(tmp)
            blocked = os.path.join(d, "file")  # a file where the cache's folder would go
            open(blocked, "w").close()
            p = compile_with({"XDG_CACHE_HOME": blocked, "HOME": blocked, "TMPDIR": tmp})
            self.assertEqual(p.returncode, 0, p.stderr)
            self.assertRegex(p.stdout, r"fast +OK")
            self.assertEqual(os.listdir(tmp), [])

    def test_nothing_half_built_stays(self):
        with tempfile.TemporaryDirectory() as d:
            broken = os.path.join(d, "broken.cpp")
            with open(broken, "w") as f:
                f.write("int main() { return }\n")
            p = compile_with({"XDG_CACHE_HOME": d}, broken)
            self.assertEqual(p.returncode, 2, p.stderr)
            self.assertIn("does not compile", p.stderr)
            self.assertEqual(os.listdir(os.path.join(d, "gcdsum-workbench")), [])
            self.assertEqual(compile_with({"XDG_CACHE_HOME": d}).returncode, 0)
            (built,) = os.listdir(os.path.join(d, "gcdsum-workbench"))
            self.assertTrue(built.startswith("fast-"), built)


if __name__ == "__main__":
    unittest.main()
