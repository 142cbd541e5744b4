// SPDX-License-Identifier: MIT
// The page the credit strip and F1 open.
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QObject;

// The address the build configured, or else the help page shipped with the
// program.
[[nodiscard]] QUrl HomePage();

// The folder of the help page shipped with the program, as a path from the
// running program's own folder; by default the path from the folder of the
// command `morvale`. The window program, installed in a folder of its own,
// gives its own path before the window opens.
void SetHelpFolder(const QString& fromProgram);

// That page in words, as the credit strip names it: "help page" for the one
// shipped with the program, "home page" for a configured address.
[[nodiscard]] QString HomePageName();

// Asks the desktop to show the page. `failed` runs, at once or once the
// desktop's opener has given up, when nothing could show it; `context` ends
// the wait for the opener.
void OpenHomePage(QObject* context, const std::function<void()>& failed);

// What the box says where the page could not be shown: where it is, to open
// by hand.
[[nodiscard]] QString HomePageNotShown();
