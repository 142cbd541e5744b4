// SPDX-License-Identifier: MIT
#include "FileDialogs.h"

#include "Printing.h"

#include <QFileDialog>

TFileDialogs PlatformFileDialogs()
{
    return {
        [](QWidget* owner, const QString& caption, const QString& proposed, const QString& filter) {
            // The dialog itself asks before replacing a file.
            return QFileDialog::getSaveFileName(owner, caption, proposed, filter);
        },
        &SetUpPrinterInDialog,
    };
}
