// SPDX-License-Identifier: MIT
#include "FormGeometry.h"

#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace {

// The stored layout is in pixels at this resolution.
constexpr double StoredPixelsPerInch = 120.0;

} // namespace

TFormGeometry::TFormGeometry(QWidget* form, QWidget* bottomStrip)
    : QObject(form), Form(form), BottomStrip(bottomStrip)
{
    ScaleFromStoredLayout();
    Arrange();
    Form->installEventFilter(this);
}

// Positions, sizes and font heights are stored in pixels at 120 pixels per
// inch; on this screen they scale by its resolution. Fonts become points,
// which need no further scaling.
void TFormGeometry::ScaleFromStoredLayout() const
{
    const double factor = Form->screen()->logicalDotsPerInch() / StoredPixelsPerInch;
    const auto scaled = [factor](const QRect& r) {
        return QRect(qRound(r.x() * factor), qRound(r.y() * factor), qRound(r.width() * factor),
                     qRound(r.height() * factor));
    };
    const auto scaleFont = [](QWidget* widget) {
        const QVariant height = widget->property("fontHeight");
        if (!height.isValid())
            return;
        QFont font = widget->font();
        font.setPointSizeF(height.toDouble() * 72.0 / StoredPixelsPerInch);
        widget->setFont(font);
    };
    scaleFont(Form);
    for (QWidget* child : Form->findChildren<QWidget*>()) {
        // The controls of the stored layout have names; the parts Qt builds
        // inside them (a spin edit's line edit, a box's scroll bars) do not,
        // or are called qt_..., and follow their owners.
        const QString name = child->objectName();
        if (name.isEmpty() || name.startsWith(u"qt_"))
            continue;
        scaleFont(child);
        // Controls that a layout places follow it; the rest are placed by hand.
        const QWidget* parent = child->parentWidget();
        if (parent->layout() && parent->layout()->indexOf(child) >= 0)
            continue;
        child->setGeometry(scaled(child->geometry()));
    }
    Form->resize(qRound(Form->width() * factor), qRound(Form->height() * factor));
}

void TFormGeometry::CentreOnScreen() const
{
    Form->setGeometry(
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, Form->size(), Form->screen()->availableGeometry()));
}

void TFormGeometry::Arrange() const
{
    BottomStrip->setGeometry(0, Form->height() - BottomStrip->height(), Form->width(), BottomStrip->height());
}

bool TFormGeometry::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Form && event->type() == QEvent::Resize)
        Arrange();
    return QObject::eventFilter(watched, event);
}
