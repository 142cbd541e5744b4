/*
 * A spin edit for 32-bit integers that keeps its value only as the text of its line edit, parsed
 * on each reading. Typing is not restricted; the bounds apply when a value is set or stepped to,
 * and when the focus leaves.
 */
#include "TSpinEdit.h"

#include "IntegerText.h"

#include <QLineEdit>

#include <limits>

TSpinEdit::TSpinEdit(QWidget* parent) : QAbstractSpinBox(parent)
{
    setAccelerated(true);
}

int32_t TSpinEdit::Value() const
{
    return ParseInteger32(lineEdit()->text()).value_or(Minimum);
}

void TSpinEdit::SetValue(int32_t value)
{
    lineEdit()->setText(QString::number(CheckValue(value)));
}

int32_t TSpinEdit::CheckValue(int64_t value) const
{
    // Equal bounds mean no limits. With bounds 1 and 375, 400 becomes 375 and 0 becomes 1.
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

void TSpinEdit::stepBy(int steps)
{
    // The sum is taken in 64 bits, so a step from the largest int32_t cannot overflow before it is
    // clamped.
    SetValue(CheckValue(int64_t{Value()} + steps));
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
    const int32_t value = Value();
    if (CheckValue(value) != value)
        SetValue(value);
}

void TSpinEdit::focusOutEvent(QFocusEvent* event)
{
    // Exit goes out first, so its listeners still read the value as typed, perhaps out of range.
    emit Exit();
    BringIntoRange();
    QAbstractSpinBox::focusOutEvent(event);
}
