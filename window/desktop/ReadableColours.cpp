// SPDX-License-Identifier: MIT
#include "ReadableColours.h"

#include "StoredControl.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QtMath>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

double Luminance(const QColor& colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

// The background a text role stands on.
QPalette::ColorRole BackgroundOf(QPalette::ColorRole text)
{
    switch (text) {
    case QPalette::ButtonText:
        return QPalette::Button;
    case QPalette::Text:
        return QPalette::Base;
    default:
        return QPalette::Window;
    }
}

// What the style paints behind a button's caption, sampled across the middle
// of blank buttons of the same size and palette: styles shade buttons around
// the palette's button colour, so a caption must read on each shade.
QList<QColor> CaptionBackgrounds(const QWidget* button, const QPalette& palette)
{
    QList<QColor> shades;
    // A focused button may become the default one, which styles tint.
    for (const bool isDefault : {false, true}) {
        QPushButton blank;
        blank.setPalette(palette);
        blank.setDefault(isDefault);
        blank.resize(button->size());
        const QImage image = blank.grab().toImage();
        // Where a centred caption stands: a line of its font high about the
        // middle, across the middle half of the width.
        const int line = qCeil(button->fontMetrics().height() * image.devicePixelRatio());
        const int top = std::max(0, (image.height() - line) / 2);
        const int bottom = std::min(image.height() - 1, (image.height() + line) / 2);
        for (int y = top; y <= bottom; ++y) {
            for (int column = 2; column <= 6; ++column) {
                const QColor shade = image.pixelColor(image.width() * column / 8, y);
                if (!shades.contains(shade))
                    shades << shade;
            }
        }
    }
    return shades;
}

// `palette` with the colours of `group` in both its active and its inactive
// group.
QPalette WithColoursOf(const QPalette& palette, QPalette::ColorGroup group)
{
    QPalette both = palette;
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto colorRole = static_cast<QPalette::ColorRole>(role);
        for (const QPalette::ColorGroup target : {QPalette::Active, QPalette::Inactive})
            both.setBrush(target, colorRole, palette.brush(group, colorRole));
    }
    return both;
}

} // namespace

double ContrastRatio(const QColor& one, const QColor& other)
{
    const double a = Luminance(one);
    const double b = Luminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor ReadableOn(const QColor& wanted, const QColor& background, double ratio)
{
    if (ContrastRatio(wanted, background) >= ratio)
        return wanted;
    // Towards white on a dark background, towards black on a light one, in
    // small steps of lightness.
    const bool lighter = ContrastRatio(Qt::white, background) > ContrastRatio(Qt::black, background);
    const QColor hsl = wanted.toHsl();
    const float hue = hsl.hslHueF();
    const float saturation = hsl.hslSaturationF();
    float lightness = hsl.lightnessF();
    QColor tone = wanted;
    for (int step = 0; step < 100 && ContrastRatio(tone, background) < ratio; ++step) {
        lightness = std::clamp(lightness + (lighter ? 0.01F : -0.01F), 0.0F, 1.0F);
        tone = QColor::fromHslF(hue, saturation, lightness).toRgb();
    }
    return tone;
}

TStoredColours::TStoredColours(QWidget* form) : QObject(form), Form(form)
{
    // The text colours the stored layout sets, as it sets them.
    for (QWidget* control : Form->findChildren<QWidget*>()) {
        if (!IsStoredControl(control))
            continue;
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
            if (control->palette().isBrushSet(QPalette::Active, role))
                Texts.append({control, role, control->palette().color(QPalette::Active, role)});
        }
    }
    Apply();
    Form->installEventFilter(this);
}

void TStoredColours::Apply() const
{
    for (const TStoredText& text : Texts) {
        QPalette palette = text.Control->palette();
        // The blank buttons last rendered, and the shades they gave.
        std::optional<QPalette> rendered;
        QList<QColor> shades;
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            QList<QColor> backgrounds{palette.color(group, BackgroundOf(text.Role))};
            if (text.Role == QPalette::ButtonText) {
                // A blank button draws with the group of its own window:
                // it is given this group's colours in both.
                const QPalette drawn = WithColoursOf(palette, group);
                // Where both groups have the same colours, the buttons of the
                // second would draw as those of the first.
                if (rendered != drawn) {
                    shades = CaptionBackgrounds(text.Control, drawn);
                    rendered = drawn;
                }
                backgrounds = shades;
            }
            const auto readsOnAll = [&backgrounds](const QColor& colour) {
                return std::all_of(backgrounds.begin(), backgrounds.end(), [&colour](const QColor& background) {
                    return ContrastRatio(colour, background) >= ReadableContrast;
                });
            };
            QColor tone = text.Stored;
            // A stored black or grey has no hue to keep: the palette's own
            // text colour takes its place where it does not read.
            const QColor own = QApplication::palette(text.Control).color(group, text.Role);
            if (!readsOnAll(tone) && text.Stored.hslSaturation() == 0 && readsOnAll(own))
                tone = own;
            for (const QColor& background : std::as_const(backgrounds))
                tone = ReadableOn(tone, background);
            palette.setColor(group, text.Role, tone);
        }
        text.Control->setPalette(palette);
    }
}

bool TStoredColours::eventFilter(QObject* watched, QEvent* event)
{
    // Once every control has taken the new palette or style.
    if (watched == Form && (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange))
        QTimer::singleShot(0, this, &TStoredColours::Apply);
    return QObject::eventFilter(watched, event);
}
