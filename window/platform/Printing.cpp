// SPDX-License-Identifier: MIT
#include "Printing.h"

#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>

TPrinted PrintText(QWidget* owner, const QPlainTextEdit& box, const QString& name,
                   const std::function<bool(QWidget* owner, QPrinter& printer)>& setUp)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(name);
    if (!setUp(owner, printer))
        return TPrinted::Cancelled;
    box.print(&printer);
    return printer.printerState() == QPrinter::Error ? TPrinted::Failed : TPrinted::Printed;
}

bool SetUpPrinterInDialog(QWidget* owner, QPrinter& printer)
{
    QPrintDialog dialog(&printer, owner);
    return dialog.exec() == QDialog::Accepted;
}
