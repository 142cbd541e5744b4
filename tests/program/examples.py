#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs every example the user is shown, as typed, in bash: the commands'
help ("Examples:"), the man page's EXAMPLES and the README's console block.
Each must end with status 0, and where its answer is shown (the man page and
the README) print exactly that answer; the README's one refused command
prints its message. An unquoted {8,3,1}, which bash splits into 8 3 1, fails.

Usage: examples.py MORVALE_BINARY SOURCE_DIR
"""
import os
import re
import subprocess
import sys

binary, source = sys.argv[1:3]
env = dict(os.environ, LC_ALL="C.UTF-8", PATH=os.path.dirname(os.path.abspath(binary)) + os.pathsep +
           os.environ.get("PATH", ""))
for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
    env.pop(name, None)


def run(command):
    return subprocess.run(["bash", "-c", command], env=env, capture_output=True, text=True, timeout=60)


def help_examples():
    """(command, None): the help shows no exact answer beside its examples."""
    examples = []
    for command in ["count", "list", "at", "rank", "facts", "random", "help"]:
        text = run(f"morvale help {command}").stdout
        if "Example" not in text:
            continue
        for line in text.split("Example", 1)[1].splitlines()[1:]:
            match = re.match(r"  (morvale \S.*?)(?:\s{2,}.*)?$", line)
            if match:
                examples.append((f"help {command}", match.group(1), None))
    return examples


def shown_sessions(lines, prompt, where):
    """Prompted commands, each with the lines that follow it as its answer."""
    examples = []
    for line in lines:
        if line.startswith(prompt):
            examples.append([where, line[len(prompt):], []])
        elif examples:
            examples[-1][2].append(line)
    return [(w, c, "".join(l + "\n" for l in a)) for w, c, a in examples]


def man_examples():
    text = open(os.path.join(source, "data", "morvale.1.in"), encoding="utf-8").read()
    section = text.split(".SH EXAMPLES", 1)[1].split(".fi", 1)[0]
    lines = []
    for line in section.splitlines():
        if line == ".nf":
            continue
        line = line.replace("\\(aq", "'").replace("\\(dq", '"').replace("\\-", "-")
        prompted = re.match(r'\.RB "\$ " "(.*)"$', line)
        lines.append("$ " + prompted.group(1) if prompted else line)
    return shown_sessions(lines, "$ ", "man page")


def readme_examples():
    text = open(os.path.join(source, "README.md"), encoding="utf-8").read()
    examples = []
    for block in re.findall(r"```console\n(.*?)```", text, re.S):
        examples += shown_sessions(block.splitlines(), "$ ", "README")
    return examples


failures = []
examples = help_examples() + man_examples() + readme_examples()
for where, command, answer in examples:
    result = run(command)
    if answer is None:
        if result.returncode != 0:
            failures.append(f"{where}: {command!r} ends with status {result.returncode}: {result.stderr.strip()!r}")
        continue
    # A refused command shows its message as its answer.
    shown = result.stdout + result.stderr
    if shown != answer or (result.returncode != 0) != answer.startswith("morvale: "):
        failures.append(f"{where}: {command!r} prints {shown!r} with status {result.returncode}, shown {answer!r}")

if len(examples) < 15:
    failures.append(f"only {len(examples)} examples found: the help, man page or README changed form")
for failure in failures:
    print("FAIL:", failure)
print(f"{len(examples) - len(failures)} of {len(examples)} examples run as shown")
sys.exit(1 if failures else 0)
