// SPDX-License-Identifier: MIT
#include "MessageBoxes.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QShortcut>

#include <exception>
#include <new>

namespace {

// The button the box was closed with.
QMessageBox::StandardButton ShowModalBox(QWidget* owner, QMessageBox::Icon icon, const QString& text,
                                         QMessageBox::StandardButtons buttons = QMessageBox::Ok)
{
    QMessageBox box(icon, QApplication::applicationName(), text, buttons, owner);
    // As in the boxes of other desktops, Ctrl+C copies the box's text (Qt's
    // own box copies only on Windows).
    const QShortcut copy(QKeySequence::Copy, &box);
    QObject::connect(&copy, &QShortcut::activated, &box,
                     [&box] { QGuiApplication::clipboard()->setText(box.text()); });
    return QMessageBox::StandardButton(box.exec());
}

} // namespace

TMessageBoxes ModalMessageBoxes()
{
    return {
        [](QWidget* owner, const QString& text) { ShowModalBox(owner, QMessageBox::Information, text); },
        [](QWidget* owner, const QString& text) { ShowModalBox(owner, QMessageBox::Critical, text); },
        // Yes is the default button, which Return presses.
        [](QWidget* owner, const QString& text) {
            return ShowModalBox(owner, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No) ==
                   QMessageBox::Yes;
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
