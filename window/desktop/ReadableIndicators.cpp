// SPDX-License-Identifier: MIT
#include "ReadableIndicators.h"

#include "ReadableColours.h"

#include <QApplication>
#include <QCheckBox>
#include <QPainter>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

// A line one pixel wide is smoothed at its edges, a round one even in its
// middle, and each colour rounded to 8 bits: the outline is given a tenth
// more contrast than it needs, so that its drawn pixels still have it.
constexpr double Headroom = 1.1;

// The outline for an indicator drawn with `option`: the tone Fusion gives it,
// made to read first on the field colour it is filled with, then on the
// window around it, which has the last word where the two pull apart.
QColor OutlineOf(const QStyleOption& option)
{
    const QPalette& palette = option.palette;
    const bool focused = option.state.testFlag(QStyle::State_HasFocus) &&
                         option.state.testFlag(QStyle::State_KeyboardFocusChange);
    const QColor window = palette.window().color();
    const QColor own = focused ? palette.highlight().color() : window.darker(140);
    const double ratio =
        Headroom * (option.state.testFlag(QStyle::State_Enabled) ? IndicatorContrast : DisabledIndicatorContrast);
    return ReadableOn(ReadableOn(own, palette.base().color(), ratio), window, ratio);
}

// `a` with `percent` of `b` in it.
QColor Mixed(const QColor& a, const QColor& b, int percent)
{
    const auto channel = [percent](int one, int other) { return (one * (100 - percent) + other * percent) / 100; };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()));
}

// A radio button as Fusion draws it, a disc of the field colour (tinted with
// the text colour while pressed) with a dot of the text colour when checked,
// in an outline of `outline` along the edge of `rect`.
void DrawRadioButton(const QStyleOption& option, const QColor& outline, QPainter* painter)
{
    const QPalette& palette = option.palette;
    // A ring a quarter wider than a pixel: its middle pixels, on the axes,
    // are all but wholly covered at any size.
    constexpr qreal width = 1.25;
    const QRectF ring = QRectF(option.rect).adjusted(width / 2, width / 2, -width / 2, -width / 2);
    painter->setPen(QPen(outline, width));
    painter->setBrush(option.state.testFlag(QStyle::State_Sunken)
                          ? Mixed(palette.base().color(), palette.windowText().color(), 15)
                          : palette.base().color());
    painter->drawEllipse(ring);
    if (option.state.testFlag(QStyle::State_On)) {
        const qreal dot = ring.width() * 0.22;
        painter->setPen(Qt::NoPen);
        painter->setBrush(palette.text().color().darker(120));
        painter->drawEllipse(ring.center(), dot, dot);
    }
}

// `indicator`, made as tall as `control` where it is taller, so that no edge
// of it is cut: a layout may give a control less height than its indicator.
QRect FittedIndicator(const QRect& indicator, const QRect& control, Qt::LayoutDirection direction)
{
    if (indicator.height() <= control.height())
        return indicator;
    const int edge = control.height();
    const int left = direction == Qt::RightToLeft ? indicator.right() + 1 - edge : indicator.left();
    return {left, control.top(), edge, edge};
}

} // namespace

TReadableIndicatorsStyle::TReadableIndicatorsStyle(QStyle* fusion) : QProxyStyle(fusion) {}

void TReadableIndicatorsStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                             QPainter* painter, const QWidget* widget) const
{
    if (element != PE_IndicatorCheckBox && element != PE_IndicatorRadioButton) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // A check box or radio button is drawn where Fusion's own measure puts
    // its indicator, not where subElementRect below does: it is fitted here.
    QStyleOptionButton fitted;
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (button != nullptr && (qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget))) {
        fitted = *button;
        fitted.rect = FittedIndicator(button->rect, widget->rect(), button->direction);
        option = &fitted;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    if (element == PE_IndicatorRadioButton) {
        DrawRadioButton(*option, OutlineOf(*option), painter);
    } else {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        // Fusion's outline is a line one pixel wide along the edge of the
        // box: the same line goes over it.
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(OutlineOf(*option), 1.0));
        painter->drawRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    painter->restore();
}

QRect TReadableIndicatorsStyle::subElementRect(SubElement element, const QStyleOption* option,
                                               const QWidget* widget) const
{
    const QRect rect = QProxyStyle::subElementRect(element, option, widget);
    if (element == SE_CheckBoxIndicator || element == SE_RadioButtonIndicator)
        return FittedIndicator(rect, option->rect, option->direction);
    return rect;
}

void UseReadableIndicators()
{
    const QStyle* current = QApplication::style();
    if (qobject_cast<const TReadableIndicatorsStyle*>(current) != nullptr ||
        current->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) != 0)
        return;
    QApplication::setStyle(new TReadableIndicatorsStyle(QStyleFactory::create(current->name())));
}
