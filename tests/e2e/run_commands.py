#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs the program's commands as a script would, without a display, and
checks each answer against partitions enumerated here, by plain recursion.
The build's test runs it on the built program; the package's test on the
program the package installs.

Usage: run_commands.py MORVALE_BINARY
"""
import os
import subprocess
import sys


def partitions(n, largest=None):
    """Every partition of n in reverse lexicographic order."""
    largest = n if largest is None else largest
    if n == 0:
        return [()]
    return [(part,) + rest for part in range(min(n, largest), 0, -1) for rest in partitions(n - part, part)]


def braces(p):
    return "{" + ",".join(map(str, p)) + "}"


def lines(ps, form=braces):
    return "".join(form(p) + "\n" for p in ps)


ALL_12 = partitions(12)
ENVIRONMENT = {key: value for key, value in os.environ.items()
               if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
ENVIRONMENT["LC_ALL"] = "C.UTF-8"

# arguments, expected stdout (text, or a test on it)
CASES = [
    (["count", "12"], f"{len(ALL_12)}\n"),
    (["count", "12", "--parts", "3"], f"{sum(1 for p in ALL_12 if len(p) == 3)}\n"),
    (["count", "12", "--largest", "3"], f"{sum(1 for p in ALL_12 if p[0] == 3)}\n"),
    (["count", "12", "--distinct"], f"{sum(1 for p in ALL_12 if len(set(p)) == len(p))}\n"),
    (["count", "200", "--from", "1,2,5,10,20,50,100,200"], "73682\n"),
    (["count", "1000000000"], lambda out: len(out) == 35219 + 1 and out.endswith("\n") and out[:-1].isdigit()),
    (["list", "12"], lines(ALL_12)),
    (["list", "12", "--parts", "4", "--format", "csv"], lines([p for p in ALL_12 if len(p) == 4], lambda p: ",".join(map(str, p)))),
    (["list", "12", "--odd", "--start", "3", "--limit", "4"], lines([p for p in ALL_12 if all(x % 2 for x in p)][2:6])),
    (["at", "12", "9"], braces(ALL_12[8]) + "\n"),
    (["rank", "1+3+8"], f"{ALL_12.index((8, 3, 1)) + 1}\n"),
    (["facts", "{8,3,1}"], "partition: {8,3,1}\nconjugate: {3,2,2,1,1,1,1,1}\nrank: 9\ndurfee square: 2\n"
                           "self-conjugate: no\ndyson rank: 5\ncrank: 1\nhook lengths: 10 8 7 5 4 3 2 1 / 4 2 1 / 1\n"
                           "glaisher distinct to odd: {3,1,1,1,1,1,1,1,1,1}\nstandard tableaux: 891\n"),
    (["random", "12", "--count", "50", "--seed", "7"],
     lambda out: len(out.splitlines()) == 50 and set(out.splitlines()) <= {braces(p) for p in ALL_12}),
    (["help", "list"], lambda out: out.startswith("Usage: morvale list N")),
]


def main():
    binary = sys.argv[1]
    failures = []
    for arguments, expected in CASES:
        result = subprocess.run([binary] + arguments, capture_output=True, text=True, env=ENVIRONMENT, timeout=60)
        good = expected(result.stdout) if callable(expected) else result.stdout == expected
        if result.returncode != 0 or result.stderr or not good:
            failures.append(f"morvale {' '.join(arguments)}: status {result.returncode}, stderr {result.stderr!r}, "
                            f"stdout {result.stdout[:200]!r}")
    for failure in failures:
        print("FAIL:", failure)
    print(f"{len(CASES) - len(failures)} of {len(CASES)} commands answer as enumerated")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
