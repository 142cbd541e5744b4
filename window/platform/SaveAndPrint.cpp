// SPDX-License-Identifier: MIT
#include "SaveAndPrint.h"

#include "Printing.h"
#include "ReplacingFile.h"

#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTextBlock>

#include <stdexcept>

// Saves go from AskPath, which remembers the chosen folder, through WriteFileSafely, which screens
// the path with RefusedTarget and hands the bytes to TReplacingFile. Printing goes to PrintText
// with the set-up dialog held in Dialogs. The lower steps return or throw the reason of a failure,
// and Save and Print turn it into an error box, so their callers get only true or false; a cancel
// gives false with no box.
std::optional<QString> RefusedTarget(const QString& path)
{
    const QFileInfo existing(path);
    // A folder passes here, since TReplacingFile::Open refuses it with a message of its own; a
    // path with nothing there passes too.
    if (existing.exists() && !existing.isFile() && !existing.isDir())
        return QStringLiteral("Not a regular file");
    return std::nullopt;
}

std::optional<QString> WriteFileSafely(const QString& path, const QByteArray& bytes)
{
    if (std::optional<QString> refused = RefusedTarget(path))
        return refused;
    // Without the commit, the temporary file goes and the file already there
    // stays as it was.
    TReplacingFile file(path);
    if (!file.Open() || !file.Write(bytes.constData(), bytes.size()) || !file.Commit())
        return file.ErrorString();
    return std::nullopt;
}

QByteArray TextFileBytes(const QTextDocument& document)
{
    // An empty document still has one block, which the loop below would turn into a lone line
    // feed.
    if (document.isEmpty())
        return {};
    // Block by block rather than toPlainText(), which turns no-break spaces
    // (a locale's group separator) into plain ones.
    QString text;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        text += block.text() + u'\n';
    return text.toUtf8();
}

TSaveAndPrint::TSaveAndPrint(TFileDialogs dialogs, TMessageBoxes boxes)
    : Dialogs(std::move(dialogs)), Boxes(std::move(boxes)), LastFolder(FirstFolder())
{
}

QString TSaveAndPrint::FirstFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The location may be empty or name a folder not made yet; isDir() is false for both.
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString TSaveAndPrint::AskPath(QWidget* owner, const QString& caption, const QString& fileName,
                               const QString& filter)
{
    const QString path = Dialogs.SaveFileName(owner, caption, QDir(LastFolder).filePath(fileName), filter);
    // The folder was chosen, whether or not the file can be written there.
    if (!path.isEmpty())
        LastFolder = QFileInfo(path).absolutePath();
    return path;
}

bool TSaveAndPrint::Save(QWidget* owner, const QString& caption, const QString& fileName, const QString& filter,
                      const QByteArray& bytes)
{
    // Capturing by reference holds because the other Save calls the function before it returns.
    return Save(owner, caption, fileName, filter, [&bytes](const QString&) { return bytes; });
}

bool TSaveAndPrint::Save(QWidget* owner, const QString& caption, const QString& fileName, const QString& filter,
                         const std::function<QByteArray(const QString& path)>& bytesFor)
{
    const QString path = AskPath(owner, caption, fileName, filter);
    if (path.isEmpty())
        return false;
    // The bytes are made only after the cancel check, once the path is known.
    if (const std::optional<QString> failure = WriteFileSafely(path, bytesFor(path))) {
        Boxes.ShowError(owner, QStringLiteral("Could not save %1: %2").arg(QDir::toNativeSeparators(path), *failure));
        return false;
    }
    return true;
}

bool TSaveAndPrint::Print(QWidget* owner, const QPlainTextEdit& box, const QString& name)
{
    TPrinted printed = TPrinted::Failed;
    try {
        // Throws when the printing module cannot be loaded or a PDF file cannot be put in place.
        printed = PrintText(owner, box, name, Dialogs.SetUpPrinter);
    } catch (const std::exception& error) {
        Boxes.ShowError(owner, QString::fromUtf8(error.what()));
        return false;
    }
    if (printed == TPrinted::Failed)
        Boxes.ShowError(owner, QStringLiteral("Could not print the results"));
    return printed == TPrinted::Printed;
}
