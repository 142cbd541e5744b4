// SPDX-License-Identifier: MIT
// The page the credit strip opens.
#pragma once

#include <QUrl>

// The address the build configured, or else the help page shipped with the
// program.
[[nodiscard]] QUrl HomePage();
