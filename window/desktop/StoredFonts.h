// SPDX-License-Identifier: MIT
// The stored layout's fonts: heights stored in pixels at 120 pixels per inch,
// given to each control as points, in the family this system draws the
// stored one in.
#pragma once

#include "TRenderedFamilies.h"

#include <QObject>

class QWidget;

// The stored layout is in pixels at this resolution.
inline constexpr double StoredPixelsPerInch = 120.0;

// The dynamic property that holds a control's stored font height.
inline constexpr char FontHeight[] = "fontHeight";

// Gives `widget` its stored font height, if it has one, as points: a height
// in pixels at 120 pixels per inch is so many 120ths of an inch, which needs
// no scaling for the screen. Giving a control the font it already has
// changes nothing. `shrink` (at most 1) makes it that much smaller, for a
// layout scaled down to fit its screen.
void ScaleFont(QWidget* widget, double shrink = 1.0);

// Lives while the stored layout is built on `form`: each control gets its
// font in the family this system draws the stored one in as soon as the
// layout names a family, and at its stored height as soon as the layout
// names that height, so that no text is laid out, and no font loaded, in a
// family the font database would have to look for or at the size the layout
// gives first (the platform's default size, which the window never shows).
class TStoredFonts : public QObject {
    Q_OBJECT

public:
    explicit TStoredFonts(QWidget* form);
    ~TStoredFonts() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* Form;
    TRenderedFamilies Families;
};
