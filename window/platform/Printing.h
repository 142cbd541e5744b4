// SPDX-License-Identifier: MIT
// Printing, the window's one use of Qt Print Support. Linked where the
// window is linked whole (library window_printing); the window program does
// not link it, and loads it from a module of its own, morvale-printing.so
// beside it, the first time something is printed (PrintingOnDemand.cpp).
#pragma once

#include <QString>

#include <functional>

class QPlainTextEdit;
class QPrinter;
class QWidget;

enum class TPrinted { Printed, Cancelled, Failed };

// Prints the box's text as the document `name` (which also names a PDF file)
// on a printer that `setUp` lets the user choose and set up (false when the
// user cancels). Throws std::runtime_error, with the reason, where printing
// cannot be loaded.
TPrinted PrintText(QWidget* owner, const QPlainTextEdit& box, const QString& name,
                   const std::function<bool(QWidget* owner, QPrinter& printer)>& setUp);

// The platform's print dialog, modal to `owner`, setting up `printer`; false
// when the user cancels. Throws as PrintText does.
bool SetUpPrinterInDialog(QWidget* owner, QPrinter& printer);

// The module's entries (PrintingModule.cpp), by the names the window program
// looks up.
using TPrintTextEntry = TPrinted (*)(QWidget* owner, const QPlainTextEdit& box, const QString& name,
                                     const std::function<bool(QWidget* owner, QPrinter& printer)>& setUp);
using TSetUpPrinterEntry = bool (*)(QWidget* owner, QPrinter& printer);
inline constexpr const char* PrintTextEntryName = "MorvalePrintText";
inline constexpr const char* SetUpPrinterEntryName = "MorvaleSetUpPrinterInDialog";
