// SPDX-License-Identifier: MIT
#include "TSpinEdit.h"

#include "IntegerText.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QLineEdit>

#include <limits>

TSpinEdit::TSpinEdit(QWidget* parent) : QAbstractSpinBox(parent)
{
    setAccelerated(true);
    // A screen reader hears the value change as it is typed or stepped. With
    // no accessibility client listening nobody could hear it, and the values
    // the stored layout sets as the window is built are not read back.
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] {
        if (!QAccessible::isActive())
            return;
        QAccessibleValueChangeEvent event(this, Value());
        QAccessible::updateAccessibility(&event);
    });
}

int32_t TSpinEdit::Value() const
{
    return ParseInteger32(lineEdit()->text()).value_or(Minimum);
}

void TSpinEdit::SetValue(int32_t value)
{
    Show(CheckValue(value));
}

void TSpinEdit::Show(int32_t value)
{
    lineEdit()->setText(value == Minimum && !specialValueText().isEmpty() ? specialValueText()
                                                                         : QString::number(value));
}

void TSpinEdit::SetSpecialValueText(const QString& text)
{
    const bool atMinimum = Value() == Minimum;
    setSpecialValueText(text);
    if (atMinimum)
        SetValue(Minimum);
}

int32_t TSpinEdit::CheckValue(int64_t value) const
{
    if (Minimum != Maximum) {
        if (value < Minimum)
            value = Minimum;
        else if (value > Maximum)
            value = Maximum;
    }
    // Equal bounds let a step run past the 32-bit range; it stops at its end.
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

// One application of the range rule to the stepped value: with the maximum
// below the minimum, Up from 5 gives the maximum and Down from 1 gives 1.
void TSpinEdit::stepBy(int steps)
{
    Show(CheckValue(int64_t{Value()} + steps));
}

TSpinEdit::StepEnabled TSpinEdit::stepEnabled() const
{
    return StepUpEnabled | StepDownEnabled;
}

QValidator::State TSpinEdit::validate(QString&, int&) const
{
    return QValidator::Acceptable;
}

void TSpinEdit::fixup(QString&) const {}

void TSpinEdit::BringIntoRange()
{
    // Text that is no integer is read as the minimum; the field then shows
    // the value it was read as, and the minimum typed as a number shows as
    // the special value text.
    if (!ParseInteger32(lineEdit()->text())) {
        if (lineEdit()->text() != specialValueText() || specialValueText().isEmpty())
            SetValue(Minimum);
        return;
    }
    const int32_t value = Value();
    if (CheckValue(value) != value || (value == Minimum && !specialValueText().isEmpty()))
        SetValue(value);
}

// The field is left when the focus moves to another control of the window;
// another window or a popup (the field's own context menu) taking it is not
// leaving it.
void TSpinEdit::focusOutEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        emit Exit();
        BringIntoRange();
    }
    QAbstractSpinBox::focusOutEvent(event);
}
