// SPDX-License-Identifier: MIT
// Colours that read on the palette in use. The stored layout fixes a few text
// colours (green captions, the blue credit strip, a black group title); on a
// background they do not read on, they give way to the nearest tone of the
// same hue that does: lighter on a dark palette, darker on a light one.
#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPalette>

class QWidget;

// The contrast a text needs against its background to read (WCAG 1.4.3).
inline constexpr double ReadableContrast = 4.5;

// The contrast ratio of two colours, from 1 to 21, by their relative
// luminance (WCAG 2).
[[nodiscard]] double ContrastRatio(const QColor& one, const QColor& other);

// `wanted` when it reaches `ratio` against `background`; otherwise the
// nearest tone of its hue and saturation that does.
[[nodiscard]] QColor ReadableOn(const QColor& wanted, const QColor& background,
                                double ratio = ReadableContrast);

// Keeps the text colours the stored layout gives `form`'s controls readable
// on their backgrounds, now and whenever the palette or style changes.
class TStoredColours : public QObject {
    Q_OBJECT

public:
    explicit TStoredColours(QWidget* form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TStoredText {
        QWidget* Control;
        QPalette::ColorRole Role;
        QColor Stored;
    };

    void Apply() const;

    QWidget* Form;
    QList<TStoredText> Texts;
};
