# SPDX-License-Identifier: MIT
"""An X server of its own for a test driver: Xvfb on the first free display,
ended by the kernel with the driver, even when a CTest timeout kills it."""
import ctypes
import os
import signal
import subprocess


def die_with_parent():
    """Run in a child before it starts: the kernel ends it when the driver
    dies, even by SIGKILL (a CTest timeout), so nothing is left behind."""
    libc = ctypes.CDLL(None, use_errno=True)
    PR_SET_PDEATHSIG = 1
    libc.prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


def start():
    """Starts Xvfb with a 1280 x 1024 screen; returns the server and its
    display name, such as ":1", or None for the name when it could not start."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, preexec_fn=die_with_parent)
    os.close(write_end)
    with os.fdopen(read_end) as reader:
        number = reader.readline().strip()
    return server, ":" + number if number else None
