// SPDX-License-Identifier: MIT
// What the program settles before its window exists: its options, --help and
// --version (the commands are answered before, by cli/), and the graphical
// display the window opens on.
#pragma once

#include <QApplication>

#include <memory>
#include <optional>

// Exit statuses besides 0.
constexpr int NoDisplayStatus = 1;
constexpr int UsageStatus = 2;

// Answers --help or --version on stdout, or refuses any other argument with
// one line on stderr. Returns the status to exit with, or nothing when there
// are no arguments and the window should open. Needs no display.
[[nodiscard]] std::optional<int> AnswerCommandLine(int argc, const char* const argv[]);

// The application, named and with its icon, on the display that DISPLAY or
// WAYLAND_DISPLAY names. With neither set it says so in one line on stderr and
// returns null; a display that is named but cannot be opened ends the program
// with the same kind of line and NoDisplayStatus.
[[nodiscard]] std::unique_ptr<QApplication> OpenApplication(int& argc, char* argv[]);
