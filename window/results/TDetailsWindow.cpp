// SPDX-License-Identifier: MIT
#include "TDetailsWindow.h"

#include "FormGeometry.h"
#include "LatexSnippet.h"
#include "PartitionInvariants.h"
#include "ReadableColours.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Wide enough for the partition and its conjugate side by side, and for a
// long partition's lines to wrap as the tooltip wraps them.
constexpr int ContentWidth = 520;
// Each of the two diagrams side by side fits a square of this side.
constexpr int DiagramSide = 248;
constexpr int DiagramGap = 24;
// The window's height where the screen has room; the details scroll in it.
constexpr int PreferredHeight = 680;
// Between the window and what it opens beside.
constexpr int Gap = 8;

QPushButton* AddButton(QDialogButtonBox* buttons, const QString& text, const char* name)
{
    QPushButton* button = buttons->addButton(text, QDialogButtonBox::ActionRole);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// A button of the walk; `text` may mark its letter for Alt with "&".
QPushButton* WalkButton(QWidget* parent, const QString& text, const char* name, const QString& toolTip)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleName(QString(text).remove(u'&'));
    button->setToolTip(toolTip);
    return button;
}

QString ImageHtml(const QImage& image)
{
    return QStringLiteral("<img src=\"data:image/png;base64,%1\">")
        .arg(QString::fromLatin1(PngBytes(image).toBase64()));
}

// Lines as rich text: a long partition may break after any comma, a long
// number every ten digits; grouped numbers do not break.
QStringList HtmlLines(QStringList lines)
{
    for (QString& line : lines) {
        line = line.toHtmlEscaped();
        if (line.contains(u'{'))
            line.replace(u',', QStringLiteral(",\u200B"));
        const qsizetype digits = line.indexOf(QStringLiteral(": ")) + 2;
        const auto isDigit = [](QChar c) { return c.isDigit(); };
        if (digits > 1 && std::all_of(line.cbegin() + digits, line.cend(), isDigit)) {
            for (qsizetype at = line.size() - 10; at > digits; at -= 10)
                line.insert(at, QChar(0x200B));
        }
    }
    return lines;
}

// Two diagrams side by side under their captions, aligned at the top in
// English notation and at the bottom in French.
QString SideBySideHtml(const QImage& left, const QString& leftCaption, const QString& between, const QImage& right,
                       const QString& rightCaption, bool french)
{
    const QString align = french ? QStringLiteral("bottom") : QStringLiteral("top");
    return QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\"><tr><td>%6</td><td></td><td>%7</td></tr>"
                          "<tr><td valign=\"%1\">%2</td><td width=\"%3\" align=\"center\" valign=\"middle\">%4</td>"
                          "<td valign=\"%1\">%5</td></tr></table>")
        .arg(align, ImageHtml(left), QString::number(DiagramGap), between, ImageHtml(right), leftCaption,
             rightCaption);
}

} // namespace

QStringList DetailsWindowLines(const TPartitionFacts& facts, const QLocale& locale)
{
    return DetailsLines(facts, locale) + InvariantLines(facts.Parts);
}

QPoint PlaceBeside(QSize size, const QRect& main, const QRect& results, const QRect& screen)
{
    // Beside something, the window may move along it to stay on the screen.
    const auto besideHorizontally = [&](int left) {
        return QRect(QPoint(left, std::clamp(main.top(), screen.top(), screen.bottom() + 1 - size.height())), size);
    };
    const auto besideVertically = [&](int top) {
        return QRect(QPoint(std::clamp(results.left(), screen.left(), screen.right() + 1 - size.width()), top), size);
    };
    for (const QRect& frame :
         {besideHorizontally(main.right() + 1 + Gap), besideHorizontally(main.left() - Gap - size.width()),
          besideHorizontally(results.right() + 1 + Gap), besideHorizontally(results.left() - Gap - size.width()),
          besideVertically(results.bottom() + 1 + Gap), besideVertically(results.top() - Gap - size.height())}) {
        if (screen.contains(frame))
            return frame.topLeft();
    }
    return TopLeftInside(QRect(QPoint(main.right() + 1 + Gap, main.top()), size), screen);
}

QMargins FrameMargins(const QWidget* window)
{
    return {window->geometry().left() - window->frameGeometry().left(),
            window->geometry().top() - window->frameGeometry().top(),
            window->frameGeometry().right() - window->geometry().right(),
            window->frameGeometry().bottom() - window->geometry().bottom()};
}

TDetailsWindow::TDetailsWindow(TSaveAndPrint& saver, QWidget* parent, QWidget* keepClear)
    : QDialog(parent), Saver(saver), KeepClear(keepClear),
      PreviousBtn(WalkButton(this, QStringLiteral("Previous partition"), "PreviousBtn",
                             QStringLiteral("The partition before this one in its listing (Page Up)"))),
      NextBtn(WalkButton(this, QStringLiteral("Next partition"), "NextBtn",
                         QStringLiteral("The partition after this one in its listing (Page Down)"))),
      ConjugateBtn(WalkButton(this, QStringLiteral("&Conjugate"), "ConjugateBtn",
                              QStringLiteral("The conjugate: the diagram's columns as rows"))),
      RandomBtn(WalkButton(this, QStringLiteral("&Random partition"), "RandomBtn",
                           QStringLiteral("A partition drawn at random from the listing, each as likely"))),
      HooksBox(new QCheckBox(QStringLiteral("Show &hook lengths"), this)),
      FrenchBox(new QCheckBox(QStringLiteral("&French notation"), this)), Place(new QLabel(this)),
      Content(new QLabel(this)), ContentArea(new QScrollArea(this)), Buttons(new QDialogButtonBox(this))
{
    setObjectName(QStringLiteral("DetailsWindow"));
    setWindowTitle(QStringLiteral("Partition details"));
    setModal(false);
    Place->setObjectName(QStringLiteral("PlaceText"));
    Place->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Content->setObjectName(QStringLiteral("DetailsText"));
    Content->setTextFormat(Qt::RichText);
    Content->setWordWrap(true);
    Content->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Content->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    HooksBox->setObjectName(QStringLiteral("HooksBox"));
    HooksBox->setToolTip(QStringLiteral("Each cell of the diagram holds its hook length"));
    FrenchBox->setObjectName(QStringLiteral("FrenchBox"));
    FrenchBox->setToolTip(QStringLiteral("Rows stacked from the bottom up, the largest part at the bottom"));

    ContentArea->setObjectName(QStringLiteral("DetailsArea"));
    ContentArea->setFrameShape(QFrame::NoFrame);
    ContentArea->setWidget(Content);
    const int scrollBar = ContentArea->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    ContentArea->setMinimumSize(ContentWidth + scrollBar + 2, 120);

    connect(PreviousBtn, &QPushButton::clicked, this, &TDetailsWindow::PreviousBtnClick);
    connect(NextBtn, &QPushButton::clicked, this, &TDetailsWindow::NextBtnClick);
    connect(ConjugateBtn, &QPushButton::clicked, this, &TDetailsWindow::ConjugateBtnClick);
    connect(RandomBtn, &QPushButton::clicked, this, &TDetailsWindow::RandomBtnClick);
    ContentArea->setFocusPolicy(Qt::NoFocus);
    for (QScrollBar* bar : {ContentArea->verticalScrollBar(), ContentArea->horizontalScrollBar()})
        connect(bar, &QScrollBar::rangeChanged, this, &TDetailsWindow::ScrollRangeChanged);
    // Page Up and Page Down step, also where the details have the focus.
    ContentArea->installEventFilter(this);
    connect(HooksBox, &QCheckBox::toggled, this, &TDetailsWindow::LookToggled);
    connect(FrenchBox, &QCheckBox::toggled, this, &TDetailsWindow::LookToggled);

    QPushButton* copyText = AddButton(Buttons, QStringLiteral("Copy text"), "CopyTextBtn");
    // Enter on a toggle copies the text, as where the focus starts; on a
    // button it presses that button.
    copyText->setDefault(true);
    connect(copyText, &QPushButton::clicked, this, &TDetailsWindow::CopyTextBtnClick);
    connect(AddButton(Buttons, QStringLiteral("Copy image"), "CopyImageBtn"), &QPushButton::clicked, this,
            &TDetailsWindow::CopyImageBtnClick);
    connect(AddButton(Buttons, QStringLiteral("Save image\u2026"), "SaveImageBtn"), &QPushButton::clicked, this,
            &TDetailsWindow::SaveImageBtnClick);
    connect(AddButton(Buttons, QStringLiteral("Copy as LaTeX"), "CopyLatexBtn"), &QPushButton::clicked, this,
            &TDetailsWindow::CopyLatexBtnClick);
    QPushButton* close = Buttons->addButton(QDialogButtonBox::Close);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* walk = new QHBoxLayout;
    for (QPushButton* button : {PreviousBtn, NextBtn, ConjugateBtn, RandomBtn})
        walk->addWidget(button);
    walk->addStretch();
    auto* look = new QHBoxLayout;
    look->addWidget(HooksBox);
    look->addWidget(FrenchBox);
    look->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(walk);
    layout->addWidget(Place);
    layout->addWidget(ContentArea, 1);
    layout->addLayout(look);
    layout->addWidget(Buttons);

    // Top to bottom, in the order made; the details, where they scroll, come
    // last. The focus starts on Copy text.
    setTabOrder(close, ContentArea);
    copyText->setFocus();
}

void TDetailsWindow::ShowFacts(const TPartitionFacts& facts, const TListing& listing)
{
    Walk.Start(listing, facts.Parts);
    Facts = facts;
    ShowCurrent();
    if (!isVisible()) {
        OpenBesideMainWindow();
        // Each time it opens, the focus starts on Copy text.
        Buttons->findChild<QPushButton*>(QStringLiteral("CopyTextBtn"))->setFocus();
    }
    show();
    KeepOnScreen();
    raise();
    activateWindow();
}

void TDetailsWindow::ShowFacts(const TPartitionFacts& facts)
{
    ShowFacts(facts, TListing{facts.N, TListingMode::All, 0, facts.Rule});
}

void TDetailsWindow::ShowWalked()
{
    Facts = FactsUnderRule(Walk.Parts(), Walk.Walked().Rule);
    ShowCurrent();
}

TDiagramLook TDetailsWindow::Look() const
{
    return {HooksBox->isChecked(), FrenchBox->isChecked()};
}

void TDetailsWindow::ShowCurrent()
{
    PreviousBtn->setEnabled(Walk.HasPrevious());
    NextBtn->setEnabled(Walk.HasNext());
    Place->setText(PlaceText(Walk));

    const TDiagramLook look = Look();
    const QColor cells = ReadableOn(DiagramBlue, Content->palette().color(QPalette::Window));
    const QSize fit(DiagramSide, DiagramSide);
    const QImage diagram = DrawnDiagram(Facts.Parts, look, fit, cells, Qt::transparent);
    const QImage conjugate = DrawnDiagram(Facts.Conjugate, {false, look.French}, fit, cells, Qt::transparent);
    int widest = diagram.width() + DiagramGap + conjugate.width();

    QStringList lines = HtmlLines(DetailsWindowLines(Facts));
    // Above the diagrams: the partition in bold, in both forms when it is
    // long, and its size, as the tooltip shows them.
    const qsizetype boldLines = lines.at(1).startsWith(QStringLiteral("= ")) ? 2 : 1;
    QStringList head;
    for (qsizetype i = 0; i < boldLines; ++i)
        head << QStringLiteral("<b>") + lines.takeFirst() + QStringLiteral("</b>");
    head << lines.takeFirst();
    QString html = QStringLiteral("<p>%1</p>").arg(head.join(QStringLiteral("<br>"))) +
                   SideBySideHtml(diagram, QStringLiteral("Partition"), QString(), conjugate,
                                  QStringLiteral("Conjugate"), look.French) +
                   QStringLiteral("<p>%1</p>").arg(lines.join(QStringLiteral("<br>")));
    // Glaisher's bijection, where it moves the partition: odd parts merge in
    // pairs into distinct parts, distinct parts halve into odd ones.
    if (Facts.AllOdd != Facts.Distinct) {
        const std::vector<int32_t> image =
            Facts.AllOdd ? GlaisherOddToDistinct(Facts.Parts) : GlaisherDistinctToOdd(Facts.Parts);
        const QImage from = DrawnDiagram(Facts.Parts, {false, look.French}, fit, cells, Qt::transparent);
        const QImage to = DrawnDiagram(image, {false, look.French}, fit, cells, Qt::transparent);
        html += QStringLiteral("<p>Glaisher's bijection:</p>") +
                SideBySideHtml(from, Facts.AllOdd ? QStringLiteral("Odd parts") : QStringLiteral("Distinct parts"),
                               QStringLiteral("\u2192"), to,
                               Facts.AllOdd ? QStringLiteral("Distinct parts") : QStringLiteral("Odd parts"),
                               look.French);
        widest = std::max(widest, from.width() + DiagramGap + to.width());
    }
    Content->setText(html);
    // Read out as the lines Copy text gives, without the marks that break long
    // lines or stand for the pictures.
    Content->setAccessibleName(DetailsWindowLines(Facts).join(u'\n'));
    // A wrapped rich text label asks for too little height by itself; its
    // height for a width never falls below its minimum, so that goes first.
    // Diagrams wider than the window (hook lengths need room) widen it.
    const int width = std::max(ContentWidth, widest + 2 * Content->margin() + 8);
    Content->setMinimumHeight(0);
    Content->setFixedWidth(width);
    Content->setFixedHeight(Content->heightForWidth(width));
}

// The details are a stop of the Tab key where they scroll.
void TDetailsWindow::ScrollRangeChanged()
{
    const bool scrolls =
        ContentArea->verticalScrollBar()->maximum() > 0 || ContentArea->horizontalScrollBar()->maximum() > 0;
    ContentArea->setFocusPolicy(scrolls ? Qt::StrongFocus : Qt::NoFocus);
}

// The first time it opens, the window takes its height from the screen, and
// keeps that size from then on; each time it opens it stands beside the main
// window, off the results box.
void TDetailsWindow::OpenBesideMainWindow()
{
    const QWidget* main = parentWidget() ? parentWidget()->window() : this;
    // The window's frame, as the desktop draws it around the main window.
    const QMargins frame = FrameMargins(main);
    const QRect screen = main->screen()->availableGeometry();
    if (!Sized) {
        layout()->activate();
        const int height = std::min(PreferredHeight, screen.height() - frame.top() - frame.bottom());
        resize(minimumSizeHint().width(), std::max(height, minimumSizeHint().height()));
        Sized = true;
    }
    const QRect results = KeepClear ? QRect(KeepClear->mapToGlobal(QPoint(0, 0)), KeepClear->size()) : QRect();
    move(PlaceBeside(size().grownBy(frame), main->frameGeometry(), results, screen));
}

// A window moved partly off the screen comes back onto it when it shows
// another partition.
void TDetailsWindow::KeepOnScreen()
{
    const QRect frame = frameGeometry();
    const QPoint topLeft = TopLeftInside(frame, screen()->availableGeometry());
    if (topLeft != frame.topLeft())
        move(pos() + topLeft - frame.topLeft());
}

// Page Up and Page Down step through the listing; the other keys do what
// they do in any dialog.
bool TDetailsWindow::StepByKey(const QKeyEvent* key)
{
    if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier)
        return false;
    if (key->key() == Qt::Key_PageUp)
        PreviousBtnClick();
    else if (key->key() == Qt::Key_PageDown)
        NextBtnClick();
    else
        return false;
    return true;
}

void TDetailsWindow::keyPressEvent(QKeyEvent* event)
{
    if (!StepByKey(event))
        QDialog::keyPressEvent(event);
}

bool TDetailsWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ContentArea && event->type() == QEvent::KeyPress && StepByKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void TDetailsWindow::PreviousBtnClick()
{
    if (!Walk.HasPrevious())
        return;
    Walk.Previous();
    ShowWalked();
}

void TDetailsWindow::NextBtnClick()
{
    if (!Walk.HasNext())
        return;
    Walk.Next();
    ShowWalked();
}

void TDetailsWindow::ConjugateBtnClick()
{
    Walk.Conjugate();
    ShowWalked();
}

void TDetailsWindow::RandomBtnClick()
{
    Walk.Random(Random);
    ShowWalked();
}

void TDetailsWindow::LookToggled()
{
    ShowCurrent();
}

QImage TDetailsWindow::Diagram() const
{
    return DrawnDiagram(Facts.Parts, Look(), QSize(320, 320), DiagramBlue, Qt::white);
}

void TDetailsWindow::CopyTextBtnClick()
{
    QGuiApplication::clipboard()->setText(DetailsWindowLines(Facts).join(u'\n'));
}

void TDetailsWindow::CopyImageBtnClick()
{
    QGuiApplication::clipboard()->setImage(Diagram());
}

void TDetailsWindow::CopyLatexBtnClick()
{
    QGuiApplication::clipboard()->setText(LatexSnippet(Facts.Parts, HooksBox->isChecked()));
}

void TDetailsWindow::SaveImageBtnClick()
{
    const QByteArray png = PngBytes(Diagram());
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
