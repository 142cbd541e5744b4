// SPDX-License-Identifier: MIT
#include "WindowShortcutsFirst.h"

#include <QAction>
#include <QKeyEvent>
#include <QWidget>

TWindowShortcutsFirst::TWindowShortcutsFirst(QWidget* window) : QObject(window), Window(window)
{
    for (QWidget* control : Window->findChildren<QWidget*>())
        control->installEventFilter(this);
}

// A control claims a key for itself by accepting its ShortcutOverride; one
// left unaccepted goes to the shortcut.
bool TWindowShortcutsFirst::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        for (const QAction* action : Window->actions()) {
            if (action->isEnabled() && action->shortcuts().contains(pressed)) {
                event->ignore();
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
