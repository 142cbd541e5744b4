// SPDX-License-Identifier: MIT
// A titled group of radio buttons, one of which is selected. Items are the
// group's own radio buttons, numbered from 0 in the order they were created.
#pragma once

#include <QGroupBox>
#include <QList>

class QButtonGroup;
class QRadioButton;

class TRadioGroup : public QGroupBox {
    Q_OBJECT

public:
    explicit TRadioGroup(QWidget* parent = nullptr);

    // The selected item, or -1 when none is.
    [[nodiscard]] int ItemIndex() const;
    void SetItemIndex(int index);
    [[nodiscard]] QList<QRadioButton*> Items() const;

private:
    // The items as a button group, each with its number as its id. The
    // stored layout adds the buttons after the group is made, so they join
    // it when first asked for.
    QButtonGroup& Group() const;

    QButtonGroup* Buttons;
};
