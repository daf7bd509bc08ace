"""The maintainers' GNU parallel recipe, run here without --sshlogin on
three shards of a wrong stand-in's campaign: the smallest failing round
over the shards is the round a single stress finds."""

import os
import re
import shlex
import shutil
import subprocess
import tempfile
import unittest

from wbtest import BIN, HERE, ROOT, workbench

SOL = os.path.join(HERE, "solutions")
os.environ.setdefault("XDG_CACHE_HOME", os.path.join(os.path.dirname(BIN), "workbench-cache"))
DOC = os.path.join(ROOT, "docs", "maintaining.md")
FAILS = re.compile(r"^(?:\S+\t)?stress: round (\d+) fails", re.M)


def recipe():
    """The recipe's command line, as the document gives it."""
    with open(DOC, encoding="utf-8") as f:
        text = f.read()
    block = next(b for b in re.findall(r"^```\w*\n(.*?)^```", text, re.S | re.M) if b.startswith("parallel "))
    return shlex.split(block.replace("\\\n", " "))


def local(words, solution, seed, rounds, out_dir):
    """The recipe with this machine for the hosts, three shards and a small campaign."""
    words = list(words)

    def swap(old, new):
        at = words.index(old)
        words[at:at + 2] = new

    swap("--sshlogin", [])
    swap("--workdir", [])
    swap("--solution", ["--solution", solution])
    swap("--seed", ["--seed", str(seed)])
    swap("--rounds", ["--rounds", str(rounds)])
    swap("--shard", ["--shard", "{}/3", "-j", "2", "--output-dir", out_dir])
    at = words.index(":::")
    words[at + 1:] = ["1", "2", "3"]
    wb = words.index("tools/workbench")
    words[wb + 1:wb + 1] = ["--bin", BIN]
    return words


@unittest.skipUnless(shutil.which("parallel"), "GNU parallel is not installed (tools/setup.sh installs it)")
class Parallel(unittest.TestCase):
    def test_the_recipe_finds_the_round_one_stress_finds(self):
        # round 2218 of seed 5 is the first of sum32's failures: the shards race for about a second
        fix = os.path.join(SOL, "sum32.cpp")
        seed, rounds = 5, 3000
        with tempfile.TemporaryDirectory() as d:
            one = workbench("stress", fix, "--seed", str(seed), "--rounds", str(rounds), "-j", "2",
                            "--no-shrink", "--output-dir", d)
            single = [int(k) for k in FAILS.findall(one.stdout)]
            self.assertEqual(len(single), 1, one.stdout + one.stderr)
            cmd = local(recipe(), fix, seed, rounds, d)
            p = subprocess.run(cmd, cwd=ROOT, capture_output=True, text=True, stdin=subprocess.DEVNULL,
                               timeout=600)
        shards = sorted(int(k) for k in FAILS.findall(p.stdout))
        # parallel's status: how many shards failed, each at most once
        self.assertEqual(p.returncode, len(shards), p.stdout + p.stderr)
        self.assertEqual(len({k % 3 for k in shards}), len(shards), shards)
        self.assertEqual(shards[0], single[0], p.stdout)


if __name__ == "__main__":
    unittest.main()
