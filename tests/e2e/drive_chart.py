#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Drives the "Chart of counts" window of the real program under Xvfb.

Opens it with the mouse from the results box's menu and with the keyboard from
the View menu, shows both tabs, copies their numbers (read back through the
clipboard and checked against counts worked out here: brute-force enumeration
for the bars, Euler's recurrence for p(n)) and saves the chart through the real
file dialog as PNG and SVG. Screenshots of both tabs go to ARTIFACT_DIR.

Usage: drive_chart.py MORVALE_BINARY ARTIFACT_DIR
Exits 77 (skipped) when no X server can be started.
"""
import math
import os
import signal
import subprocess
import sys
import time
from collections import Counter

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # leaves no __pycache__ in the source tree
from drive_window import LAYOUT, Session, partitions  # noqa: E402  (tests/e2e/drive_window.py)


def euler_counts(last):
    """p(0..last) by Euler's pentagonal number recurrence."""
    p = [1] + [0] * last
    for n in range(1, last + 1):
        total, k = 0, 1
        while k * (3 * k - 1) // 2 <= n:
            sign = 1 if k % 2 else -1
            total += sign * p[n - k * (3 * k - 1) // 2]
            if k * (3 * k + 1) // 2 <= n:
                total += sign * p[n - k * (3 * k + 1) // 2]
            k += 1
        p[n] = total
    return p


def csv_rows(text):
    return [line.split(",") for line in text.replace("\r\n", "\n").split("\n") if line]


class ChartSession(Session):
    def visible_ids(self):
        result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", ""], env=self.env,
                                capture_output=True, text=True, timeout=30)
        return set(result.stdout.split())

    def geometry(self, window):
        values = dict(item.split("=") for item in self.run("xdotool", "getwindowgeometry", "--shell",
                                                           window).split())
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def shoot(self, window, name):
        """A screenshot of `window` and what lies on it (a tooltip)."""
        os.makedirs(self.artifacts, exist_ok=True)
        path = os.path.join(self.artifacts, name)
        x, y, width, height = self.geometry(window)
        self.run("import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}", "+repage", path)
        colours = int(self.run("identify", "-format", "%k", path).strip() or 0)
        return path, colours

    def open_by_mouse(self):
        """Right-clicks the results box and clicks the menu's last entry."""
        before = self.visible_ids()
        x, y = (round(c * self.scale) for c in LAYOUT.centre("Results"))
        self.run("xdotool", "mousemove", "--window", self.window, str(x), str(self.top + y), "click", "3")
        time.sleep(0.6)
        menus = [w for w in self.visible_ids() - before]
        if not menus:
            raise RuntimeError("no context menu opened")
        mx, my, width, height = self.geometry(menus[0])
        self.run("xdotool", "mousemove", str(mx + width // 2), str(my + height - 14), "click", "1")
        return self.wait_for_window("Chart of counts", seconds=10)

    def hover(self, window, fx, fy):
        """Rests the pointer at a fraction of the window's width and height."""
        _, _, width, height = self.geometry(window)
        self.run("xdotool", "mousemove", "--window", window, str(round(width * fx)), str(round(height * fy)))
        time.sleep(0.2)
        self.run("xdotool", "mousemove_relative", "--", "1", "0")
        time.sleep(1.2)

    def save_as(self, path):
        """Space on Save image..., then the path typed into the file dialog."""
        self.key("space")
        dialog = self.wait_for_window("Save image")
        self.run("xdotool", "windowfocus", "--sync", dialog)
        self.key("ctrl+a")
        self.run("xdotool", "type", "--delay", "15", "--", path)
        self.key("Return")
        self.wait_until_gone(dialog)
        # The file is written once the dialog has closed: on a loaded machine
        # (or under the sanitizers) that can take a moment longer.
        deadline = time.monotonic() + 20
        while not os.path.exists(path) and time.monotonic() < deadline:
            time.sleep(0.1)


def check_chart(session):
    p = euler_counts(375)
    session.type_into("NSpin", "12")
    session.key("Tab")
    session.type_into("PartSizeSpin", "4")
    session.key("Tab")
    session.choose_mode(1)
    session.click("GenBtn")

    chart = session.open_by_mouse()
    session.expect("the results box's menu opens the chart with the mouse", bool(chart), True)
    session.run("xdotool", "windowfocus", "--sync", chart)
    time.sleep(0.5)
    # The focus starts on the chart; Tab goes on to the scale's toggle, then
    # to Copy data.
    by_parts = Counter(len(q) for q in partitions(12))
    expected = [["k", "partitions of 12 with k parts"]] + [[str(k), str(by_parts[k])] for k in range(1, 13)]
    session.key("Tab", "Tab")
    session.expect("Copy data copies the bars of N = 12", csv_rows(session.clipboard_after("space")), expected)

    # The pointer on bar k = 4, marked as the window's K, tells its value.
    session.hover(chart, 0.355, 0.5)
    path, colours = session.shoot(chart, "chart-by-parts.png")
    session.expect(f"the bars are drawn ({path})", colours > 16, True)

    saved_png = os.path.join(session.runtime, "chart.png")
    session.key("Tab")
    session.save_as(saved_png)
    with open(saved_png, "rb") as file:
        session.expect("Save image wrote a PNG file", file.read(8), b"\x89PNG\r\n\x1a\n")

    # Back from the dialog on Save image...: Ctrl+Tab, then Copy data before it.
    session.run("xdotool", "windowfocus", "--sync", chart)
    session.key("ctrl+Tab")
    session.key("shift+Tab")
    rows = csv_rows(session.clipboard_after("space"))
    session.expect("Ctrl+Tab shows Growth and Copy data copies p(n)", [row[:2] for row in rows],
                   [["n", "p(n)"]] + [[str(n), str(p[n])] for n in range(1, 376)])
    estimate = math.exp(math.pi * math.sqrt(2 * 100 / 3)) / (400 * math.sqrt(3))
    session.expect("the copied estimate of p(100)", abs(float(rows[100][2]) / estimate - 1) < 1e-12, True)

    session.hover(chart, 0.34, 0.35)
    path, colours = session.shoot(chart, "chart-growth.png")
    session.expect(f"the growth is drawn ({path})", colours > 16, True)

    saved_svg = os.path.join(session.runtime, "growth.svg")
    session.run("xdotool", "windowfocus", "--sync", chart)
    session.key("Tab")
    session.save_as(saved_svg)
    with open(saved_svg, encoding="utf-8") as file:
        svg = file.read()
    session.expect("Save image wrote an SVG file of the growth chart", (svg.startswith("<?xml"), "<svg" in svg,
                   "p(n), the number of partitions of n" in svg), (True, True, True))

    # Back to the first tab, which the chart opens on next time.
    session.run("xdotool", "windowfocus", "--sync", chart)
    session.key("ctrl+Tab")
    session.key("Escape")
    session.expect("Esc closes the chart", session.wait_until_gone(chart), True)

    # From the keyboard: the View menu, then its entry by its letter.
    session.focus_main()
    session.type_into("NSpin", "9")
    session.key("Tab")
    session.key("alt+v")
    session.key("h")
    chart = session.wait_for_window("Chart of counts", seconds=10)
    session.run("xdotool", "windowfocus", "--sync", chart)
    time.sleep(0.3)
    session.key("Tab", "Tab")
    session.expect("View, Chart of counts opens it for the N field's 9",
                   len(csv_rows(session.clipboard_after("space"))), 10)
    session.key("Escape")
    session.wait_until_gone(chart)


def main():
    binary, artifacts = sys.argv[1], sys.argv[2]
    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(number, lambda received, frame: sys.exit(128 + received))
    session = ChartSession(binary, artifacts)
    try:
        session.start()
        session.focus_main()
        check_chart(session)
        session.expect("the program is still running", session.app.poll(), None)
    finally:
        session.close()
    if session.failures:
        print(f"{len(session.failures)} check(s) failed")
        return 1
    print("all chart checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
