/*
 * Shows messages and errors in modal boxes titled with the application's name, and runs a handler
 * so that a standard exception it throws ends in the error box.
 */
#include "MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>
#include <new>

TMessageBoxes ModalMessageBoxes()
{
    return {
        [](QWidget* owner, const QString& text) {
            QMessageBox::information(owner, QApplication::applicationDisplayName(), text);
        },
        [](QWidget* owner, const QString& text) {
            QMessageBox::critical(owner, QApplication::applicationDisplayName(), text);
        },
    };
}

void RunGuarded(QWidget* owner, const TMessageBoxes& boxes, const std::function<void()>& handler)
{
    // std::bad_alloc derives from std::exception, so its handler must stand first to be reached.
    try {
        handler();
    } catch (const std::bad_alloc&) {
        boxes.ShowError(owner, QStringLiteral("Out of memory"));
    } catch (const std::exception& error) {
        boxes.ShowError(owner, QString::fromUtf8(error.what()));
    }
}
