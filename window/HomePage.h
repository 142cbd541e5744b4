// SPDX-License-Identifier: MIT
// The page the credit strip and F1 open.
#pragma once

#include <QString>
#include <QUrl>

// The address the build configured, or else the help page shipped with the
// program.
[[nodiscard]] QUrl HomePage();

// That page in words, as the credit strip names it: "help page" for the one
// shipped with the program, "home page" for a configured address.
[[nodiscard]] QString HomePageName();
