#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Drives the real Morvale window under Xvfb as a person would.

Clicks and typing go through xdotool; the results box is read back through the
clipboard (select all, copy, xclip). Where each control lies is read from the
stored layout, window/U_Morvale.ui. Expected text is worked out here, by
brute-force enumeration, not by the program.

Usage: drive_window.py MORVALE_BINARY ARTIFACT_DIR
Exits 77 (skipped) when no X server can be started.
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
sys.dont_write_bytecode = True  # leaves no __pycache__ in the source tree
import xvfb  # noqa: E402  (tests/support/xvfb.py)

SKIP = 77
DASHES = "-" * 37
STORED_LAYOUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "window", "U_Morvale.ui")


class StoredLayout:
    """Where the stored layout puts each control, in its own 120-ppi pixels.

    Controls placed by hand carry a geometry, relative to their parent; those
    inside a Qt layout (the mode items) do not and are reached by keyboard."""

    def __init__(self, path):
        root = ElementTree.parse(path).getroot()
        form = root.find("widget")
        self.width, self.height = self.geometry(form)[2:]
        self.rects = {}
        self.layout_items = {}
        self.walk(form, 0, 0)
        self.tab_order = [stop.text for stop in root.iter("tabstop")]

    @staticmethod
    def geometry(widget):
        rect = widget.find("property[@name='geometry']/rect")
        if rect is None:
            return None
        return tuple(int(rect.find(key).text) for key in ("x", "y", "width", "height"))

    def walk(self, widget, left, top):
        for child in widget.findall("widget"):
            x, y, width, height = self.geometry(child)
            self.rects[child.get("name")] = (left + x, top + y, width, height)
            self.walk(child, left + x, top + y)
        for layout in widget.findall("layout"):
            self.layout_items[widget.get("name")] = [item.get("name") for item in layout.iter("widget")]

    def centre(self, name):
        x, y, width, height = self.rects[name]
        return x + width / 2, y + height / 2


LAYOUT = StoredLayout(STORED_LAYOUT)


def partitions(n):
    """Every partition of n in reverse lexicographic order."""
    found = []

    def grow(rest, cap, prefix):
        if rest == 0:
            found.append(tuple(prefix))
            return
        for part in range(1, min(rest, cap) + 1):
            grow(rest - part, part, prefix + [part])

    grow(n, n, [])
    return sorted(found, reverse=True)


def line(p):
    return "{" + ",".join(map(str, p)) + "}"


def listing(first, shown):
    return "\n".join([first, f"{len(shown)} Displayed", DASHES] + [line(p) for p in shown])


class Session:
    def __init__(self, binary, artifacts, theme=None):
        self.theme = theme or {}
        self.artifacts = artifacts
        self.runtime = tempfile.mkdtemp(prefix="morvale-e2e-")
        self.xvfb = None
        self.app = None
        self.window = None
        self.scale = 1.0
        self.top = 0
        self.origin = (0, 0)
        self.failures = []
        self.binary = binary

    def start(self):
        self.display = self.start_xvfb()
        self.env = dict(os.environ, DISPLAY=self.display, LC_ALL="C.UTF-8", XDG_RUNTIME_DIR=self.runtime,
                        QT_QPA_PLATFORM="xcb", **self.theme)
        # The desktop's opener finds no browser, as where none is installed.
        tools = os.path.join(self.runtime, "bin")
        os.makedirs(tools)
        opener = os.path.join(tools, "xdg-open")
        with open(opener, "w", encoding="utf-8") as script:
            script.write('#!/bin/sh\necho "xdg-open: no method available for opening \'$1\'" >&2\nexit 3\n')
        os.chmod(opener, 0o755)
        app_env = dict(self.env, PATH=tools + os.pathsep + self.env.get("PATH", ""))
        self.app = subprocess.Popen([self.binary], env=app_env, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL, preexec_fn=xvfb.die_with_parent)
        self.window = self.wait_for_window("Morvale  V2.0")
        self.locate()

    def start_xvfb(self):
        if not all(shutil.which(tool) for tool in ("Xvfb", "xdotool", "xclip", "xmessage")):
            print("SKIP: Xvfb, xdotool, xclip or xmessage is missing (scripts/setup installs them)")
            sys.exit(SKIP)
        self.xvfb, display = xvfb.start()
        if not display:
            print("SKIP: Xvfb could not start an X server")
            self.close()
            sys.exit(SKIP)
        return display

    def run(self, *args, check=True):
        result = subprocess.run(args, env=self.env, capture_output=True, text=True, timeout=30)
        if check and result.returncode != 0:
            raise RuntimeError(f"{' '.join(args)}: {result.stderr.strip()}")
        return result.stdout

    def visible_windows(self, name):
        result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name], env=self.env,
                                capture_output=True, text=True, timeout=30)
        return [w for w in result.stdout.split() if w]

    def wait_for_window(self, name, exclude=(), seconds=20):
        deadline = time.time() + seconds
        while time.time() < deadline:
            for window in self.visible_windows(name):
                if window not in exclude:
                    return window
            time.sleep(0.1)
        raise RuntimeError(f"no window named {name!r} appeared")

    def locate(self):
        geometry = self.run("xdotool", "getwindowgeometry", "--shell", self.window)
        values = dict(item.split("=") for item in geometry.split())
        self.origin = (int(values["X"]), int(values["Y"]))
        self.size = (int(values["WIDTH"]), int(values["HEIGHT"]))
        self.scale = self.size[0] / LAYOUT.width
        # The menu bar takes the top of the window, above the stored layout.
        self.top = max(0, self.size[1] - round(LAYOUT.height * self.scale))

    def focus_main(self):
        self.run("xdotool", "windowfocus", "--sync", self.window)

    def click(self, control, dx=0):
        x, y = LAYOUT.centre(control)
        x = round((x + dx) * self.scale)
        y = self.top + round(y * self.scale)
        self.run("xdotool", "mousemove", "--window", self.window, str(x), str(y), "click", "1")
        time.sleep(0.15)

    def click_text(self, control):
        """Clicks a field's text, left of a spin edit's arrows."""
        self.click(control, dx=-LAYOUT.rects[control][2] / 4)

    def choose_mode(self, index):
        """Selects a mode item by keyboard, as the items sit in a layout: Tab
        from the stop before them in the stored order, then the arrows."""
        items = LAYOUT.layout_items["TypeRGrp"]
        self.click_text(LAYOUT.tab_order[LAYOUT.tab_order.index(items[0]) - 1])
        self.key("Tab")
        self.key(*["Up"] * (len(items) - 1))
        if index:
            self.key(*["Down"] * index)

    def type_into(self, control, text):
        self.click_text(control)
        self.run("xdotool", "key", "ctrl+a", "BackSpace")
        if text:
            self.run("xdotool", "type", "--delay", "15", "--", text)
        time.sleep(0.1)

    def key(self, *keys):
        self.run("xdotool", "key", *keys)
        time.sleep(0.2)

    def clipboard_after(self, *keys, seconds=5):
        """What the keys copy; empty when they copy nothing within `seconds`.

        The clipboard is read until the copy has replaced a sentinel, so a slow
        machine only makes the test wait longer."""
        sentinel = "nothing was copied"
        subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=sentinel, env=self.env, text=True,
                       timeout=10)
        time.sleep(0.1)
        self.key(*keys)
        deadline = time.time() + seconds
        while True:
            result = subprocess.run(["xclip", "-selection", "clipboard", "-o"], env=self.env, capture_output=True,
                                    text=True, timeout=10)
            if result.stdout != sentinel:
                return result.stdout
            if time.time() > deadline:
                return ""
            time.sleep(0.2)

    def read_field(self, control):
        self.click_text(control)
        return self.clipboard_after("ctrl+a", "ctrl+c")

    def results(self):
        return self.read_field("Results").replace("\r\n", "\n").rstrip("\n")

    def expect(self, what, actual, expected):
        if actual == expected:
            print(f"ok: {what}")
            return
        self.failures.append(what)
        print(f"FAIL: {what}\n  expected: {str(expected)[:300]!r}\n  actual:   {str(actual)[:300]!r}")

    def modal_box_text(self):
        """The text of the box that opens next, which is then dismissed with Enter."""
        box = self.wait_for_window("Morvale", exclude=(self.window,))
        self.run("xdotool", "windowfocus", "--sync", box)
        text = self.clipboard_after("ctrl+c")
        self.key("Return")
        deadline = time.time() + 10
        while box in self.visible_windows("Morvale") and time.time() < deadline:
            time.sleep(0.1)
        gone = box not in self.visible_windows("Morvale")
        self.focus_main()
        return text, gone

    def wait_until_gone(self, window, seconds=10):
        deadline = time.time() + seconds
        while window in self.visible_windows("") and time.time() < deadline:
            time.sleep(0.1)
        return window not in self.visible_windows("")

    @staticmethod
    def read_file(path):
        try:
            with open(path, encoding="utf-8", newline="") as file:
                return file.read()
        except OSError as error:
            return f"(not readable: {error})"

    def screenshot(self, name):
        os.makedirs(self.artifacts, exist_ok=True)
        path = os.path.join(self.artifacts, name)
        x, y = self.origin
        w, h = self.size
        self.run("import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "+repage", path)
        colours = int(self.run("identify", "-format", "%k", path).strip() or 0)
        return path, colours

    def close(self):
        for process in (self.app, self.xvfb):
            if process and process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
        shutil.rmtree(self.runtime, ignore_errors=True)


def under_rule(parts, allowed=(), distinct=False):
    """The partitions of 12 in their order, those keeping a rule on the parts."""
    def keeps(p):
        if parts == "odd" and any(part % 2 == 0 for part in p):
            return False
        if parts == "set" and any(part not in allowed for part in p):
            return False
        return not distinct or len(set(p)) == len(p)
    return [p for p in partitions(12) if keeps(p)]


def choose_parts(session, index):
    """Opens the "Parts" list with a click and picks an item with the arrows."""
    session.click("PartsCBox")
    session.key("Home", *["Down"] * index, "Return")


def rule_controls(session):
    """Sets a rule on the parts through its controls and runs both commands
    under it; leaves the rule as the window starts, any size, repeats allowed."""
    session.type_into("NSpin", "12")
    session.key("Tab")
    choose_parts(session, 2)
    session.type_into("AllowedPartsEdt", "10, 5,2,1")
    session.click("GenBtn")
    coins = under_rule("set", (1, 2, 5, 10))
    session.expect("12 paid in coins of 1, 2, 5 and 10", session.results(),
                   listing("There are 15 partitions of 12 into parts from {1,2,5,10}", coins))

    session.type_into("RankEdt", "10")
    session.click("RankBtn")
    session.expect("rank 10 within the rule", session.results(),
                   "Partition with rank 10 in list of all partitions into parts from {1,2,5,10} for integer 12\n" +
                   line(coins[9]))
    session.type_into("RankEdt", "{8,3,1}")
    session.click("RankBtn")
    text, gone = session.modal_box_text()
    session.expect("a typed partition breaking the rule is refused, naming it", text,
                   "{8,3,1} is not a partition into parts from {1,2,5,10}.")

    session.click("DistinctChk")
    session.type_into("RankEdt", "2")
    session.click("RankBtn")
    text, gone = session.modal_box_text()
    session.expect("a rank past the rule's count is refused", text,
                   "Invalid rank, must be integer > 0 and <=1 for the partitions of 12 into distinct parts from "
                   "{1,2,5,10}")
    choose_parts(session, 1)
    session.click("GenBtn")
    session.expect("distinct odd parts of 12", session.results(),
                   listing("There are 3 partitions of 12 into distinct odd parts", under_rule("odd", distinct=True)))

    choose_parts(session, 2)
    session.type_into("AllowedPartsEdt", "1,0")
    session.click("GenBtn")
    text, gone = session.modal_box_text()
    session.expect("allowed parts holding 0 are refused", text.startswith("Allowed parts: ") and "0" in text, True)
    session.expect("the refused text leaves the results as they were", session.results().split("\n")[0],
                   "There are 3 partitions of 12 into distinct odd parts")

    choose_parts(session, 0)
    session.click("DistinctChk")
    session.click("GenBtn")
    session.expect("back at any size the window lists as without a rule", session.results().split("\n")[0],
                   "There are " + " " * 17 + "77 total partitions of 12")


def rule_screenshot(binary, artifacts, name, theme=None):
    """A fresh window, under a rule set through its controls, in a screenshot:
    in Qt's own colours, or in a GTK theme where Qt's GTK theme plugin is
    installed."""
    import glob
    if theme and not glob.glob("/usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so"):
        print(f"note: no GTK theme plugin for Qt (qt6-gtk-platformtheme); no {name}")
        return []
    session = Session(binary, artifacts, theme)
    try:
        session.start()
        session.focus_main()
        choose_parts(session, 2)
        session.type_into("AllowedPartsEdt", "1,2,5,10")
        session.click("GenBtn")
        time.sleep(0.5)
        path, colours = session.screenshot(name)
        session.expect(f"the window under a rule is drawn ({path})", colours > 16, True)
        session.expect(f"{name}: listed under the rule", session.results().split("\n")[0],
                       "There are 15 partitions of 12 into parts from {1,2,5,10}")
    finally:
        session.close()
    return session.failures


def times_controls(binary, artifacts):
    """A fresh window: "Each part at most" set in the real window, left aside
    while "Distinct parts" is checked, and 0 read back as "any"."""
    session = Session(binary, artifacts)
    try:
        session.start()
        session.focus_main()
        session.type_into("TimesSpin", "2")
        session.click("GenBtn")
        twice = [p for p in partitions(12) if all(p.count(part) <= 2 for part in p)]
        session.expect("each part of 12 at most twice", session.results(),
                       listing(f"There are {len(twice)} partitions of 12 with each part at most 2 times", twice))
        session.click("DistinctChk")
        session.click("GenBtn")
        session.expect("distinct parts leave the number of times aside", session.results().split("\n")[0],
                       "There are 15 partitions of 12 into distinct parts")
        session.click("DistinctChk")
        session.type_into("TimesSpin", "0")
        session.key("Tab")
        session.click("GenBtn")
        session.expect("0 times reads as any, no limit", session.results().split("\n")[0],
                       "There are " + " " * 17 + "77 total partitions of 12")
    finally:
        session.close()
    return session.failures


def keep_and_find(session):
    """Saves a listing through the real file dialog, asks the rank of a typed
    partition, and opens the details of a line from the keyboard."""
    session.type_into("NSpin", "6")
    session.key("Tab")
    session.click("GenBtn")
    p6 = partitions(6)
    shown = listing("There are " + " " * 17 + "11 total partitions of 6", p6)

    saved = os.path.join(session.runtime, "saved", "partitions-of-6.txt")
    os.makedirs(os.path.dirname(saved))
    session.focus_main()
    session.key("ctrl+s")
    answer_file_dialog(session, session.wait_for_window("Save results as"), saved)
    # The file is written once the dialog has gone, as the export's is.
    session.expect("Ctrl+S saved the results through the file dialog", wait_for_file(saved) and session.read_file(saved),
                   shown + "\n")
    session.focus_main()

    session.type_into("RankEdt", " 1 + 3+8 ")
    session.click("RankBtn")
    session.expect("the rank of a typed partition", session.results(),
                   "Partition {8,3,1} has rank 9 in list of all partitions for integer 12\n{8,3,1}")
    session.expect("N became the partition's sum", session.read_field("NSpin"), "12")

    # The caret on {8,3,1}, the menu from the keyboard, its entry by its letter.
    session.click("Results")
    session.key("ctrl+End", "ctrl+Home", "Down")
    session.key("Menu")
    session.key("d")
    details = session.wait_for_window("Partition details", seconds=5)
    time.sleep(1.5)
    session.expect("the details chosen by keyboard stay on screen", details in session.visible_windows(
        "Partition details"), True)
    session.expect("the details window has the focus",
                   session.run("xdotool", "getwindowfocus", "getwindowname").strip(), "Partition details")
    # The focus starts on Copy text.
    session.expect("Space on Copy text copies the details", session.clipboard_after("space").split("\n")[:4],
                   ["{8,3,1}", "3 parts, largest part 8", "Conjugate: {3,2,2,1,1,1,1,1}",
                    "rank 9 of 77 partitions of 12"])
    session.key("Escape")
    session.expect("Esc closes the details window", session.wait_until_gone(details), True)
    session.focus_main()


def window_rect(session, window):
    geometry = session.run("xdotool", "getwindowgeometry", "--shell", window)
    values = dict(item.split("=") for item in geometry.split())
    return tuple(int(values[key]) for key in ("X", "Y", "WIDTH", "HEIGHT"))


def walk_details(session):
    """Steps through the listing in the details window by keys and buttons,
    takes the conjugate and a random partition, and reads the invariants."""
    # The results hold the rank lookup of {8,3,1}: its details walk all of 12.
    session.click("Results")
    session.key("ctrl+Home", "Down")
    session.key("Menu")
    session.key("d")
    details = session.wait_for_window("Partition details", seconds=5)
    time.sleep(1.0)
    p12 = partitions(12)

    def shown():
        """The details' lines, by Space on Copy text, which has the focus."""
        return session.clipboard_after("space").split("\n")

    def click_in_details(x, y, *keys):
        """Clicks at x, y in the details window (negative: from its right or
        bottom edge), then presses the keys."""
        _, _, width, height = window_rect(session, details)
        session.run("xdotool", "mousemove", "--window", details, str(x % width), str(y % height), "click", "1")
        time.sleep(0.3)
        if keys:
            session.key(*keys)

    # Worked out by hand: the 2 x 2 square of {8,3} in the corner, 8 - 3,
    # two parts above the one 1, the hooks by arms and legs, 12! / 537600;
    # then its place among the 77.
    session.expect("the invariants of {8,3,1} follow its details", shown()[6:], [
        "Durfee square side: 2", "Self-conjugate: no", "Dyson rank: 5", "Crank: 1",
        "Hook lengths: 10 8 7 5 4 3 2 1 / 4 2 1 / 1", "Standard Young tableaux: 891",
        "Glaisher's bijection, distinct parts to odd: {3,1,1,1,1,1,1,1,1,1}", "9th of all 77"])
    x, y, width, height = window_rect(session, details)
    rx, ry, rw, rh = LAYOUT.rects["Results"]
    results = (session.origin[0] + rx * session.scale, session.origin[1] + ry * session.scale,
               rw * session.scale, rh * session.scale)
    apart = x + width <= results[0] or x >= results[0] + results[2] or y + height <= results[1] \
        or y >= results[1] + results[3]
    session.expect(f"the details window ({x},{y} {width}x{height}) opens off the results box", apart, True)

    session.key("Next")
    session.expect("Page Down shows the next partition", shown()[0], line(p12[9]))
    session.key("Prior", "Prior")
    session.expect("Page Up twice goes back two", shown()[0], line(p12[7]))
    # Previous partition stands first, at the window's top left; Copy text
    # first in the row of buttons at its foot.
    click_in_details(30, 22)
    click_in_details(40, -24)
    session.expect("the Previous partition button steps back", shown()[0], line(p12[6]))
    session.expect("the details window kept its size", window_rect(session, details)[2:], (width, height))
    session.key("alt+c")
    click_in_details(40, -24)
    conjugate = [sum(1 for part in p12[6] if part > column) for column in range(p12[6][0])]
    session.expect("Conjugate shows the conjugate", shown()[0], line(conjugate))
    session.key("alt+r")
    click_in_details(40, -24)
    drawn = shown()[0]
    session.expect(f"Random partition shows a partition of 12 ({drawn})", drawn in [line(p) for p in p12], True)

    # Back to {8,3,1}, its hook lengths drawn, for the picture.
    session.key("Escape")
    session.wait_until_gone(details)
    session.focus_main()
    session.click("Results")
    session.key("ctrl+Home", "Down", "Menu", "d")
    details = session.wait_for_window("Partition details", seconds=5)
    time.sleep(0.5)
    session.key("alt+h")
    time.sleep(0.5)
    os.makedirs(session.artifacts, exist_ok=True)
    path = os.path.join(session.artifacts, "details-walk.png")
    x, y, width, height = window_rect(session, details)
    session.run("import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}", "+repage", path)
    colours = int(session.run("identify", "-format", "%k", path).strip() or 0)
    session.expect(f"the details window is drawn ({path})", colours > 16, True)
    session.key("Escape")
    session.wait_until_gone(details)
    session.focus_main()


def save_dialog(session, title, path):
    """Answers the file dialog titled `title` with `path`."""
    answer_file_dialog(session, session.wait_for_window(title), path)


def answer_file_dialog(session, dialog, path, tries=3):
    """Types `path` into the file dialog and accepts it. The dialog's
    completer lists the folders it reads as the path is typed, and on a busy
    machine its list may still be open, an entry chosen, when Return comes:
    Return then completes that entry and the dialog stays. The path is then
    typed again, as a person would; the dialog must still take it."""
    for _ in range(tries):
        if dialog not in session.visible_windows(""):
            return True
        session.run("xdotool", "windowfocus", "--sync", dialog)
        session.key("ctrl+a")
        session.run("xdotool", "type", "--delay", "15", "--", path)
        time.sleep(0.3)
        session.key("Return")
        if session.wait_until_gone(dialog):
            return True
    return False


def wait_for_file(path, seconds=20):
    deadline = time.time() + seconds
    while not os.path.exists(path) and time.time() < deadline:
        time.sleep(0.1)
    return os.path.exists(path)


def export_and_cancel(session):
    """Exports through the menu bar and the real file dialog; starts a long
    export, says yes to its size, and cancels it by keyboard and by mouse;
    F1 where no browser is found."""
    folder = os.path.join(session.runtime, "exports")
    os.makedirs(folder)
    session.type_into("NSpin", "6")
    session.key("Tab")
    session.focus_main()
    # Alt+F opens the File menu, E its export entry.
    session.key("alt+f")
    session.key("e")
    six = os.path.join(folder, "six.txt")
    save_dialog(session, "Export all partitions", six)
    session.expect("Alt+F, E exported every partition of 6", wait_for_file(six) and session.read_file(six),
                   "".join(line(p) + "\n" for p in partitions(6)))
    session.focus_main()
    session.key("ctrl+e")
    six_csv = os.path.join(folder, "six.csv")
    save_dialog(session, "Export all partitions", six_csv)
    session.expect("Ctrl+E to a .csv name wrote CSV lines", wait_for_file(six_csv) and session.read_file(six_csv),
                   "".join(",".join(map(str, p)) + "\n" for p in partitions(6)))

    session.type_into("NSpin", "100")
    session.key("Tab")
    for how in ("Esc", "the mouse on Cancel"):
        session.focus_main()
        session.key("ctrl+e")
        hundred = os.path.join(folder, "hundred.txt")
        save_dialog(session, "Export all partitions", hundred)
        text, gone = session.modal_box_text()
        session.expect("the export of 100 says its size first",
                       text.startswith("The export writes 190,569,292 lines, about ") and " GB, to " in text, True)
        progress = session.wait_for_window("Exporting partitions", seconds=10)
        time.sleep(0.5)
        if how == "Esc":
            os.makedirs(session.artifacts, exist_ok=True)
            session.run("import", "-window", progress, os.path.join(session.artifacts, "export-progress.png"))
            session.run("xdotool", "windowfocus", "--sync", progress)
            session.key("Escape")
        else:
            geometry = session.run("xdotool", "getwindowgeometry", "--shell", progress)
            values = dict(item.split("=") for item in geometry.split())
            # The Cancel button sits in the progress window's bottom right corner.
            session.run("xdotool", "mousemove", "--window", progress, str(int(values["WIDTH"]) - 50),
                        str(int(values["HEIGHT"]) - 25), "click", "1")
        session.expect(f"{how} closed the progress window", session.wait_until_gone(progress), True)
        time.sleep(0.5)
        session.expect(f"{how} left no file and no temporary file", sorted(os.listdir(folder)),
                       ["six.csv", "six.txt"])

    session.focus_main()
    session.key("F1")
    text, gone = session.modal_box_text()
    session.expect("F1 with no browser names the help page's path",
                   text.startswith("No web browser could be found to show the help page.") and
                   "/share/morvale/index.html" in text, True)
    # The window program lies in a folder of its own: the path it names from
    # there is the page's, beside the program's own folder.
    named = [line.strip() for line in text.splitlines() if line.strip().endswith("/share/morvale/index.html")]
    session.expect("the help page's path names the page itself", bool(named) and os.path.isfile(named[0]), True)
    session.type_into("NSpin", "12")
    session.key("Tab")


def desktop_keys(session):
    """Shift+F10 opens the results box's menu, as the Menu key does; N keeps
    its text while another window has the focus; Ctrl+Q ends the program."""
    session.type_into("NSpin", "12")
    session.key("Tab")
    session.click("GenBtn")
    session.click("Results")
    session.key("ctrl+Home", "Down", "Down", "Down")
    session.key("shift+F10")
    session.key("d")
    details = session.wait_for_window("Partition details", seconds=5)
    session.expect("Shift+F10 opened the menu and its details entry", "rank 1 of 77 partitions of 12" in
                   session.clipboard_after("space"), True)
    session.key("Escape")
    session.wait_until_gone(details)
    session.focus_main()

    session.type_into("NSpin", "500")
    # Another window takes the focus and gives it back.
    other = subprocess.Popen(["xmessage", "-title", "Another window", "another window"], env=session.env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, preexec_fn=xvfb.die_with_parent)
    try:
        session.run("xdotool", "windowfocus", "--sync", session.wait_for_window("Another window"))
        time.sleep(0.3)
        session.focus_main()
        session.expect("N keeps 500 while another window has the focus",
                       session.clipboard_after("ctrl+a", "ctrl+c"), "500")
    finally:
        other.terminate()
        other.wait(timeout=5)
    session.key("Tab")
    session.expect("leaving N brings it to 375", session.read_field("NSpin"), "375")

    session.focus_main()
    session.key("ctrl+q")
    try:
        status = session.app.wait(timeout=10)
    except subprocess.TimeoutExpired:
        status = None
    session.expect("Ctrl+Q closes the window and ends the program", status, 0)


def main():
    binary, artifacts = sys.argv[1], sys.argv[2]
    # A CTest timeout or an interrupt still runs the clean-up below.
    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(number, lambda received, frame: sys.exit(128 + received))
    session = Session(binary, artifacts)
    try:
        session.start()
        session.focus_main()
        p12 = partitions(12)

        session.click("GenBtn")
        path, colours = session.screenshot("window-after-first-command.png")
        session.expect(f"the window is drawn ({path})", colours > 16, True)
        session.expect("defaults list all 77 partitions of 12", session.results(),
                       listing("There are " + " " * 17 + "77 total partitions of 12", p12))

        session.choose_mode(1)
        session.click("GenBtn")
        session.expect("N 12 with 5 elements", session.results(),
                       listing("There are 13 partitions of 12 with 5 elements", [p for p in p12 if len(p) == 5]))

        session.choose_mode(2)
        session.click("GenBtn")
        session.expect("N 12 with maximum value 5", session.results(),
                       listing("There are 13 partitions of 12 with maximum value 5", [p for p in p12 if p[0] == 5]))

        session.type_into("RankEdt", "7")
        session.click("RankBtn")
        session.expect("rank 7 of 12", session.results(),
                       "Partition with rank 7 in list of all partitions for integer 12\n" + line(p12[6]))
        session.click("GenBtn")
        session.expect("the rank lookup switched the mode to all partitions", session.results().split("\n")[0],
                       "There are " + " " * 17 + "77 total partitions of 12")

        session.type_into("RankEdt", "78")
        session.click("RankBtn")
        text, gone = session.modal_box_text()
        session.expect("rank 78 is refused with a message", text, "Invalid rank, must be integer > 0 and <=77")
        session.expect("Enter dismisses the message", gone, True)
        session.expect("the refused rank leaves the results empty", session.results(), "")

        # Tab takes the focus from N to K, so K's maximum is still N as typed.
        session.type_into("NSpin", "500")
        session.key("Tab")
        session.type_into("PartSizeSpin", "400")
        session.choose_mode(1)
        session.click("GenBtn")
        session.expect("N typed as 500 made K's maximum 500, so K 400 stays", session.results(),
                       listing("There are 0 partitions of 375 with 400 elements", []))
        session.expect("N typed as 500 shows 375", session.read_field("NSpin"), "375")

        session.type_into("NSpin", "1")
        session.key("Tab")
        session.type_into("PartSizeSpin", "-1")
        session.click("GenBtn")
        text, gone = session.modal_box_text()
        session.expect("K = -1 shows the range error", text, "Range check error")
        session.expect("Enter dismisses the error box", gone, True)
        session.expect("the failed command leaves the results empty", session.results(), "")
        session.choose_mode(0)
        session.click("GenBtn")
        session.expect("the window goes on after the error", session.results(),
                       listing("There are " + " " * 18 + "1 total partitions of 1", [(1,)]))
        rule_controls(session)
        keep_and_find(session)
        walk_details(session)
        export_and_cancel(session)
        session.expect("the program is still running", session.app.poll(), None)
        desktop_keys(session)
    finally:
        session.close()
    session.failures += times_controls(binary, artifacts)
    session.failures += rule_screenshot(binary, artifacts, "window-under-a-rule.png")
    session.failures += rule_screenshot(binary, artifacts, "window-under-a-rule-dark.png",
                                        {"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "Adwaita:dark"})

    if session.failures:
        print(f"{len(session.failures)} check(s) failed")
        return 1
    print("all end-to-end checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
