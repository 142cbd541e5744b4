// SPDX-License-Identifier: MIT
#include "ReadableIndicators.h"

#include "ReadableColours.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QFileInfo>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOption>

#include <cstddef>
#include <optional>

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

// A style's standard icon, asked of the style the first time it is drawn or
// measured. The style may be gone by then: the icon is then empty, as a
// widget asks its new style again when its style changes.
class TIconOnFirstUse : public QIconEngine {
public:
    TIconOnFirstUse(const QStyle* style, QStyle::StandardPixmap icon, const QWidget* widget)
        : Style(style), Which(icon), Widget(widget)
    {
    }

    QIconEngine* clone() const override { return new TIconOnFirstUse(*this); }
    QString key() const override { return QStringLiteral("TIconOnFirstUse"); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return Icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }
    QString iconName() override { return Icon().name(); }
    // Whether there is an icon is asked before it is drawn: that alone does
    // not read it. The style's icons for these buttons are never empty.
    bool isNull() override { return Read && Read->isNull(); }

private:
    const QIcon& Icon()
    {
        if (!Read) {
            if (Style)
                Read = Style->standardIcon(Which, nullptr, Widget);
            else
                Read = QIcon();
        }
        return *Read;
    }

    QPointer<const QStyle> Style;
    QStyle::StandardPixmap Which;
    QPointer<const QWidget> Widget;
    std::optional<QIcon> Read;
};

// The kind of pixmap the loader makes, in its cache key: a pixmap, not a
// bitmap.
constexpr uint PixmapKind = 0;

// `value` as QPixmap's loader writes a number into its cache keys: each byte
// from the lowest, low half first, in lower-case hexadecimal digits.
template <typename T>
QString CacheKeyDigits(T value)
{
    QString digits;
    const auto* byte = reinterpret_cast<const unsigned char*>(&value);
    for (std::size_t index = 0; index < sizeof(T); ++index) {
        digits += QLatin1Char("0123456789abcdef"[byte[index] & 0xF]);
        digits += QLatin1Char("0123456789abcdef"[byte[index] >> 4]);
    }
    return digits;
}

} // namespace

QString FusionGroupBoxFrameFile()
{
    return QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");
}

QPixmap ReadFusionGroupBoxFrame()
{
    const QString file = FusionGroupBoxFrameFile();
    const QFileInfo info(file);
    if (!info.exists())
        return {};
    // The key QPixmap's loader looks the file up by in the cache: its path,
    // the time it was changed, its size and the kind of pixmap.
    const QString key = QStringLiteral("qt_pixmap") + info.absoluteFilePath() +
                        CacheKeyDigits(uint(info.lastModified().toSecsSinceEpoch())) +
                        CacheKeyDigits(quint64(info.size())) + CacheKeyDigits(PixmapKind);
    QPixmap frame;
    if (QPixmapCache::find(key, &frame))
        return frame;
    QImageReader reader(file, "png");
    reader.setAutoDetectImageFormat(false);
    frame = QPixmap::fromImage(reader.read());
    if (!frame.isNull())
        QPixmapCache::insert(key, frame);
    return frame;
}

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

QIcon TReadableIndicatorsStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                             const QWidget* widget) const
{
    // Only where no option asks for a particular look, as the bars ask.
    if (option == nullptr &&
        (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton))
        return QIcon(new TIconOnFirstUse(baseStyle(), icon, widget));
    return QProxyStyle::standardIcon(icon, option, widget);
}

void UseReadableIndicators()
{
    const QStyle* current = QApplication::style();
    if (qobject_cast<const TReadableIndicatorsStyle*>(current) != nullptr ||
        current->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) != 0)
        return;
    QApplication::setStyle(new TReadableIndicatorsStyle(QStyleFactory::create(current->name())));
    ReadFusionGroupBoxFrame();
}
