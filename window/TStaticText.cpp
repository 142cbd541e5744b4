/*
 * Makes a label act as a link by mouse and keyboard, and draws the focus frame that shows when its
 * keys work.
 */
#include "TStaticText.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

void TStaticText::mouseReleaseEvent(QMouseEvent* event)
{
    // A button released outside the label does not count, so a press can be cancelled by dragging
    // away.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Clicked();
    QLabel::mouseReleaseEvent(event);
}

void TStaticText::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        emit Clicked();
        break;
    default:
        QLabel::keyPressEvent(event);
    }
}

void TStaticText::paintEvent(QPaintEvent* event)
{
    // The text is painted first, so the frame lies on top.
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}
