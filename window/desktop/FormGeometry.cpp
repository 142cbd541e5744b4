// SPDX-License-Identifier: MIT
#include "FormGeometry.h"

#include "StoredControl.h"
#include "StoredFonts.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// The edges a control keeps its distance to, from its "anchors" property:
// names among left, top, right and bottom; left and top when it has none.
Qt::Edges AnchorsOf(const QWidget* control)
{
    const QVariant stored = control->property("anchors");
    if (!stored.isValid())
        return Qt::LeftEdge | Qt::TopEdge;
    Qt::Edges edges;
    for (const QString& name : stored.toString().split(u',', Qt::SkipEmptyParts)) {
        const QString edge = name.trimmed();
        if (edge == u"left")
            edges |= Qt::LeftEdge;
        else if (edge == u"top")
            edges |= Qt::TopEdge;
        else if (edge == u"right")
            edges |= Qt::RightEdge;
        else if (edge == u"bottom")
            edges |= Qt::BottomEdge;
    }
    return edges;
}

// One axis of an anchored control: held to the near edge, the far edge or
// both, it moves or stretches by `growth`, the form's size beyond the stored.
void Anchor(int& start, int& length, bool nearEdge, bool farEdge, int growth)
{
    if (farEdge && nearEdge)
        length += growth;
    else if (farEdge)
        start += growth;
}

} // namespace

QPoint TopLeftInside(const QRect& frame, const QRect& area)
{
    return {std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width())),
            std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()))};
}

TFormGeometry::TFormGeometry(QWidget* form, QWidget* bottomStrip, QWidget* topStrip)
    : QObject(form), Form(form), BottomStrip(bottomStrip), TopStrip(topStrip), HorizontalBar(new QScrollBar(Qt::Horizontal, form)),
      VerticalBar(new QScrollBar(Qt::Vertical, form))
{
    ScaleFromStoredLayout();
    GrowLabelsToTheirText();
    StoredSize = Form->size();
    for (QWidget* control : Form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (IsStoredControl(control) && control != BottomStrip && control != TopStrip)
            Controls.append({control, control->geometry(), AnchorsOf(control)});
    }
    for (QScrollBar* bar : {HorizontalBar, VerticalBar}) {
        bar->setObjectName(bar == HorizontalBar ? QStringLiteral("qt_form_hbar") : QStringLiteral("qt_form_vbar"));
        // The bars leave the stored tab order alone.
        bar->setFocusPolicy(Qt::NoFocus);
        bar->hide();
        connect(bar, &QScrollBar::valueChanged, this, &TFormGeometry::Arrange);
    }
    Arrange();
    Form->installEventFilter(this);
    // A control that takes the focus from another of the form is scrolled
    // into view; the focus the window gives back as it is activated, at first
    // to the stored focus, leaves the form where it is, at first at the top.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* before, QWidget* now) {
        if (before && Form->isAncestorOf(before) && now && Form->isAncestorOf(now) &&
            !(TopStrip && (now == TopStrip || TopStrip->isAncestorOf(now))))
            ScrollIntoView(now);
    });
}

// Positions, sizes and font heights are stored in pixels at 120 pixels per
// inch; on this screen they scale by its resolution, and by less where the
// whole layout would not fit the screen's available area. Fonts become points,
// which need no scaling for the screen (and have mostly been given their
// heights as the layout was built, see TStoredFonts), only the layout's
// shrinking.
void TFormGeometry::ScaleFromStoredLayout() const
{
    const double screenFactor = Form->screen()->logicalDotsPerInch() / StoredPixelsPerInch;
    // The whole stored layout within the available area, its frame and the
    // top strip around it; a pixel to spare for the rounding of each size.
    const QSize room = Form->screen()->availableGeometry().size().shrunkBy(Frame()) - QSize(1, 1 + TopHeight());
    const double fits = std::min(double(room.width()) / Form->width(), double(room.height()) / Form->height());
    const double shrink = std::clamp(fits / screenFactor, MinimumShrink, 1.0);
    const double factor = screenFactor * shrink;
    Form->setProperty(LayoutScale, factor);
    // Text drawn smaller keeps less of its width: its glyphs are hinted and
    // rounded to whole pixels, so it shrinks a little more than the controls
    // around it to keep within them.
    const double textShrink = shrink < 1.0 ? shrink * TextSpare : 1.0;
    Form->setProperty(TextScale, textShrink);
    const auto scaled = [factor](const QRect& r) {
        return QRect(qRound(r.x() * factor), qRound(r.y() * factor), qRound(r.width() * factor),
                     qRound(r.height() * factor));
    };
    ScaleFont(Form, textShrink);
    for (QWidget* child : Form->findChildren<QWidget*>()) {
        if (!IsStoredControl(child) || (TopStrip && (child == TopStrip || TopStrip->isAncestorOf(child))))
            continue;
        ScaleFont(child, textShrink);
        // Controls that a layout places follow it; the rest are placed by hand.
        const QWidget* parent = child->parentWidget();
        if (parent->layout() && parent->layout()->indexOf(child) >= 0)
            continue;
        child->setGeometry(scaled(child->geometry()));
    }
    Form->resize(qRound(Form->width() * factor), qRound(Form->height() * factor));
    // The style's margins and spacing inside a control (the items of the
    // radio group) shrink with the layout that holds them.
    if (shrink < 1.0) {
        for (QLayout* layout : Form->findChildren<QLayout*>()) {
            const QMargins margins = layout->contentsMargins();
            layout->setContentsMargins(qRound(margins.left() * shrink), qRound(margins.top() * shrink),
                                       qRound(margins.right() * shrink), qRound(margins.bottom() * shrink));
            layout->setSpacing(qRound(std::max(layout->spacing(), 0) * shrink));
        }
    }
}

// A label the stored layout does not mark fixed-size grows, from its stored
// top-left corner, to show its whole text in this screen's fonts.
void TFormGeometry::GrowLabelsToTheirText() const
{
    for (QLabel* label : Form->findChildren<QLabel*>()) {
        if (!IsStoredControl(label) || label == BottomStrip || label->property("fixedSize").toBool())
            continue;
        label->resize(label->size().expandedTo(label->sizeHint()));
    }
}

void TFormGeometry::CentreOnScreen() const
{
    const QRect area = Form->screen()->availableGeometry();
    const QMargins frame = Frame();
    const QSize room = area.size().shrunkBy(frame);
    const QSize whole = WholeSize();
    QSize fits = whole.boundedTo(room);
    Form->setMinimumSize(fits);
    // Where one direction scrolls, its scroll bar is given room in the other
    // when the screen has it, so that it does not scroll as well.
    const int bar = Form->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (fits.height() < whole.height())
        fits.setWidth(std::min(whole.width() + bar, room.width()));
    if (fits.width() < whole.width())
        fits.setHeight(std::min(whole.height() + bar, room.height()));
    const QRect placed = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, fits.grownBy(frame), area);
    Form->setGeometry(QRect(placed.topLeft() + QPoint(frame.left(), frame.top()), fits));
}

// The controls placed as their anchors hold them for the form's size, on a
// surface at least the stored size; where the form is smaller, scroll bars
// move that surface under it.
void TFormGeometry::Arrange()
{
    const int top = TopHeight();
    const QSize form = Form->size() - QSize(0, top);
    const int barWidth = Form->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    bool vertical = form.height() < StoredSize.height();
    bool horizontal = form.width() - (vertical ? barWidth : 0) < StoredSize.width();
    vertical = form.height() - (horizontal ? barWidth : 0) < StoredSize.height();
    const QSize view(form.width() - (vertical ? barWidth : 0), form.height() - (horizontal ? barWidth : 0));
    const QSize surface = view.expandedTo(StoredSize);

    HorizontalBar->setVisible(horizontal);
    HorizontalBar->setGeometry(0, top + view.height(), view.width(), barWidth);
    HorizontalBar->setRange(0, surface.width() - view.width());
    HorizontalBar->setPageStep(view.width());
    VerticalBar->setVisible(vertical);
    VerticalBar->setGeometry(view.width(), top, barWidth, view.height());
    VerticalBar->setRange(0, surface.height() - view.height());
    VerticalBar->setPageStep(view.height());
    // The stored layout lies below the top strip, which does not scroll.
    const QPoint scrolled = QPoint(HorizontalBar->value(), VerticalBar->value()) - QPoint(0, top);

    const QSize growth = surface - StoredSize;
    for (const TAnchored& anchored : std::as_const(Controls)) {
        int x = anchored.Stored.x();
        int y = anchored.Stored.y();
        int width = anchored.Stored.width();
        int height = anchored.Stored.height();
        Anchor(x, width, anchored.Edges & Qt::LeftEdge, anchored.Edges & Qt::RightEdge, growth.width());
        Anchor(y, height, anchored.Edges & Qt::TopEdge, anchored.Edges & Qt::BottomEdge, growth.height());
        anchored.Control->setGeometry(QRect(x, y, width, height).translated(-scrolled));
    }
    const int strip = BottomStrip->height();
    BottomStrip->setGeometry(QRect(0, surface.height() - strip, surface.width(), strip).translated(-scrolled));
    if (TopStrip) {
        TopStrip->setGeometry(0, 0, Form->width(), top);
        TopStrip->raise();
    }
    HorizontalBar->raise();
    VerticalBar->raise();
}

QMargins TFormGeometry::Frame() const
{
    if (const QWindow* window = Form->windowHandle(); window && window->isVisible())
        return window->frameMargins();
    if (!Form->isWindow())
        return {};
    const int border = Form->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    return {border, Form->style()->pixelMetric(QStyle::PM_TitleBarHeight) + border, border, border};
}

int TFormGeometry::TopHeight() const
{
    return TopStrip ? TopStrip->sizeHint().height() : 0;
}

QSize TFormGeometry::WholeSize() const
{
    return StoredSize + QSize(0, TopHeight());
}

// QScrollArea::ensureWidgetVisible does this for the widgets of a scroll
// area; the stored controls are children of the form itself, which scrolls
// them with bars of its own, so the same rule is kept here: a control that
// takes the focus is brought into view, its top-left corner first.
void TFormGeometry::ScrollIntoView(QWidget* widget)
{
    if (!HorizontalBar->isVisible() && !VerticalBar->isVisible())
        return;
    const int top = TopHeight();
    const QRect shown(widget->mapTo(Form, QPoint(0, -top)), widget->size());
    const QSize view(VerticalBar->isVisible() ? VerticalBar->x() : Form->width(),
                     (HorizontalBar->isVisible() ? HorizontalBar->y() : Form->height()) - top);
    const auto follow = [](QScrollBar* bar, int start, int end, int viewEnd) {
        if (end > viewEnd)
            bar->setValue(bar->value() + std::min(end - viewEnd, start));
        else if (start < 0)
            bar->setValue(bar->value() + start);
    };
    follow(HorizontalBar, shown.left(), shown.right() + 1, view.width());
    follow(VerticalBar, shown.top(), shown.bottom() + 1, view.height());
}

// The window manager may draw a frame other than the one guessed, or place
// it in its own way; once the window is shown, a frame that reaches past the
// available area is made to fit and moved back inside.
void TFormGeometry::KeepFrameOnScreen() const
{
    const QRect area = Form->screen()->availableGeometry();
    if (area.contains(Form->frameGeometry()))
        return;
    const QRect client = Form->geometry();
    const QRect frame = Form->frameGeometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                           frame.bottom() - client.bottom());
    const QSize fits = Form->size().boundedTo(area.size().shrunkBy(margins));
    Form->setMinimumSize(Form->minimumSize().boundedTo(fits));
    const QSize outer = fits.grownBy(margins);
    const QPoint topLeft = TopLeftInside(QRect(frame.topLeft(), outer), area);
    Form->setGeometry(QRect(topLeft + QPoint(margins.left(), margins.top()), fits));
}

bool TFormGeometry::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Form) {
        switch (event->type()) {
        case QEvent::Resize:
            Arrange();
            break;
        case QEvent::Show:
            QTimer::singleShot(0, this, &TFormGeometry::KeepFrameOnScreen);
            break;
        case QEvent::Wheel:
            // The wheel over the form's own surface scrolls it.
            if (VerticalBar->isVisible()) {
                QCoreApplication::sendEvent(VerticalBar, event);
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
