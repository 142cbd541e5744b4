// SPDX-License-Identifier: MIT
// What the program answers without its window and without Qt: its options
// --help and --version (the commands are answered by cli/), and the handover
// to the window program when there is nothing to answer.
#pragma once

#include <optional>

// Exit statuses besides 0.
constexpr int NoDisplayStatus = 1;
constexpr int UsageStatus = 2;
// The window program could not be started.
constexpr int NoWindowStatus = 1;

// Answers --help or --version on stdout, or refuses any other argument with
// one line on stderr. Returns the status to exit with, or nothing when there
// are no arguments and the window should open. Needs no display.
[[nodiscard]] std::optional<int> AnswerCommandLine(int argc, const char* const argv[]);

// Replaces this process by the window program, which lies at a fixed path
// from this program's own folder, in the build tree as where it is installed;
// it is given `argv` as it is (its first word, the name the program was
// started by, names the window for the desktop). Returns only when it could
// not be started, having said why in one line on stderr: the status to exit
// with.
[[nodiscard]] int OpenWindowProgram(char* const argv[]);
