// SPDX-License-Identifier: MIT
// What the window program settles before its window exists: the graphical
// display the window opens on (its options are answered before, in
// Options.h).
#pragma once

#include "Options.h"

#include <QApplication>

#include <memory>

// The application, named and with its icon, on the display that DISPLAY or
// WAYLAND_DISPLAY names. With neither set it says so in one line on stderr and
// returns null; a display that is named but cannot be opened ends the program
// with the same kind of line and NoDisplayStatus. Where no font is installed it
// says so in one line on stderr and goes on.
[[nodiscard]] std::unique_ptr<QApplication> OpenApplication(int& argc, char* argv[]);
