// SPDX-License-Identifier: MIT
#include "TDetailsWindow.h"

#include "FormGeometry.h"
#include "LatexSnippet.h"
#include "PartitionInvariants.h"
#include "PartitionText.h"
#include "PngBytes.h"
#include "ReadableColours.h"
#include "WindowPlacement.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QGridLayout>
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

// Each diagram's cells are at least this side, so that {100} stays a row of
// cells one can count: a long diagram scrolls rather than thins.
constexpr int SmallestCell = 6;

// A label of rich text `lines` of `width`, as tall as they wrap to.
void ShowLines(QLabel* label, const QString& html, int width)
{
    label->setText(html);
    label->setMinimumHeight(0);
    label->setFixedWidth(width);
    label->setFixedHeight(label->heightForWidth(width));
}

QLabel* TextLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QLabel* DiagramLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

QStringList DetailsWindowLines(const TPartitionFacts& facts, const QLocale& locale)
{
    return DetailsLines(facts, locale) + InvariantLines(facts.Parts);
}

TDiagramPair::TDiagramPair(QWidget* parent, const QString& between)
    : QWidget(parent), LeftCaption(new QLabel(this)), RightCaption(new QLabel(this)),
      Left(DiagramLabel(this, "LeftDiagram")), Right(DiagramLabel(this, "RightDiagram"))
{
    auto* sign = new QLabel(between, this);
    sign->setAlignment(Qt::AlignCenter);
    sign->setFixedWidth(DiagramGap);
    // Both diagrams hang from their captions, in either notation.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(LeftCaption, 0, 0, Qt::AlignLeft | Qt::AlignBottom);
    grid->addWidget(RightCaption, 0, 2, Qt::AlignLeft | Qt::AlignBottom);
    grid->addWidget(Left, 1, 0, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(sign, 1, 1, Qt::AlignCenter);
    grid->addWidget(Right, 1, 2, Qt::AlignLeft | Qt::AlignTop);
}

void TDiagramPair::Show(const QImage& left, const QString& leftCaption, const QString& leftName, const QImage& right,
                        const QString& rightCaption, const QString& rightName)
{
    LeftCaption->setText(leftCaption);
    RightCaption->setText(rightCaption);
    Left->setPixmap(QPixmap::fromImage(left));
    Left->setAccessibleName(leftName);
    Right->setPixmap(QPixmap::fromImage(right));
    Right->setAccessibleName(rightName);
}

TDetailsWindow::TDetailsWindow(TIntPartition& engine, TSaveAndPrint& saver, QWidget* parent, QWidget* keepClear)
    : QDialog(parent), Engine(engine), Saver(saver), KeepClear(keepClear),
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
      Body(new QWidget(this)), ContentArea(new QScrollArea(this)), Buttons(new QDialogButtonBox(this)), Walk(engine)
{
    setObjectName(QStringLiteral("DetailsWindow"));
    setWindowTitle(QStringLiteral("Partition details"));
    setModal(false);
    Place->setObjectName(QStringLiteral("PlaceText"));
    Place->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Body->setObjectName(QStringLiteral("DetailsBody"));
    Head = TextLabel(Body, "DetailsHead");
    Diagrams = new TDiagramPair(Body, QString());
    Diagrams->setObjectName(QStringLiteral("Diagrams"));
    Content = TextLabel(Body, "DetailsText");
    GlaisherCaption = TextLabel(Body, "GlaisherText");
    ShowLines(GlaisherCaption, QStringLiteral("Glaisher's bijection:"), ContentWidth);
    Glaisher = new TDiagramPair(Body, QStringLiteral("\u2192"));
    Glaisher->setObjectName(QStringLiteral("GlaisherDiagrams"));
    auto* body = new QVBoxLayout(Body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSizeConstraint(QLayout::SetFixedSize);
    for (QWidget* part : std::initializer_list<QWidget*>{Head, Diagrams, Content, GlaisherCaption, Glaisher})
        body->addWidget(part, 0, Qt::AlignLeft);
    HooksBox->setObjectName(QStringLiteral("HooksBox"));
    HooksBox->setToolTip(QStringLiteral("Each cell of the diagram holds its hook length"));
    FrenchBox->setObjectName(QStringLiteral("FrenchBox"));
    FrenchBox->setToolTip(QStringLiteral("Rows stacked from the bottom up, the largest part at the bottom"));

    ContentArea->setObjectName(QStringLiteral("DetailsArea"));
    ContentArea->setFrameShape(QFrame::NoFrame);
    ContentArea->setWidget(Body);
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
    Facts = FactsUnderRule(Engine, Walk.Parts(), Walk.Walked().Rule);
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
    const QColor cells = ReadableOn(DiagramBlue, Body->palette().color(QPalette::Window));
    const QSize fit(DiagramSide, DiagramSide);
    const auto drawn = [&](const std::vector<int32_t>& parts, TDiagramLook drawnLook) {
        return DrawnDiagram(parts, drawnLook, fit, cells, Qt::transparent, SmallestCell);
    };
    const auto named = [](const QString& caption, const std::vector<int32_t>& parts) {
        return caption + QStringLiteral("Ferrers diagram of ") + PartitionLine(parts);
    };
    Diagrams->Show(drawn(Facts.Parts, look), QStringLiteral("Partition"), named(QString(), Facts.Parts),
                   drawn(Facts.Conjugate, {false, look.French}), QStringLiteral("Conjugate"),
                   named(QStringLiteral("Conjugate: "), Facts.Conjugate));

    const QStringList plain = DetailsWindowLines(Facts);
    QStringList lines = HtmlLines(plain);
    // Above the diagrams: the partition in bold, in both forms when it is
    // long, and its size, as the tooltip shows them.
    const qsizetype boldLines = lines.at(1).startsWith(QStringLiteral("= ")) ? 2 : 1;
    QStringList head;
    for (qsizetype i = 0; i < boldLines; ++i)
        head << QStringLiteral("<b>") + lines.takeFirst() + QStringLiteral("</b>");
    head << lines.takeFirst();
    // The lines read out as Copy text gives them, without the marks that break
    // long lines.
    ShowLines(Head, head.join(QStringLiteral("<br>")), ContentWidth);
    Head->setAccessibleName(plain.mid(0, head.size()).join(u'\n'));
    ShowLines(Content, lines.join(QStringLiteral("<br>")), ContentWidth);
    Content->setAccessibleName(plain.mid(head.size()).join(u'\n'));

    // Glaisher's bijection, where it moves the partition: odd parts merge in
    // pairs into distinct parts, distinct parts halve into odd ones.
    const bool moves = Facts.AllOdd != Facts.Distinct;
    GlaisherCaption->setVisible(moves);
    Glaisher->setVisible(moves);
    if (moves) {
        const std::vector<int32_t> image =
            Facts.AllOdd ? GlaisherOddToDistinct(Facts.Parts) : GlaisherDistinctToOdd(Facts.Parts);
        const QString from = Facts.AllOdd ? QStringLiteral("Odd parts") : QStringLiteral("Distinct parts");
        const QString to = Facts.AllOdd ? QStringLiteral("Distinct parts") : QStringLiteral("Odd parts");
        Glaisher->Show(drawn(Facts.Parts, {false, look.French}), from, named(from + QStringLiteral(": "), Facts.Parts),
                       drawn(image, {false, look.French}), to, named(to + QStringLiteral(": "), image));
    }
    // The details take their size now, inner rows first, so that they scroll
    // as soon as they are shown.
    for (QWidget* part : std::initializer_list<QWidget*>{Diagrams, Glaisher, Body})
        part->layout()->activate();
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
    QGuiApplication::clipboard()->setText((DetailsWindowLines(Facts) << Place->text()).join(u'\n'));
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
