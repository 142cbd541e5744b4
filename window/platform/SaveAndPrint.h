// SPDX-License-Identifier: MIT
// Keeping what the window shows: text and pictures saved to files the user
// picks, and the results printed.
#pragma once

#include "FileDialogs.h"
#include "MessageBoxes.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QPlainTextEdit;
class QTextDocument;

// Why nothing may be written at `path`: a device or pipe of that name would
// be replaced by a plain file.
std::optional<QString> RefusedTarget(const QString& path);

// Writes `bytes` to `path` through a temporary file beside it that takes the
// path's place only once everything is written, so that a failure leaves a
// file already there as it was. Returns the reason of a failure.
std::optional<QString> WriteFileSafely(const QString& path, const QByteArray& bytes);

// The document's lines as shown, each ended by a line feed, in UTF-8; no
// bytes for an empty document.
QByteArray TextFileBytes(const QTextDocument& document);

class TSaveAndPrint {
public:
    TSaveAndPrint(TFileDialogs dialogs, TMessageBoxes boxes);

    // The folder proposed before the first save: the user's documents, or
    // the home folder where there is none.
    [[nodiscard]] static QString FirstFolder();

    // Asks where to save, proposing `fileName` in the folder last saved into
    // (at first FirstFolder()); empty when the user cancels.
    QString AskPath(QWidget* owner, const QString& caption, const QString& fileName, const QString& filter);

    // Asks where to save as AskPath does, and writes `bytes` there. A failure
    // shows its reason in the error box. Returns whether the file was written.
    bool Save(QWidget* owner, const QString& caption, const QString& fileName, const QString& filter,
              const QByteArray& bytes);
    // The same, with the bytes made for the path chosen (its name may ask
    // for another format).
    bool Save(QWidget* owner, const QString& caption, const QString& fileName, const QString& filter,
              const std::function<QByteArray(const QString& path)>& bytesFor);

    // Prints the box's text on a printer the user sets up, as the document
    // `name` (which also names a PDF file); a failure shows in the error box.
    // Returns whether it printed.
    bool Print(QWidget* owner, const QPlainTextEdit& box, const QString& name);

private:
    TFileDialogs Dialogs;
    TMessageBoxes Boxes;
    QString LastFolder;
};
