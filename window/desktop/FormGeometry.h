// SPDX-License-Identifier: MIT
// The stored layout's geometry on this screen: positions, sizes and font
// heights scaled from the resolution they are stored at; labels not marked
// fixed-size grown to their text; the window opened inside the screen's
// available area; the controls anchored to the edges the stored layout names
// as the window grows, and scrolled when the screen is smaller than the
// stored size; the credit strip docked along the bottom edge, and a menu bar,
// where the form has one, along the top edge above the stored layout. Where
// the stored layout is larger than the screen's available area, it is
// scaled down to fit, text included, as far as MinimumShrink; only past that
// does the form scroll. It opens at the layout's top.
#pragma once

#include <QObject>
#include <QRect>
#include <QSize>

class QScrollBar;
class QWidget;

// Where `frame` moves to lie inside `area`, moved as little as possible: its
// right and bottom edges into the area first, then its top-left corner, so
// that a frame larger than the area keeps its top-left corner on it.
[[nodiscard]] QPoint TopLeftInside(const QRect& frame, const QRect& area);

class TFormGeometry : public QObject {
    Q_OBJECT

public:
    // The least share of its size the stored layout is scaled down to, so
    // that its text stays readable: 18 stored pixels become 12.6 on a
    // 120-ppi screen.
    static constexpr double MinimumShrink = 0.7;
    // The dynamic property of the form that holds the scale the stored
    // layout is drawn at, in screen pixels per stored pixel.
    static constexpr char LayoutScale[] = "layoutScale";
    // The property that holds the share of their stored size the fonts are
    // drawn at (1 unless the layout is scaled down).
    static constexpr char TextScale[] = "textScale";
    // The share of the layout's scale the text of a layout scaled down takes.
    static constexpr double TextSpare = 0.94;

    // Scales `form`'s stored layout to its screen and keeps `bottomStrip`
    // docked to the form's bottom edge, full width, as the form is resized.
    // A `topStrip` (the menu bar) lies above the stored layout, full width at
    // its own height: the form is that much taller, and the stored layout
    // keeps its geometry below it.
    TFormGeometry(QWidget* form, QWidget* bottomStrip, QWidget* topStrip = nullptr);

    // Gives the form the stored size, or as much of it as the screen's
    // available area holds, as its size and its minimum, and places the
    // window, frame included, in the centre of that area.
    void CentreOnScreen() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The edges of the form a control keeps its distance to.
    struct TAnchored {
        QWidget* Control;
        QRect Stored;
        Qt::Edges Edges;
    };

    void ScaleFromStoredLayout() const;
    // Before the window is first shown its frame is not known yet: a title
    // bar and thin borders, as window managers draw them.
    [[nodiscard]] QMargins Frame() const;
    void GrowLabelsToTheirText() const;
    void Arrange();
    void ScrollIntoView(QWidget* widget);
    void KeepFrameOnScreen() const;
    // The height the top strip takes, 0 without one.
    [[nodiscard]] int TopHeight() const;
    // The stored size with the top strip above it.
    [[nodiscard]] QSize WholeSize() const;

    QWidget* Form;
    QWidget* BottomStrip;
    QWidget* TopStrip;
    // The form's size and the controls placed by hand, as scaled from the
    // stored layout.
    QSize StoredSize;
    QList<TAnchored> Controls;
    // Shown where the form is smaller than its stored size.
    QScrollBar* HorizontalBar;
    QScrollBar* VerticalBar;
};
