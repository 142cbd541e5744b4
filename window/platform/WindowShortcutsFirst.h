// SPDX-License-Identifier: MIT
// The window's own shortcuts win over a text field's keys. On X11 a line
// edit or text box takes Ctrl+E (end of line) and Ctrl+K (delete to its
// end) for itself, as Emacs does, so a window shortcut on such a key would
// work everywhere but in its fields.
#pragma once

#include <QObject>

class QWidget;

class TWindowShortcutsFirst : public QObject {
    Q_OBJECT

public:
    // Watches every control in `window` now: a key that one of the window's
    // actions has as its shortcut is left to the action.
    explicit TWindowShortcutsFirst(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* Window;
};
