// SPDX-License-Identifier: MIT
#include "TDetailsWindow.h"

#include "FormGeometry.h"
#include "PartitionDetails.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Wide enough for a long partition's lines to wrap as the tooltip wraps them.
constexpr int ContentWidth = 360;

QPushButton* AddButton(QDialogButtonBox* buttons, const QString& text, const char* name)
{
    QPushButton* button = buttons->addButton(text, QDialogButtonBox::ActionRole);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

TDetailsWindow::TDetailsWindow(TSaveAndPrint& saver, QWidget* parent)
    : QDialog(parent), Saver(saver), Content(new QLabel(this)), ContentArea(new QScrollArea(this)),
      Buttons(new QDialogButtonBox(this))
{
    setObjectName(QStringLiteral("DetailsWindow"));
    setWindowTitle(QStringLiteral("Partition details"));
    setModal(false);
    Content->setObjectName(QStringLiteral("DetailsText"));
    Content->setTextFormat(Qt::RichText);
    Content->setWordWrap(true);
    Content->setFixedWidth(ContentWidth);
    Content->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Content->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    ContentArea->setFrameShape(QFrame::NoFrame);
    ContentArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ContentArea->setWidget(Content);

    connect(AddButton(Buttons, QStringLiteral("Copy text"), "CopyTextBtn"), &QPushButton::clicked, this,
            &TDetailsWindow::CopyTextBtnClick);
    connect(AddButton(Buttons, QStringLiteral("Copy image"), "CopyImageBtn"), &QPushButton::clicked, this,
            &TDetailsWindow::CopyImageBtnClick);
    connect(AddButton(Buttons, QStringLiteral("Save image\u2026"), "SaveImageBtn"), &QPushButton::clicked, this,
            &TDetailsWindow::SaveImageBtnClick);
    QPushButton* close = Buttons->addButton(QDialogButtonBox::Close);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The focus starts on Copy text; the details, where they scroll, come last.
    setTabOrder(close, ContentArea);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ContentArea);
    layout->addStretch();
    layout->addWidget(Buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TDetailsWindow::ShowFacts(const TPartitionFacts& facts)
{
    Facts = facts;
    Content->setText(DetailsHtml(Facts, QLocale(), Content->palette().color(QPalette::Window)));
    // Read out as the lines Copy text gives, without the marks that break long
    // lines or stand for the picture.
    Content->setAccessibleName(DetailsLines(Facts).join(u'\n'));
    // A wrapped rich text label asks for too little height by itself; its
    // height for a width never falls below its minimum, so that goes first.
    Content->setMinimumHeight(0);
    Content->setFixedHeight(Content->heightForWidth(ContentWidth));
    FitToScreen();
    layout()->activate();
    show();
    KeepOnScreen();
    raise();
    activateWindow();
}

// The details of a long partition can be taller than a small screen: they
// then scroll, so that the window, its frame and its buttons stay on it.
void TDetailsWindow::FitToScreen()
{
    const QWidget* main = parentWidget() ? parentWidget()->window() : this;
    // The window's frame, as the desktop draws it around the main window.
    const int frame = main->frameGeometry().height() - main->geometry().height();
    const int available = main->screen()->availableGeometry().height() - frame;
    const int margins = layout()->contentsMargins().top() + layout()->contentsMargins().bottom();
    const int room = std::max(0, available - margins - layout()->spacing() - Buttons->sizeHint().height());
    const bool scrolls = Content->height() > room;
    const int scrollBar = scrolls ? ContentArea->verticalScrollBar()->sizeHint().width() : 0;
    ContentArea->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    ContentArea->setFocusPolicy(scrolls ? Qt::StrongFocus : Qt::NoFocus);
    ContentArea->setFixedSize(ContentWidth + scrollBar, std::min(Content->height(), room));
}

// A window already open grows down as a longer partition is shown in it.
void TDetailsWindow::KeepOnScreen()
{
    const QRect frame = frameGeometry();
    const QPoint topLeft = TopLeftInside(frame, screen()->availableGeometry());
    if (topLeft != frame.topLeft())
        move(pos() + topLeft - frame.topLeft());
}

void TDetailsWindow::CopyTextBtnClick()
{
    QGuiApplication::clipboard()->setText(DetailsLines(Facts).join(u'\n'));
}

void TDetailsWindow::CopyImageBtnClick()
{
    QGuiApplication::clipboard()->setImage(FerrersDiagram(Facts.Parts));
}

void TDetailsWindow::SaveImageBtnClick()
{
    const QByteArray png = PngBytes(FerrersDiagram(Facts.Parts));
    // partition-8-3-1.png, or by its rank where the parts make too long a name.
    QStringList parts;
    for (const int32_t part : Facts.Parts)
        parts << QString::number(part);
    QString name = QStringLiteral("partition-") + parts.join(u'-');
    if (name.size() > 60)
        name = QStringLiteral("partition-of-%1-rank-%2").arg(Facts.N).arg(Facts.Rank);
    Saver.Save(this, QStringLiteral("Save image"), name + QStringLiteral(".png"),
               QStringLiteral("PNG images (*.png)"), png);
}
