// SPDX-License-Identifier: MIT
// A spin edit that keeps whatever text is typed into it. Its value is read
// from the text; it is brought into range only when the focus leaves the
// field for another control (after the Exit notification) and when its
// arrows step it. Text that is no integer reads as the minimum, and leaving
// the field shows that value in place of the text. A special value text, where
// set, stands for the minimum: "any" in a field whose 0 means no limit.
#pragma once

#include <QAbstractSpinBox>

#include <cstdint>

class TSpinEdit : public QAbstractSpinBox {
    Q_OBJECT
    Q_PROPERTY(int MinValue READ MinValue WRITE SetMinValue)
    Q_PROPERTY(int MaxValue READ MaxValue WRITE SetMaxValue)
    Q_PROPERTY(int Value READ Value WRITE SetValue)
    Q_PROPERTY(QString SpecialValueText READ specialValueText WRITE SetSpecialValueText)
    // Qt's accessibility reads a spin box's value and range through the
    // properties QSpinBox names so.
    Q_PROPERTY(int value READ Value WRITE SetValue)
    Q_PROPERTY(int minimum READ MinValue)
    Q_PROPERTY(int maximum READ MaxValue)

public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    // The text as a signed 32-bit integer; the minimum when it does not parse.
    [[nodiscard]] int32_t Value() const;
    // Writes `value`, brought into range, as the text; the minimum as the
    // special value text where there is one.
    void SetValue(int32_t value);
    // The text shown for the minimum (empty: the number). The field showing
    // the minimum shows the new text at once.
    void SetSpecialValueText(const QString& text);

    [[nodiscard]] int32_t MinValue() const { return Minimum; }
    void SetMinValue(int32_t value) { Minimum = value; }
    [[nodiscard]] int32_t MaxValue() const { return Maximum; }
    // Leaves the text as it is.
    void SetMaxValue(int32_t value) { Maximum = value; }

    // Equal bounds hold no value back; otherwise a value below the minimum
    // becomes the minimum, and else one above the maximum the maximum (so a
    // maximum below the minimum turns every value from the minimum up into
    // the maximum).
    [[nodiscard]] int32_t CheckValue(int64_t value) const;

    void stepBy(int steps) override;

signals:
    // The focus is leaving the field for another control of the window; the
    // text is still as typed.
    void Exit();

protected:
    [[nodiscard]] StepEnabled stepEnabled() const override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Writes `value` as the text, as it is.
    void Show(int32_t value);
    void BringIntoRange();

    int32_t Minimum = 0;
    int32_t Maximum = 0;
};
