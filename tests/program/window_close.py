#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Starts the built program under its own Xvfb display, checks what the window
tells the desktop (title, class, icon at every built-in size), then closes it
as a window manager's close button does (WM_DELETE_WINDOW) and checks that the
program ends with status 0: in the sanitizer build, with no leak reported.

Usage: window_close.py MORVALE_BINARY
Exits 77 (skipped) where Xvfb, xdotool or xprop is missing.
"""
import ctypes
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
sys.dont_write_bytecode = True  # leaves no __pycache__ in the source tree
import xvfb  # noqa: E402  (tests/support/xvfb.py)

SKIP = 77
TITLE = "Morvale  V2.0"
ICON_SIZES = {16, 22, 24, 32, 48, 64, 128}


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]


def send_close(display, window):
    """Sends WM_PROTOCOLS/WM_DELETE_WINDOW to the window through libX11."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(XEvent)]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    connection = x11.XOpenDisplay(display.encode())
    if not connection:
        raise RuntimeError(f"cannot open {display}")
    event = XEvent()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = window
    event.xclient.message_type = x11.XInternAtom(connection, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = x11.XInternAtom(connection, b"WM_DELETE_WINDOW", 0)
    x11.XSendEvent(connection, window, 0, 0, ctypes.byref(event))
    x11.XCloseDisplay(connection)  # flushes


def main():
    binary = sys.argv[1]
    if not all(shutil.which(tool) for tool in ("Xvfb", "xdotool", "xprop")):
        print("SKIP: Xvfb, xdotool or xprop is missing (scripts/setup --test installs them)")
        return SKIP
    server, display = xvfb.start()
    if not display:
        server.kill()
        print("SKIP: Xvfb could not start an X server")
        return SKIP
    runtime = tempfile.mkdtemp(prefix="morvale-close-")
    env = dict(os.environ, DISPLAY=display, XDG_RUNTIME_DIR=runtime, LC_ALL="C.UTF-8")
    env.pop("QT_QPA_PLATFORM", None)
    env.pop("WAYLAND_DISPLAY", None)
    program = subprocess.Popen([binary], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                               preexec_fn=xvfb.die_with_parent)
    failures = []
    try:
        window = None
        deadline = time.time() + 30
        while window is None and time.time() < deadline and program.poll() is None:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", TITLE], env=env,
                                   capture_output=True, text=True).stdout.split()
            window = int(found[0]) if found else None
            time.sleep(0.1)
        if window is None:
            raise RuntimeError(f"no window named {TITLE!r} appeared")

        properties = subprocess.run(["xprop", "-id", str(window), "WM_CLASS", "_NET_WM_ICON"], env=env,
                                    capture_output=True, text=True).stdout
        if 'WM_CLASS(STRING) = "morvale", "Morvale"' not in properties:
            failures.append(f"WM_CLASS is not morvale, Morvale: {properties.splitlines()[:1]}")
        sizes = {int(w) for w, h in re.findall(r"Icon \((\d+) x (\d+)\)", properties) if w == h}
        if sizes != ICON_SIZES:
            failures.append(f"_NET_WM_ICON holds sizes {sorted(sizes)}, expected {sorted(ICON_SIZES)}")

        send_close(display, window)
        try:
            status = program.wait(timeout=30)
        except subprocess.TimeoutExpired:
            raise RuntimeError("the program did not end within 30 s of the close request")
        errors = program.stderr.read()
        if status != 0:
            failures.append(f"closed, the program ended with status {status}:\n{errors}")
        if "LeakSanitizer" in errors:
            failures.append(f"leaks reported:\n{errors}")
    except RuntimeError as problem:
        failures.append(str(problem))
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()
        server.terminate()
        server.wait()
        shutil.rmtree(runtime, ignore_errors=True)
    for failure in failures:
        print("FAIL:", failure)
    print("closed cleanly" if not failures else f"{len(failures)} problems")
    return 1 if failures else 0


sys.exit(main())
