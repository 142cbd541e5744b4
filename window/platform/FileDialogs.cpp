// SPDX-License-Identifier: MIT
#include "FileDialogs.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

// Fills both slots with Qt's own dialogs, each returning only when the user has closed it; the
// print dialog writes the choices into the caller's printer.
TFileDialogs PlatformFileDialogs()
{
    return {
        [](QWidget* owner, const QString& caption, const QString& proposed, const QString& filter) {
            // The dialog itself asks before replacing a file.
            return QFileDialog::getSaveFileName(owner, caption, proposed, filter);
        },
        [](QWidget* owner, QPrinter& printer) {
            QPrintDialog dialog(&printer, owner);
            return dialog.exec() == QDialog::Accepted;
        },
    };
}
