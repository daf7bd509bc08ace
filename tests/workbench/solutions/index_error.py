"""Crashes, in Python: reads one query too many, so the traceback's last
line (the IndexError) is the one that says why."""
import sys


def query(words, k):
    return int(words[k]), int(words[k + 1])


def main():
    words = sys.stdin.read().split()
    n, q = int(words[0]), int(words[1])
    at = 2 + n
    for _ in range(q + 1):
        query(words, at)
        at += 2


main()
