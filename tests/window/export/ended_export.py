#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""An export ended by SIGTERM, SIGINT or SIGHUP midway, cancelled, or failed
leaves no temporary file, and the earlier file at its path stays as it was;
one that finishes replaces it and keeps its permissions; what a SIGKILL
leaves, the next export of the path removes. Each case runs
twice: in an ordinary folder (the temporary file unnamed, where the file
system has them) and with the preloaded library that makes the folder one
without them (vfat, many network file systems), where the temporary file is
named beside the target: out.txt and 6 letters.

Usage: ended_export.py ENDED_EXPORT_BINARY NO_UNNAMED_FILES_LIBRARY
"""
import os
import re
import signal
import stat
import subprocess
import sys
import tempfile
import time

driver, no_unnamed = sys.argv[1:3]
EARLIER = b"earlier\n"
NAMED_TEMPORARY = re.compile(r"\Aout\.txt\.[A-Za-z]{6}\Z")


def environment(named):
    env = dict(os.environ, LC_ALL="C.UTF-8")
    env.pop("LD_PRELOAD", None)
    if named:
        env["LD_PRELOAD"] = no_unnamed
        # A sanitizer's runtime would otherwise refuse a library loaded before it.
        env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"), "verify_asan_link_order=0"]))
    return env


def folder_problems(name, folder, target):
    problems = []
    left = sorted(os.listdir(folder))
    if left != ["out.txt"]:
        problems.append(f"{name}: the folder holds {left}, not only out.txt")
    with open(target, "rb") as earlier:
        if earlier.read() != EARLIER:
            problems.append(f"{name}: the earlier out.txt was changed")
    return problems


def ended(name, number, named):
    """Ended by a signal while it writes the partitions of 100."""
    with tempfile.TemporaryDirectory() as folder:
        target = os.path.join(folder, "out.txt")
        with open(target, "wb") as earlier:
            earlier.write(EARLIER)
        child = subprocess.Popen([driver, target, "100", "run"], env=environment(named), stdout=subprocess.PIPE)
        problems = []
        deadline = time.monotonic() + 20
        seen = None
        while time.monotonic() < deadline and child.poll() is None:
            if named:
                # Midway: the named temporary file holds some of the lines.
                names = [entry for entry in os.listdir(folder) if NAMED_TEMPORARY.match(entry)]
                try:
                    if names and os.path.getsize(os.path.join(folder, names[0])) >= 1 << 16:
                        seen = names[0]
                        break
                except FileNotFoundError:
                    pass
                time.sleep(0.001)
            else:
                # Nothing to see of an unnamed file: some writing done.
                time.sleep(0.3)
                seen = "(unnamed)"
                break
        if seen is None:
            child.kill()
            child.wait()
            return [f"{name}: no temporary file of some lines appeared while it wrote"]
        child.send_signal(number)
        try:
            status = child.wait(timeout=20)
        except subprocess.TimeoutExpired:
            child.kill()
            child.wait()
            return [f"{name}: still running 20 s after the signal"]
        if status != -number:
            problems.append(f"{name}: ended with status {status}, not by the signal ({-number})")
        return problems + folder_problems(name, folder, target)


def killed_then_exported(name):
    """SIGKILL cannot be caught: the named temporary file stays, and the next
    export of the same path removes it."""
    with tempfile.TemporaryDirectory() as folder:
        target = os.path.join(folder, "out.txt")
        child = subprocess.Popen([driver, target, "100", "run"], env=environment(True), stdout=subprocess.PIPE)
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline and child.poll() is None:
            if any(NAMED_TEMPORARY.match(entry) for entry in os.listdir(folder)):
                break
            time.sleep(0.001)
        child.kill()
        child.wait()
        left = [entry for entry in os.listdir(folder) if NAMED_TEMPORARY.match(entry)]
        if len(left) != 1:
            return [f"{name}: the killed export left {sorted(os.listdir(folder))}, not one temporary file"]
        result = subprocess.run([driver, target, "20", "done"], env=environment(True), capture_output=True,
                                text=True, timeout=60)
        problems = [] if result.stdout == "Done\n" else [f"{name}: the next export printed {result.stdout!r}"]
        if sorted(os.listdir(folder)) != ["out.txt"]:
            problems.append(f"{name}: after the next export the folder holds {sorted(os.listdir(folder))}")
        return problems


def finished(name, mode, expected, named, number="100"):
    """Run to its end: cancelled, failed or done."""
    with tempfile.TemporaryDirectory() as folder:
        target = os.path.join(folder, "out.txt")
        with open(target, "wb") as earlier:
            earlier.write(EARLIER)
        os.chmod(target, 0o640)
        result = subprocess.run([driver, target, number, mode], env=environment(named), capture_output=True,
                                text=True, timeout=60)
        problems = []
        if result.returncode != 0 or result.stdout != expected:
            problems.append(f"{name}: status {result.returncode}, printed {result.stdout!r}, not {expected!r} "
                            f"({result.stderr.strip()})")
        if mode != "done":
            return problems + folder_problems(name, folder, target)
        left = sorted(os.listdir(folder))
        if left != ["out.txt"]:
            problems.append(f"{name}: the folder holds {left}, not only out.txt")
        with open(target, "rb") as written:
            lines = written.read().decode().split("\n")
        # The 627 partitions of 20, {20} first and twenty ones last, each
        # line ended by a line feed.
        if len(lines) != 628 or lines[0] != "{20}" or lines[-2] != "{" + ",".join(["1"] * 20) + "}" or lines[-1]:
            problems.append(f"{name}: {len(lines) - 1} lines, from {lines[0]!r} to {lines[-2]!r}")
        mode_bits = stat.S_IMODE(os.stat(target).st_mode)
        if mode_bits != 0o640:
            problems.append(f"{name}: the file's permissions became {mode_bits:o}, not the earlier file's 640")
        return problems


def main():
    problems = []
    for named in (True, False):
        where = "named" if named else "unnamed"
        for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            problems += ended(f"{where}_{number.name}", number, named)
        problems += finished(f"{where}_cancelled", "cancel", "Cancelled\n", named)
        problems += finished(f"{where}_failed", "fail", "Failed: File too large\n", named)
        problems += finished(f"{where}_done", "done", "Done\n", named, number="20")
    problems += killed_then_exported("named_SIGKILL_then_exported")
    for problem in problems:
        print(problem)
    print(f"{'FAILED' if problems else 'passed'}: {len(problems)} problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
