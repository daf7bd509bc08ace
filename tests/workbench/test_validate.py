"""The validator, black-box: every kind of contract violation is refused
with its item and place and exit status 2; a valid instance gets a summary."""

import unittest

from wbtest import tool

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


if __name__ == "__main__":
    unittest.main()
