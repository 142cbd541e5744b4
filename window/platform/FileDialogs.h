// SPDX-License-Identifier: MIT
// The window's file and print dialogs, behind one seam that tests replace,
// so that no test waits on a modal dialog.
#pragma once

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

struct TFileDialogs {
    // The file to save into, starting from the `proposed` path; empty when
    // the user cancels.
    std::function<QString(QWidget* owner, const QString& caption, const QString& proposed, const QString& filter)>
        SaveFileName;
    // Lets the user choose and set up `printer`; false when cancelled.
    std::function<bool(QWidget* owner, QPrinter& printer)> SetUpPrinter;
};

// The platform's dialogs, modal to their owner.
TFileDialogs PlatformFileDialogs();
