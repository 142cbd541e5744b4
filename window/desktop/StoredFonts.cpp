// SPDX-License-Identifier: MIT
#include "StoredFonts.h"

#include "StoredControl.h"

#include <QChildEvent>
#include <QDynamicPropertyChangeEvent>
#include <QEvent>
#include <QFont>
#include <QWidget>

void ScaleFont(QWidget* widget, double shrink)
{
    const QVariant height = widget->property(FontHeight);
    if (!height.isValid())
        return;
    QFont font = widget->font();
    font.setPointSizeF(height.toDouble() * 72.0 / StoredPixelsPerInch * shrink);
    widget->setFont(font);
}

TStoredFonts::TStoredFonts(QWidget* form) : Form(form)
{
    Form->installEventFilter(this);
}

TStoredFonts::~TStoredFonts()
{
    Form->removeEventFilter(this);
    for (QObject* object : Form->findChildren<QObject*>())
        object->removeEventFilter(this);
}

// The layout gives a control its font before its font height, and every
// text only at its end (uic's order): each control is watched from the moment
// it joins the form, and its font scaled as its height arrives.
bool TStoredFonts::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ChildAdded) {
        static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
    } else if (event->type() == QEvent::FontChange && watched->isWidgetType()) {
        // A family this system lacks is replaced by the one it is drawn in
        // before any text is laid out in it. The widget whose own font names
        // it takes the new family, and the change it announces then is the
        // one that counts; the widgets inside it hear of the family first,
        // and then again with the new one.
        auto* widget = static_cast<QWidget*>(watched);
        QFont font = widget->font();
        const QString drawn = Families.Of(font.family());
        if (font.families() != QStringList{drawn}) {
            if ((widget == Form || IsStoredControl(widget)) && widget->testAttribute(Qt::WA_SetFont)) {
                font.setFamilies({drawn});
                widget->setFont(font);
            }
            return true;
        }
    } else if (event->type() == QEvent::DynamicPropertyChange && watched->isWidgetType() &&
               static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == FontHeight) {
        ScaleFont(static_cast<QWidget*>(watched));
    }
    return QObject::eventFilter(watched, event);
}
