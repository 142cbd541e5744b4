// SPDX-License-Identifier: MIT
#include "MessageBoxes.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QShortcut>

#include <exception>
#include <new>

namespace {

void ShowModalBox(QWidget* owner, QMessageBox::Icon icon, const QString& text)
{
    QMessageBox box(icon, QApplication::applicationName(), text, QMessageBox::Ok, owner);
    // As in the boxes of other desktops, Ctrl+C copies the box's text (Qt's
    // own box copies only on Windows).
    const QShortcut copy(QKeySequence::Copy, &box);
    QObject::connect(&copy, &QShortcut::activated, &box,
                     [&box] { QGuiApplication::clipboard()->setText(box.text()); });
    box.exec();
}

} // namespace

TMessageBoxes ModalMessageBoxes()
{
    return {
        [](QWidget* owner, const QString& text) { ShowModalBox(owner, QMessageBox::Information, text); },
        [](QWidget* owner, const QString& text) { ShowModalBox(owner, QMessageBox::Critical, text); },
        [](QWidget* owner, const QString& text) {
            return QMessageBox::question(owner, QApplication::applicationName(), text,
                                         QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
        },
    };
}

void RunGuarded(QWidget* owner, const TMessageBoxes& boxes, const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::bad_alloc&) {
        boxes.ShowError(owner, QStringLiteral("Out of memory"));
    } catch (const std::exception& error) {
        boxes.ShowError(owner, QString::fromUtf8(error.what()));
    }
}
