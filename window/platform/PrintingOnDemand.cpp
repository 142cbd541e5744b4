// SPDX-License-Identifier: MIT
// Printing in the window program: Qt Print Support comes with the printing
// module, loaded the first time something is printed. The module lies at a
// fixed path from the window program's own folder, in the build tree as
// where it is installed; it is loaded by that path alone, never searched for.
#include "Printing.h"

#include <QCoreApplication>
#include <QLibrary>

#include <stdexcept>

namespace {

struct TPrintingModule {
    TPrintTextEntry PrintText = nullptr;
    TSetUpPrinterEntry SetUpPrinter = nullptr;
};

// Loaded once and kept for the rest of the process.
const TPrintingModule& Module()
{
    static TPrintingModule module;
    if (!module.PrintText || !module.SetUpPrinter) {
        QLibrary library(QCoreApplication::applicationDirPath() + QStringLiteral("/" MORVALE_PRINTING_FROM_WINDOW));
        module.PrintText = reinterpret_cast<TPrintTextEntry>(library.resolve(PrintTextEntryName));
        module.SetUpPrinter = reinterpret_cast<TSetUpPrinterEntry>(library.resolve(SetUpPrinterEntryName));
        if (!module.PrintText || !module.SetUpPrinter)
            throw std::runtime_error("Printing could not be loaded: " + library.errorString().toStdString());
    }
    return module;
}

} // namespace

TPrinted PrintText(QWidget* owner, const QPlainTextEdit& box, const QString& name,
                   const std::function<bool(QWidget* owner, QPrinter& printer)>& setUp)
{
    return Module().PrintText(owner, box, name, setUp);
}

bool SetUpPrinterInDialog(QWidget* owner, QPrinter& printer)
{
    return Module().SetUpPrinter(owner, printer);
}
