// SPDX-License-Identifier: MIT
#include "TDetailsWindow.h"

#include "PartitionDetails.h"

#include <QBuffer>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Wide enough for a long partition's lines to wrap as the tooltip wraps them.
constexpr int ContentWidth = 360;

// The action role keeps the dialog open after a click. In a dialog, push buttons are auto-default
// unless told otherwise, and Enter could then press one of them.
QPushButton* AddButton(QDialogButtonBox* buttons, const QString& text, const char* name)
{
    QPushButton* button = buttons->addButton(text, QDialogButtonBox::ActionRole);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace

TDetailsWindow::TDetailsWindow(TFileSaver& saver, QWidget* parent)
    : QDialog(parent), Saver(saver), Content(new QLabel(this))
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

    auto* buttons = new QDialogButtonBox(this);
    connect(AddButton(buttons, QStringLiteral("Copy text"), "CopyTextBtn"), &QPushButton::clicked, this,
            &TDetailsWindow::CopyTextBtnClick);
    connect(AddButton(buttons, QStringLiteral("Copy image"), "CopyImageBtn"), &QPushButton::clicked, this,
            &TDetailsWindow::CopyImageBtnClick);
    connect(AddButton(buttons, QStringLiteral("Save image\u2026"), "SaveImageBtn"), &QPushButton::clicked, this,
            &TDetailsWindow::SaveImageBtnClick);
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setAutoDefault(false);
    // Close has the reject role, so the box reports it as rejected. Rejecting only hides the
    // dialog, and a later ShowFacts can show it again.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Content);
    layout->addStretch();
    layout->addWidget(buttons);
    // The dialog keeps to its size hint: it grows or shrinks as ShowFacts changes the height of
    // Content, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Keeps the facts for the three buttons, which work from them and not from the label, then fits
// the label to the new text and brings the window forward. Calling it while the window is open
// replaces the partition shown.
void TDetailsWindow::ShowFacts(const TPartitionFacts& facts)
{
    Facts = facts;
    Content->setText(DetailsHtml(Facts, QLocale(), Content->palette().color(QPalette::Window)));
    // A wrapped rich text label asks for too little height by itself; its
    // height for a width never falls below its minimum, so that goes first.
    Content->setMinimumHeight(0);
    Content->setFixedHeight(Content->heightForWidth(ContentWidth));
    // For a window already open but behind others show() changes nothing, so it is also raised and
    // activated.
    show();
    raise();
    activateWindow();
}

void TDetailsWindow::CopyTextBtnClick()
{
    QGuiApplication::clipboard()->setText(DetailsLines(Facts).join(u'\n'));
}

void TDetailsWindow::CopyImageBtnClick()
{
    // Drawn anew from the stored parts, since the label holds the diagram only within its rich
    // text.
    QGuiApplication::clipboard()->setImage(FerrersDiagram(Facts.Parts));
}

void TDetailsWindow::SaveImageBtnClick()
{
    // The PNG is encoded in memory, so the saver is handed finished bytes and needs to know
    // nothing of images.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    FerrersDiagram(Facts.Parts).save(&buffer, "PNG");
    // partition-8-3-1.png, or by its rank where the parts make too long a name.
    QStringList parts;
    for (const int32_t part : Facts.Parts)
        parts << QString::number(part);
    // "partition-" takes 10 of the 60 characters. 25 parts of one digit need 25 + 24 hyphens, 59
    // in all, and keep the long name; 26 such parts make 61 and are named by N and rank. The
    // extension is added after this test and does not count.
    QString name = QStringLiteral("partition-") + parts.join(u'-');
    if (name.size() > 60)
        name = QStringLiteral("partition-of-%1-rank-%2").arg(Facts.N).arg(Facts.Rank);
    Saver.Save(this, QStringLiteral("Save image"), name + QStringLiteral(".png"),
               QStringLiteral("PNG images (*.png)"), png);
}
