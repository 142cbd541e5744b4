#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs the built program with each command line and environment below and
checks what it prints and the status it ends with. None of these cases needs
a display: --help, --version and the commands answer before any window
exists, a refused argument never reaches one, and a missing display is
reported. Then the commands as a shell meets them: a reader that stops after
three lines, a full disk, and no Qt plugin loaded.

Usage: command_line.py MORVALE_BINARY VERSION RUN_SCRIPT
"""
import os
import re
import signal
import subprocess
import sys

binary, version, run_script = sys.argv[1:4]

NO_DISPLAY = {"DISPLAY": None, "WAYLAND_DISPLAY": None, "QT_QPA_PLATFORM": None}
HELP = (r"\AUsage: morvale \[--help \| --version\]\n(.*\n)*" +
        "".join(rf"  {command} .*\n(.*\n)*" for command in ["count", "list", "at", "rank", "facts", "random"]) +
        r"  help \[COMMAND\] .*\n(.*\n)*  --help .*\n  --version .*\n\Z")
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
    # An escape would act on the terminal and a long word would fill it: U+FFFD, and the first 39 characters
    # and an ellipsis; text beyond ASCII between U+2068 and U+2069, so that a right-to-left override in it
    # reverses nothing around it.
    ("refused_control_characters_replaced", ["--\x1b[2J\r"], NO_DISPLAY, 2, r"\A\Z",
     REFUSED.format("--\ufffd\\[2J\ufffd")),
    ("refused_long_word_cut", ["-" * 5000], NO_DISPLAY, 2, r"\A\Z", REFUSED.format("-" * 39 + "\u2026")),
    ("refused_override_isolated", ["--\u202ex"], NO_DISPLAY, 2, r"\A\Z", REFUSED.format("\u2068--\u202ex\u2069")),
    ("command_without_display", ["count", "12"], NO_DISPLAY, 0, r"\A77\n\Z", r"\A\Z"),
    ("command_refused_without_display", ["count", "0"], NO_DISPLAY, 2, r"\A\Z",
     r"\Amorvale: count: N must be a whole number from 1 to 1000000000000, not '0'\n\Z"),
    # No Qt plugin is looked for, so Qt has nothing to report.
    ("command_loads_no_plugin", ["list", "3"], dict(NO_DISPLAY, QT_DEBUG_PLUGINS="1"), 0,
     r"\A\{3\}\n\{2,1\}\n\{1,1,1\}\n\Z", r"\A\Z"),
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



def closed_pipe():
    """morvale list 90 | head -3, on one thread and on eight: the program ends at once, quietly."""
    problems = []
    for threads in ([], ["--threads", "8"]):
        name = "closed_pipe" + (" on threads" if threads else "")
        process = subprocess.Popen([binary, "list", "90"] + threads, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                   env=environment(NO_DISPLAY))
        lines = [process.stdout.readline() for _ in range(3)]
        process.stdout.close()
        try:
            _, err = process.communicate(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            problems.append(f"{name}: still running 10 s after its reader went")
            continue
        if lines != [b"{90}\n", b"{89,1}\n", b"{88,2}\n"]:
            problems.append(f"{name}: first lines {lines!r}")
        if process.returncode != -signal.SIGPIPE:
            problems.append(f"{name}: status {process.returncode}, expected death by SIGPIPE")
        if err:
            problems.append(f"{name}: stderr {err!r}")
    return problems


def full_disk():
    """morvale list 30 > /dev/full: a message and status 1, also on threads."""
    problems = []
    for command, asked in ((["list", "30"], "list"), (["list", "60", "--threads", "4"], "list"),
                           (["count", "1000"], "count"), (["at", "40", "5"], "at"), (["rank", "3+1"], "rank"),
                           (["facts", "3+1"], "facts"), (["random", "40"], "random"), (["help"], "help"),
                           (["count", "--help"], "count"), (["--help"], "--help"), (["--version"], "--version")):
        with open("/dev/full", "wb") as full:
            result = subprocess.run([binary] + command, stdout=full, stderr=subprocess.PIPE, text=True,
                                    env=environment(NO_DISPLAY), timeout=30)
        if result.returncode != 1 or result.stderr != f"morvale: {asked}: cannot write the answer: No space left on device\n":
            problems.append(f"full_disk {command}: status {result.returncode}, stderr {result.stderr!r}")
    return problems


def closed_stdout():
    """morvale --version >&-: the answer cannot be written, so status 1 and why."""
    problems = []
    for command, asked in ((["count", "12"], "count"), (["list", "40"], "list"), (["facts", "3+1"], "facts"),
                           (["--help"], "--help"), (["--version"], "--version")):
        result = subprocess.run([binary] + command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                                env=environment(NO_DISPLAY), timeout=30, preexec_fn=lambda: os.close(1))
        if result.returncode != 1 or result.stderr != f"morvale: {asked}: cannot write the answer: Bad file descriptor\n":
            problems.append(f"closed_stdout {command}: status {result.returncode}, stderr {result.stderr!r}")
    return problems


def completion():
    """The bash completion offers the commands, their options and the forms."""
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "morvale.bash-completion")
    library = "/usr/share/bash-completion/bash_completion"
    if not os.path.exists(library):
        print("NOTE: bash-completion is missing, the completion is not tried")
        return []
    expected = {"morvale co": "count", "morvale list 5 --l": "--largest --limit", "morvale at 5 1 --format ": "csv braces powers",
                "morvale random 9 --format ": "csv braces powers", "morvale list 9 --format p": "powers",
                "morvale count 9 --format ": "csv braces", "morvale facts 3+1 --format p": "powers",
                "morvale help r": "rank random", "morvale rank 8+3+1 --": "--parts --largest --smallest --times --distinct --odd --from --help",
                "morvale count 5 --parts ": "", "morvale at 5 1 --s": "--smallest", "morvale list 5 --t": "--times --threads",
                "morvale random 5 --times ": ""}
    problems = []
    for line, offered in expected.items():
        program = (f"source {library}; source {script}; COMP_LINE='{line}'; COMP_POINT=${{#COMP_LINE}}; "
                   "read -ra COMP_WORDS <<< \"$COMP_LINE\"; [[ $COMP_LINE == *' ' ]] && COMP_WORDS+=(''); "
                   "COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _morvale; echo \"${COMPREPLY[*]}\"")
        result = subprocess.run(["bash", "-c", program], capture_output=True, text=True, timeout=30)
        if result.stdout.strip() != offered:
            problems.append(f"completion: {line!r} offers {result.stdout.strip()!r}, expected {offered!r}")
    return problems


def help_examples():
    """Each command's help examples and the man page's, typed into bash as they are written: each answers with
    status 0, and the man page's with the lines it shows."""
    problems = []
    examples = []
    for command in ("count", "list", "at", "rank", "facts", "random"):
        text = subprocess.run([binary, "help", command], capture_output=True, text=True, timeout=30).stdout
        heading = re.search(r"^Examples?:\n", text, re.M)
        lines = text[heading.end():].splitlines() if heading else []
        examples += [re.split(r"  +", line.strip())[0] for line in lines if line.startswith("  morvale ")]
    if len(examples) < 7:
        problems.append(f"help_examples: only {len(examples)} examples found")
    # The man page's examples, each a line '$ command' and the lines it writes.
    page = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "morvale.1.in")
    with open(page, encoding="utf-8") as manual:
        text = manual.read()
    section = text.split(".SH EXAMPLES\n", 1)[1].split(".SH ", 1)[0]
    shown = {}
    for line in section.splitlines():
        command = re.fullmatch(r'\.RB "\$ " "(.*)"', line)
        if command:
            last = command.group(1).replace("\\-", "-").replace("\\(aq", "'")
            shown[last] = []
        elif shown and not line.startswith("."):
            shown[last].append(line)
    if len(shown) < 5:
        problems.append(f"help_examples: only {len(shown)} examples found in the man page")
    for example in examples + list(shown):
        result = subprocess.run(["bash", "-c", 'morvale() { "$MORVALE" "$@"; }; ' + example], capture_output=True,
                                text=True, timeout=30, env=dict(environment(NO_DISPLAY), MORVALE=binary))
        if result.returncode != 0 or not result.stdout or result.stderr:
            problems.append(f"help_examples: {example!r} in bash: status {result.returncode}, "
                            f"stderr {result.stderr!r}")
        elif example in shown and result.stdout.splitlines() != shown[example]:
            problems.append(f"help_examples: {example!r} wrote {result.stdout!r}, the man page shows {shown[example]!r}")
    return problems


failures += closed_pipe()
failures += help_examples()
failures += completion()
failures += closed_stdout()
failures += full_disk() if os.path.exists("/dev/full") else []

for failure in failures:
    print("FAIL:", failure)
print(f"{len(CASES) + 6 - len({f.split(':')[0].split(' ')[0] for f in failures})} of {len(CASES) + 6} cases pass")
sys.exit(1 if failures else 0)
