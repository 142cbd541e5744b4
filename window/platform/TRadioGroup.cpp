// SPDX-License-Identifier: MIT
#include "TRadioGroup.h"

#include <QRadioButton>

QList<QRadioButton*> TRadioGroup::Items() const
{
    return findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
}

int TRadioGroup::ItemIndex() const
{
    const QList<QRadioButton*> items = Items();
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items[i]->isChecked())
            return static_cast<int>(i);
    }
    return -1;
}

void TRadioGroup::SetItemIndex(int index)
{
    const QList<QRadioButton*> items = Items();
    if (index >= 0 && index < items.size())
        items[index]->setChecked(true);
}
