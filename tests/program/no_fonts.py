#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# With no font installed the program says so once on stderr as it starts and
# goes on; with the fonts of the machine it says nothing of fonts.
# Usage: no_fonts.py START_UP_TEST
# START_UP_TEST opens the application as the program does, runs its checks
# and ends, so its stderr is what the program writes as it starts.
import os
import subprocess
import sys
import tempfile

LINE = "morvale: no fonts found: install fonts-liberation or another font package"


def run(binary, changes):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    env.update(changes)
    return subprocess.run([binary], env=env, capture_output=True, text=True, timeout=60)


def main():
    binary = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        # A configuration that names no font folder: fontconfig finds no font.
        config = os.path.join(folder, "fonts.conf")
        with open(config, "w") as file:
            file.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n'
                       f"<fontconfig><cachedir>{folder}/cache</cachedir></fontconfig>\n")
        bare = run(binary, {"FONTCONFIG_FILE": config, "XDG_CACHE_HOME": folder})
        lines = bare.stderr.splitlines()
        if lines.count(LINE) != 1:
            failures.append(f"no fonts: the line {LINE!r} is written {lines.count(LINE)} times in:\n{bare.stderr}")
        if bare.returncode != 0:
            failures.append(f"no fonts: the program did not go on (status {bare.returncode}):\n{bare.stderr}")
    usual = run(binary, {})
    if "no fonts" in usual.stderr or usual.returncode != 0:
        failures.append(f"machine's fonts: status {usual.returncode}, stderr:\n{usual.stderr}")
    for failure in failures:
        print(failure)
    checks = 3
    print(f"{checks - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
