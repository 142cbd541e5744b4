#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs the built program with each command line and environment below and
checks what it prints and the status it ends with. None of these cases needs
a display: --help and --version answer before any window exists, a refused
argument never reaches one, and a missing display is reported.

Usage: command_line.py MORVALE_BINARY VERSION RUN_SCRIPT
"""
import os
import re
import subprocess
import sys

binary, version, run_script = sys.argv[1:4]

NO_DISPLAY = {"DISPLAY": None, "WAYLAND_DISPLAY": None, "QT_QPA_PLATFORM": None}
HELP = r"\AUsage: morvale \[--help \| --version\]\n(.*\n)*  --help .*\n  --version .*\n\Z"
NEEDS_DISPLAY = r"\Amorvale: needs a graphical display, but neither DISPLAY nor WAYLAND_DISPLAY is set\n\Z"
REFUSED = r"\Amorvale: unrecognised argument '{}' \(morvale --help lists the options\)\n\Z"

# name, arguments, environment changes, status, stdout pattern, stderr pattern
CASES = [
    ("version_without_display", ["--version"], NO_DISPLAY, 0, rf"\AMorvale {re.escape(version)}\n\Z", r"\A\Z"),
    ("help_without_display", ["--help"], NO_DISPLAY, 0, HELP, r"\A\Z"),
    ("help_wins_over_version", ["--version", "--help"], NO_DISPLAY, 0, HELP, r"\A\Z"),
    ("version_twice", ["--version", "--version"], NO_DISPLAY, 0, rf"\AMorvale {re.escape(version)}\n\Z", r"\A\Z"),
    ("unknown_option_refused", ["--bogus"], NO_DISPLAY, 2, r"\A\Z", REFUSED.format("--bogus")),
    ("word_refused_as_command", ["12"], NO_DISPLAY, 2, r"\A\Z",
     r"\Amorvale: '12' is not a command; the commands are count, list, at, rank, facts, random and help\n\Z"),
    ("empty_argument_refused", [""], NO_DISPLAY, 2, r"\A\Z", REFUSED.format("")),
    ("short_help_refused", ["-h"], NO_DISPLAY, 2, r"\A\Z", REFUSED.format("-h")),
    ("option_with_value_refused", ["--version=1"], NO_DISPLAY, 2, r"\A\Z", REFUSED.format("--version=1")),
    ("qt_option_refused", ["-platform", "offscreen"], NO_DISPLAY, 2, r"\A\Z", REFUSED.format("-platform")),
    ("refused_even_after_version", ["--version", "--bogus"], NO_DISPLAY, 2, r"\A\Z", REFUSED.format("--bogus")),
    # Refused on a display too: the argument is looked at before the window.
    ("refused_with_display_named", ["--bogus"], {"DISPLAY": ":0"}, 2, r"\A\Z", REFUSED.format("--bogus")),
    ("no_display", [], NO_DISPLAY, 1, r"\A\Z", NEEDS_DISPLAY),
    ("empty_display_variables", [], {"DISPLAY": "", "WAYLAND_DISPLAY": "", "QT_QPA_PLATFORM": None}, 1, r"\A\Z",
     NEEDS_DISPLAY),
    # A display that is named but is not there: Qt says why, then the line.
    ("display_that_cannot_open", [], {"DISPLAY": ":65000", "WAYLAND_DISPLAY": None, "QT_QPA_PLATFORM": None}, 1,
     r"\A\Z", r"(\A|\n)morvale: needs a graphical display, but the one named by DISPLAY or WAYLAND_DISPLAY could "
              r"not be opened\n\Z"),
]


def environment(changes):
    env = dict(os.environ, LC_ALL="C.UTF-8")
    for name, value in changes.items():
        if value is None:
            env.pop(name, None)
        else:
            env[name] = value
    return env


def check(name, command, changes, status, out_pattern, err_pattern, timeout=30):
    try:
        result = subprocess.run(command, env=environment(changes), capture_output=True, text=True,
                                timeout=timeout)
    except subprocess.TimeoutExpired:
        return [f"{name}: still running after {timeout} s"]
    problems = []
    if result.returncode != status:
        problems.append(f"{name}: status {result.returncode}, expected {status}")
    if not re.search(out_pattern, result.stdout):
        problems.append(f"{name}: stdout {result.stdout!r} does not match {out_pattern!r}")
    if not re.search(err_pattern, result.stderr):
        problems.append(f"{name}: stderr {result.stderr!r} does not match {err_pattern!r}")
    return problems


failures = []
for name, arguments, changes, status, out_pattern, err_pattern in CASES:
    failures += check(name, [binary] + arguments, changes, status, out_pattern, err_pattern)

# scripts/run says the same, before it installs or builds anything (which
# would take far longer than the timeout).
failures += check("run_script_without_display", [run_script], NO_DISPLAY, 1, r"\A\Z", NEEDS_DISPLAY, timeout=10)

for failure in failures:
    print("FAIL:", failure)
print(f"{len(CASES) + 1 - len({f.split(':')[0] for f in failures})} of {len(CASES) + 1} cases pass")
sys.exit(1 if failures else 0)
