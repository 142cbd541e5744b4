// SPDX-License-Identifier: MIT
// The help texts: the program's own (morvale --help), which lists the
// commands, and one for each command (morvale help count, morvale count
// --help).
#pragma once

#include "Arguments.h"

#include <string>
#include <string_view>

[[nodiscard]] std::string_view ProgramHelp();
[[nodiscard]] std::string CommandHelp(TCommand Command);
