// SPDX-License-Identifier: MIT
#include "TStaticText.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace {

// The strip as assistive tools see it: a link named by its text, with the
// press action.
class TStaticTextAccessible : public QAccessibleWidget {
public:
    explicit TStaticTextAccessible(TStaticText* strip) : QAccessibleWidget(strip, QAccessible::Link) {}

    // A name set on the widget for assistive tools wins; the visible text stands in only when
    // there is none.
    [[nodiscard]] QString text(QAccessible::Text kind) const override
    {
        const QString own = QAccessibleWidget::text(kind);
        if (kind == QAccessible::Name && own.isEmpty())
            return static_cast<const TStaticText*>(widget())->text();
        return own;
    }
    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = true;
        return state;
    }
    [[nodiscard]] QStringList actionNames() const override { return {pressAction()}; }
    // Ends in the same Click as the mouse and the keys, so listeners to Clicked cannot tell them
    // apart. Other actions are ignored.
    void doAction(const QString& action) override
    {
        if (action == pressAction())
            static_cast<TStaticText*>(widget())->Click();
    }
};

// Qt offers objects of many classes to an installed factory; null says that this one has nothing
// for the object. The checks come before the cast, which tests nothing itself.
QAccessibleInterface* StaticTextAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("TStaticText") && object->isWidgetType())
        return new TStaticTextAccessible(static_cast<TStaticText*>(object));
    return nullptr;
}

} // namespace

TStaticText::TStaticText(QWidget* parent) : QLabel(parent)
{
    // Installing it again is harmless: Qt keeps each factory once.
    QAccessible::installFactory(StaticTextAccessible);
}

void TStaticText::Click()
{
    emit Clicked();
}

void TStaticText::mouseReleaseEvent(QMouseEvent* event)
{
    // Acts on release, and only inside the strip, so dragging off it before letting go calls the
    // click off.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Click();
    QLabel::mouseReleaseEvent(event);
}

void TStaticText::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        Click();
        break;
    default:
        // Keys other than the three above go on to the label's own handling; those three stop
        // here.
        QLabel::keyPressEvent(event);
    }
}

void TStaticText::paintEvent(QPaintEvent* event)
{
    // The label paints first, so that the focus frame lies on top of its text and background.
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}
