"""The validator, black-box: every kind of contract violation is refused
with its item and place and exit status 2; a valid instance gets a summary;
--strict also holds the canonical layout of published tests; the workbench's
validate checks every file of a batch."""

import os
import subprocess
import tempfile
import unittest

from wbtest import BIN, TOOL, tool, workbench

PREFIX = "validate: bad input: "

# (what, instance, message after the prefix)
REJECTED = [
    ("empty input", "", "n is missing: the input ends before it"),
    ("n = 0", "0 1\n", "n: 0 is outside 1..200000 (line 1, column 1)"),
    ("n above the limit", "200001 0\n", "n: 200001 is outside 1..200000 (line 1, column 1)"),
    ("n too large for 64 bits", "99999999999999999999 1\n",
     'n: "99999999999999999999" does not fit in 64 bits (line 1, column 1)'),
    ("q above the limit", "2 200001\n", "q: 200001 is outside 0..200000 (line 1, column 3)"),
    ("negative q", "2 -1\n", "q: -1 is outside 0..200000 (line 1, column 3)"),
    ("q missing", "2", "q is missing: the input ends before it"),
    ("value 0", "3 1\n1 0 2\n1 1\n", "value 2: 0 is outside 1..6000010 (line 2, column 3)"),
    ("value above the limit", "3 1\n1 2 6000011\n1 1\n", "value 3: 6000011 is outside 1..6000010 (line 2, column 5)"),
    ("value not a number", "3 1\n1 2x 3\n1 1\n", 'value 2: "2x" is not an integer (line 2, column 3)'),
    ("values cut short", "3 1\n1 2", "value 3 is missing: the input ends before it"),
    ("left end 0", "3 2\n1 2 3\n1 3\n0 1\n", "query 2: left end 0 is outside 1..3 (line 4, column 1)"),
    ("right end past n", "5 3\n1 2 3 4 5\n1 1\n2 2\n1 7\n", "query 3: right end 7 is outside 1..5 (line 5, column 3)"),
    ("l > r", "3 2\n1 2 3\n1 3\n3 2\n", "query 2: left end 3 is greater than right end 2 (line 4, column 1)"),
    ("queries cut short", "3 2\n1 2 3\n1 3\n1", "query 2: right end is missing: the input ends before it"),
    ("query end not a number", "3 1\n1 2 3\n1 0x3\n", 'query 1: right end "0x3" is not an integer (line 3, column 3)'),
    ("data after the last query", "3 1\n1 2 3\n1 3  \n 7 8\n", 'data after the last query: "7" (line 4, column 2)'),
]

# (what, instance, summary)
ACCEPTED = [
    ("the shipped example", "5 5\n8 12 8 12 8\n1 5\n2 2\n1 2\n2 4\n3 5\n",
     "valid: n 5, q 5, values 8..12, longest gcd chain 2, longest equal run 1, query lengths 1..5"),
    ("q = 0", "2 0\n4 4\n", "valid: n 2, q 0, values 4..4 (all equal), longest gcd chain 1, longest equal run 2"),
    ("any whitespace, CRLF and a trailing blank line", "3\t1\r\n1 2 3\r\n1 3\r\n\r\n",
     "valid: n 3, q 1, values 1..3, longest gcd chain 2, longest equal run 1, query lengths 3..3"),
    ("the extremes of the values", "2 1\n1 6000010\n1 2\n",
     "valid: n 2, q 1, values 1..6000010, longest gcd chain 2, longest equal run 1, query lengths 2..2"),
]


CANONICAL = "5 2\n1 2 3 4 5\n1 5\n2 2\n"
# (what, instance, message after "validate: not canonical: "); each passes the contract
NOT_CANONICAL = [
    ("no final line feed", CANONICAL[:-1], "no line feed at the end of the last line (line 4, column 4)"),
    ("a blank line at the end", CANONICAL + "\n", "more after the last line (only one line feed ends the input) "
                                                 "(line 5, column 1)"),
    ("two blanks", "5 2\n1  2 3 4 5\n1 5\n2 2\n", "two blanks between numbers (line 2, column 3)"),
    ("a trailing blank", "5 2\n1 2 3 4 5 \n1 5\n2 2\n", "a blank at the end of the line (line 2, column 10)"),
    ("a leading blank", " 5 2\n1 2 3 4 5\n1 5\n2 2\n", "a blank at the start of the line (line 1, column 1)"),
    ("a leading zero", "5 2\n1 2 03 4 5\n1 5\n2 2\n", "a leading zero (line 2, column 5)"),
    ("a plus sign", "5 2\n1 2 3 4 5\n1 5\n+2 2\n", "a plus sign (line 4, column 1)"),
    ("CRLF", "5 2\r\n1 2 3 4 5\r\n1 5\r\n2 2\r\n", "a carriage return (line 1, column 4)"),
    ("a tab", "5 2\n1\t2 3 4 5\n1 5\n2 2\n", "a tab or other space than one blank (line 2, column 2)"),
    ("values over two lines", "5 2\n1 2 3\n4 5\n1 5\n2 2\n", "line 2 holds 3 numbers, not 5 (the n values) "
                                                              "(line 2, column 1)"),
    ("two queries on a line", "5 2\n1 2 3 4 5\n1 5 2 2\n", "line 3 holds 4 numbers, not 2 (one query) "
                                                          "(line 3, column 1)"),
    ("an empty line", "5 2\n\n1 2 3 4 5\n1 5\n2 2\n", "an empty line (line 2, column 1)"),
]


class Validator(unittest.TestCase):
    def test_rejects_each_violation_with_its_place(self):
        for what, text, message in REJECTED:
            with self.subTest(what):
                p = tool("validate", stdin=text.encode())
                self.assertEqual(p.returncode, 2)
                self.assertEqual(p.stderr.decode(), PREFIX + message + "\n")
                self.assertEqual(p.stdout, b"")

    def test_summarises_a_valid_instance(self):
        for what, text, summary in ACCEPTED:
            with self.subTest(what):
                p = tool("validate", stdin=text.encode())
                self.assertEqual((p.returncode, p.stderr), (0, b""))
                self.assertEqual(p.stdout.decode(), summary + "\n")

    def test_limits_themselves_are_valid(self):
        n = 200000
        text = f"{n} 1\n" + " ".join(["6000010"] * n) + f"\n1 {n}\n"
        p = tool("validate", stdin=text.encode())
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertIn("n 200000, q 1, values 6000010..6000010 (all equal)", p.stdout.decode())


    def test_strict_holds_the_canonical_layout(self):
        for text in (CANONICAL, "5 0\n1 2 3 4 5\n"):
            p = tool("validate", "--strict", stdin=text.encode())
            self.assertEqual((p.returncode, p.stderr), (0, b""))
        for what, text, message in NOT_CANONICAL:
            with self.subTest(what):
                self.assertEqual(tool("validate", stdin=text.encode()).returncode, 0)  # the contract allows it
                p = tool("validate", "--strict", stdin=text.encode())
                self.assertEqual(p.returncode, 2)
                self.assertEqual(p.stderr.decode(), "validate: not canonical: " + message + "\n")

    def test_padding_costs_no_memory(self):
        # 64 MiB of blanks before an instance, under a 16 MiB limit on what
        # the run allocates: the file is read where it lies.
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "padded.txt")
            with open(path, "wb") as f:
                f.write(b" " * (64 << 20))
                f.write(tool("gen", "uniform", "n=20000", "q=20000").stdout)
            p = subprocess.run([os.path.join(BIN, "gcdsum_launch"), "--in", path, "--out", os.path.join(d, "out"),
                                "--mem", "16", "--", TOOL, "validate"], capture_output=True, text=True, timeout=120)
            report = dict(w.split("=", 1) for w in p.stdout.split())
            self.assertEqual((report["status"], report["code"], report["limit"]), ("exit", "0", "none"), report)
            self.assertLess(int(report["peak_kib"]), 16 << 10)

    def test_a_batch_reports_every_file(self):
        with tempfile.TemporaryDirectory() as d:
            files = {"good.txt": CANONICAL, "bad.txt": "3 1\n1 2 3\n2 1\n", "crlf.txt": NOT_CANONICAL[7][1]}
            for name, text in files.items():
                with open(os.path.join(d, name), "w", newline="") as f:
                    f.write(text)
            paths = [os.path.join(d, x) for x in ("bad.txt", "missing.txt", "good.txt", "crlf.txt")]
            p = workbench("validate", *paths)
            self.assertEqual(p.returncode, 2, p.stdout + p.stderr)
            lines = p.stdout.splitlines()
            self.assertIn("bad.txt: validate: bad input: query 1: left end 2 is greater than right end 1", lines[0])
            self.assertIn("missing.txt: no such file or folder", p.stdout)
            self.assertRegex(p.stdout, r"good.txt: valid: n 5, q 2")
            self.assertRegex(p.stdout, r"crlf.txt: valid: n 5, q 2")
            p = workbench("validate", "--strict", paths[2], paths[3])
            self.assertEqual(p.returncode, 2)
            self.assertRegex(p.stdout, r"crlf.txt: validate: not canonical: a carriage return \(line 1, column 4\)")
            self.assertEqual(workbench("validate", "--strict", paths[2]).returncode, 0)


if __name__ == "__main__":
    unittest.main()
