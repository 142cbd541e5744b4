// SPDX-License-Identifier: MIT
#include "TRadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>

// Takes its direct child radio buttons as the items and, whenever the selection is read or set,
// first brings the button group up to date with them.
TRadioGroup::TRadioGroup(QWidget* parent) : QGroupBox(parent), Buttons(new QButtonGroup(this)) {}

QList<QRadioButton*> TRadioGroup::Items() const
{
    return findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
}

QButtonGroup& TRadioGroup::Group() const
{
    const QList<QRadioButton*> items = Items();
    // Buttons already joined keep their ids: with two of five in the group, the others get 2, 3
    // and 4.
    for (qsizetype i = Buttons->buttons().size(); i < items.size(); ++i)
        Buttons->addButton(items[i], static_cast<int>(i));
    return *Buttons;
}

int TRadioGroup::ItemIndex() const
{
    return Group().checkedId();
}

void TRadioGroup::SetItemIndex(int index)
{
    if (QAbstractButton* item = Group().button(index))
        item->setChecked(true);
}
