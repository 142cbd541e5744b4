// SPDX-License-Identifier: MIT
#include "Printing.h"

#include "ReplacingFile.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>

#include <optional>
#include <stdexcept>

namespace {

// Puts `bytes` at `path` as Save does: written whole to a temporary file
// beside it, which takes the path's place only on commit, so that a failure
// leaves a file already there as it was. Gives the reason of a failure.
std::optional<QString> ReplaceFile(const QString& path, const QByteArray& bytes)
{
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isFile() && !existing.isDir())
        return QStringLiteral("Not a regular file");
    TReplacingFile file(path);
    if (!file.Open() || !file.Write(bytes.constData(), bytes.size()) || !file.Commit())
        return file.ErrorString();
    return std::nullopt;
}

} // namespace

TPrinted PrintText(QWidget* owner, const QPlainTextEdit& box, const QString& name,
                   const std::function<bool(QWidget* owner, QPrinter& printer)>& setUp)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(name);
    if (!setUp(owner, printer))
        return TPrinted::Cancelled;
    const QString pdfPath = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    if (!pdfPath.isEmpty()) {
        // A PDF file is drawn in memory on the printer's pages, then put in
        // place whole, so that a failure keeps the file already there.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            writer.setTitle(printer.docName());
            writer.setCreator(printer.creator());
            writer.setResolution(printer.resolution());
            writer.setPageLayout(printer.pageLayout());
            box.print(&writer);
        }
        if (const std::optional<QString> failure = ReplaceFile(pdfPath, buffer.data()))
            throw std::runtime_error(QStringLiteral("Could not print the results to %1: %2")
                                         .arg(QDir::toNativeSeparators(pdfPath), *failure)
                                         .toStdString());
        return TPrinted::Printed;
    }
    box.print(&printer);
    return printer.printerState() == QPrinter::Error ? TPrinted::Failed : TPrinted::Printed;
}

bool SetUpPrinterInDialog(QWidget* owner, QPrinter& printer)
{
    QPrintDialog dialog(&printer, owner);
    return dialog.exec() == QDialog::Accepted;
}
