// SPDX-License-Identifier: MIT
// A titled group of radio buttons, one of which is selected. Items are the
// group's own radio buttons, numbered from 0 in the order they were created.
#pragma once

#include <QGroupBox>
#include <QList>

class QRadioButton;

class TRadioGroup : public QGroupBox {
    Q_OBJECT

public:
    using QGroupBox::QGroupBox;

    // The selected item, or -1 when none is.
    [[nodiscard]] int ItemIndex() const;
    void SetItemIndex(int index);
    [[nodiscard]] QList<QRadioButton*> Items() const;
};
