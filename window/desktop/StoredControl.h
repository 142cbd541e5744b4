// SPDX-License-Identifier: MIT
// Which widgets of the form are controls of the stored layout.
#pragma once

#include <QString>
#include <QWidget>

// The controls of the stored layout have names; the parts Qt builds inside
// them (a spin edit's line edit, a box's scroll bars) do not, or are called
// qt_..., and follow their owners.
[[nodiscard]] inline bool IsStoredControl(const QWidget* widget)
{
    const QString name = widget->objectName();
    return !name.isEmpty() && !name.startsWith(u"qt_");
}
