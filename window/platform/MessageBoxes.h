// SPDX-License-Identifier: MIT
// The window's modal boxes, behind one seam that tests replace with
// recorders: a message with an OK button, the error box in which a failed
// command shows its error before the program carries on, and a question
// answered Yes (the default button, Return) or No.
#pragma once

#include <QString>

#include <functional>

class QWidget;

struct TMessageBoxes {
    std::function<void(QWidget* owner, const QString& text)> ShowMessage;
    std::function<void(QWidget* owner, const QString& text)> ShowError;
    // True for Yes.
    std::function<bool(QWidget* owner, const QString& text)> Ask;
};

// The real boxes, modal to their owner.
TMessageBoxes ModalMessageBoxes();

// Runs `handler`; an error it throws goes to the error box with its message
// instead of reaching the event loop.
void RunGuarded(QWidget* owner, const TMessageBoxes& boxes, const std::function<void()>& handler);
