// SPDX-License-Identifier: MIT
// The printing module's exported functions, which the window program looks
// up by name once it has loaded the module.
#include "Printing.h"

#include <type_traits>

extern "C" __attribute__((visibility("default"))) TPrinted
MorvalePrintText(QWidget* owner, const QPlainTextEdit& box, const QString& name,
                 const std::function<bool(QWidget* owner, QPrinter& printer)>& setUp)
{
    return PrintText(owner, box, name, setUp);
}

extern "C" __attribute__((visibility("default"))) bool MorvaleSetUpPrinterInDialog(QWidget* owner, QPrinter& printer)
{
    return SetUpPrinterInDialog(owner, printer);
}

// The entries' types are the ones the window program calls them by.
static_assert(std::is_same_v<decltype(&MorvalePrintText), TPrintTextEntry>);
static_assert(std::is_same_v<decltype(&MorvaleSetUpPrinterInDialog), TSetUpPrinterEntry>);
