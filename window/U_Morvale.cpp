// SPDX-License-Identifier: MIT
#include "U_Morvale.h"

#include "Echo.h"
#include "FormGeometry.h"
#include "HomePage.h"
#include "IntegerText.h"
#include "NumberFormat.h"
#include "PartitionText.h"
#include "ReadableColours.h"
#include "ReadableIndicators.h"
#include "ResultsPopups.h"
#include "RuleOfControls.h"
#include "ListingWords.h"
#include "StoredFonts.h"
#include "ChartEntry.h"
#include "TDetailsWindow.h"
#include "TExporter.h"
#include "TypedPartition.h"
#include "WindowShortcutsFirst.h"
#include "UIntegerpartition.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QTextCursor>

#include <algorithm>
#include <numeric>

namespace {

const QString Dashes = QStringLiteral("-------------------------------------");

// The first line of a count: "There are                  77 total partitions
// of 12" for all partitions under no rule; otherwise the rule after N and the
// mode after it, "There are 15 partitions of 12 into distinct parts", "There
// are 5 partitions of 12 into odd parts with 4 elements".
QString CountHeader(const TListing& listing, int64_t total)
{
    if (listing.Mode == TListingMode::All && listing.Rule.IsDefault())
        return FormatTemplate(u"There are %19.0n total partitions of %d", {total, listing.N});
    QString header = FormatTemplate(u"There are %.0n partitions of %d", {total, listing.N}) + QString::fromStdString(RuleWords(listing.Rule));
    switch (listing.Mode) {
    case TListingMode::All:
        break;
    case TListingMode::WithKParts:
        header += FormatTemplate(u" with %d elements", {listing.K});
        break;
    case TListingMode::WithMaxPartK:
        header += FormatTemplate(u" with maximum value %d", {listing.K});
        break;
    }
    return header;
}

} // namespace

TForm1::TForm1(TMessageBoxes boxes, TFileDialogs dialogs, QWidget* parent)
    : QWidget(parent), Boxes(std::move(boxes)), Saver(std::move(dialogs), Boxes)
{
    // For this window and every window and dialog it opens.
    UseReadableIndicators();
    {
        const TStoredFonts storedFonts(this);
        setupUi(this);
    }
    // The stored title leaves the version to the build: "Morvale  V2.0".
    setWindowTitle(windowTitle().arg(QStringLiteral(MORVALE_TITLE_VERSION)));
    // The results are saved and printed from anywhere in the window.
    // The menu's mnemonics leave those of the box's standard entries free.
    SaveAct = new QAction(QStringLiteral("&Save results as\u2026"), this);
    SaveAct->setShortcut(QKeySequence::Save);
    PrintAct = new QAction(QStringLiteral("Pr&int\u2026"), this);
    PrintAct->setShortcut(QKeySequence::Print);
    // Every partition the controls ask for, without the display limit.
    ExportAct = new QAction(QStringLiteral("&Export all partitions\u2026"), this);
    ExportAct->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    Exporter = new TExporter(IntPartition, Saver, Boxes, this);
    BuildMenuBar();
    auto* geometry = new TFormGeometry(this, StaticText1, MenuBar);
    new TStoredColours(this);
    // A credit that names its page; the address is what a click opens.
    StaticText1->setText(QStringLiteral("Morvale \u2014 explore the partitions of an integer  \u00b7  ") +
                         HomePageName());
    StaticText1->setToolTip(HomePage().toDisplayString());
    geometry->CentreOnScreen();
    GenBtn->setFocus();

    connect(GenBtn, &QPushButton::clicked, this, &TForm1::GenBtnClick);
    connect(RankBtn, &QPushButton::clicked, this, &TForm1::RankBtnClick);
    connect(RankEdt, &QLineEdit::returnPressed, this, &TForm1::RankBtnClick);
    connect(NSpin, &TSpinEdit::Exit, this, &TForm1::NSpinExit);
    connect(StaticText1, &TStaticText::Clicked, this, &TForm1::StaticText1Click);
    connect(PartsCBox, &QComboBox::currentIndexChanged, this, &TForm1::PartsCBoxChange);
    connect(DistinctChk, &QCheckBox::toggled, this, &TForm1::DistinctChkChange);

    // Hovering a partition line shows its details; its context menu or a
    // double-click shows them in a window of their own.
    Popups = new TResultsPopups(IntPartition, Results, [this](const TPartitionFacts& facts) { ShowDetails(facts); });
    // The details of a line give its rank under the rule of the listing shown.
    connect(this, &TForm1::ResultsShown, Popups, [this](const TListing& listing) { Popups->SetRule(listing.Rule); });
    for (QAction* action : {SaveAct, ExportAct, PrintAct}) {
        Popups->AddMenuEntry(action->text(), TResultsPopups::TNeeds::Nothing,
                             [action](const TResultsLine&) { action->trigger(); }, action->shortcut());
    }
    connect(SaveAct, &QAction::triggered, this, &TForm1::SaveActTriggered);
    connect(PrintAct, &QAction::triggered, this, &TForm1::PrintActTriggered);
    connect(ExportAct, &QAction::triggered, this, &TForm1::ExportActTriggered);
    // F1 opens the help page, as the credit strip does; Ctrl+Q closes the
    // window, from the details window too, as a program's Quit does.
    connect(HelpAct, &QAction::triggered, this, &TForm1::StaticText1Click);
    connect(QuitAct, &QAction::triggered, this, &QWidget::close);
    connect(DetailsAct, &QAction::triggered, this, &TForm1::DetailsActTriggered);
    connect(AboutAct, &QAction::triggered, this, &TForm1::AboutActTriggered);

    // The chart of counts, which follows each new listing while open.
    ChartAct = new QAction(QStringLiteral("C&hart of counts"), this);
    Popups->AddMenuEntry(ChartAct->text(), TResultsPopups::TNeeds::Nothing,
                         [this](const TResultsLine&) { ChartAct->trigger(); });
    connect(ChartAct, &QAction::triggered, this, &TForm1::ChartActTriggered);
    AddViewAction(ChartAct);
    connect(this, &TForm1::ResultsShown, this, [this](const TListing& listing) {
        if (Chart)
            Chart->FollowListing(listing);
    });
    // Last, once every control and action is there.
    new TWindowShortcutsFirst(this);
}

// Every command of the window in a menu bar above the stored layout. Each
// entry is the action its shortcut runs, added to the window as well, so the
// shortcut works wherever the focus is in it.
void TForm1::BuildMenuBar()
{
    MenuBar = new QMenuBar(this);
    // Named as the form's own parts are, apart from the stored controls.
    MenuBar->setObjectName(QStringLiteral("qt_form_menubar"));
    MenuBar->setAccessibleName(QStringLiteral("Menu bar"));
    QuitAct = new QAction(QStringLiteral("&Quit"), this);
    QuitAct->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    QuitAct->setShortcutContext(Qt::ApplicationShortcut);
    DetailsAct = new QAction(QStringLiteral("Partition &details"), this);
    HelpAct = new QAction(QStringLiteral("Morvale &help"), this);
    HelpAct->setShortcut(QKeySequence(Qt::Key_F1));
    AboutAct = new QAction(QStringLiteral("&About Morvale"), this);

    QMenu* file = MenuBar->addMenu(QStringLiteral("&File"));
    file->addActions({SaveAct, ExportAct, PrintAct});
    file->addSeparator();
    file->addAction(QuitAct);
    ViewMenu = MenuBar->addMenu(QStringLiteral("&View"));
    ViewMenu->addAction(DetailsAct);
    // The details are those of the line under the caret, if it is a
    // partition line.
    connect(ViewMenu, &QMenu::aboutToShow, this,
            [this] { DetailsAct->setEnabled(Popups->FactsUnderCaret().has_value()); });
    QMenu* help = MenuBar->addMenu(QStringLiteral("&Help"));
    help->addActions({HelpAct, AboutAct});
    for (QMenu* menu : {file, ViewMenu, help})
        menu->setAccessibleName(menu->title().remove(u'&'));
    addActions({SaveAct, ExportAct, PrintAct, QuitAct, DetailsAct, HelpAct, AboutAct});
}

void TForm1::AddViewAction(QAction* action)
{
    ViewMenu->addAction(action);
    addAction(action);
}

void TForm1::DetailsActTriggered()
{
    if (const std::optional<TPartitionFacts> facts = Popups->FactsUnderCaret())
        ShowDetails(*facts);
}

void TForm1::AboutActTriggered()
{
    Boxes.ShowMessage(this, QStringLiteral("Morvale %1\n\nCounts, lists and ranks the partitions of an integer N "
                                           "from 1 to 375.\n\nFree software under the MIT licence.")
                                .arg(QStringLiteral(MORVALE_VERSION)));
}

// partitions-of-12, after the N of the results shown.
QString TForm1::ResultsName() const
{
    return QStringLiteral("partitions-of-%1").arg(ResultsN > 0 ? ResultsN : NSpin->Value());
}

void TForm1::SaveActTriggered()
{
    Saver.Save(this, QStringLiteral("Save results as"), ResultsName() + QStringLiteral(".txt"),
               QStringLiteral("Text files (*.txt);;All files (*)"), TextFileBytes(*Results->document()));
}

// partitions-of-12.txt, partitions-of-12-with-5-parts.txt or
// partitions-of-12-with-largest-part-5.txt, after the controls as they stand;
// under a rule, partitions-of-12-into-distinct-parts.txt and the like.
QString TForm1::ExportName() const
{
    return QString::fromStdString(ListingFileStem(ListingOfControls())) + QStringLiteral(".txt");
}

void TForm1::ExportActTriggered()
{
    // Rule controls that name no rule are told in the error box, and no
    // export starts.
    RunGuarded(this, Boxes, [this] { Exporter->Start(ListingOfControls(), ExportName()); });
}

void TForm1::PrintActTriggered()
{
    Saver.Print(this, *Results, ResultsName());
}

void TForm1::ShowDetails(const TPartitionFacts& facts)
{
    if (!Details)
        Details = new TDetailsWindow(IntPartition, Saver, this, Results);
    Details->ShowFacts(facts, ResultsListing());
}

void TForm1::ChartActTriggered()
{
    // Allowed parts that name no set of sizes are told in the error box.
    RunGuarded(this, Boxes, [this] {
        const TListing listing = ListingOfControls();
        if (!Chart)
            Chart = MakeChartWindow(IntPartition, Saver, this, Results);
        Chart->ShowListing(listing);
    });
}

void TForm1::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TForm1::FormActivate()
{
    NSpinExit();
}

// Runs as NSpin loses the focus, before it brings its value into range, so K's
// maximum follows N as typed.
void TForm1::NSpinExit()
{
    PartSizeSpin->SetMaxValue(NSpin->Value());
}

void TForm1::StaticText1Click()
{
    OpenHomePage(this, [this] { Boxes.ShowMessage(this, HomePageNotShown()); });
}

// "Allowed parts" is read for "from the set" alone.
void TForm1::PartsCBoxChange(int index)
{
    AllowedPartsEdt->setEnabled(TPartsChoice(index) == TPartsChoice::FromSet);
}

// Distinct parts appear once each: "Each part at most" has nothing to add
// while they are asked for, and keeps its value for when they are not.
void TForm1::DistinctChkChange(bool checked)
{
    TimesSpin->setEnabled(!checked);
    TimesLbl->setEnabled(!checked);
    TimesUnitLbl->setEnabled(!checked);
}

void TForm1::Guarded(const std::function<void()>& handler)
{
    RunGuarded(this, Boxes, [&] {
        // Lines written before an error stay in the box.
        const auto flush = qScopeGuard([this] { FlushResults(); });
        handler();
    });
}

void TForm1::AppendLine(const QString& line)
{
    PendingText += line;
    PendingText += u'\n';
}

// Lines reach Results in one block: appending them one by one would update
// the document, its scroll bar and its view again for each.
void TForm1::FlushResults()
{
    if (PendingText.isEmpty())
        return;
    // Results starts a line of its own for the block.
    PendingText.chop(1);
    Results->appendPlainText(PendingText);
    PendingText.truncate(0);
}

// The command cleared Results as it began, so the lines it wrote can replace
// the box's text in one piece, which leaves no undo step. Appending them would
// first scroll the box to their end, laying out the last lines, only to bring
// it back to their start.
void TForm1::ShowResultsFromStart()
{
    PendingText.chop(1);
    Results->setPlainText(PendingText);
    PendingText.truncate(0);
    MoveResultsCaretToStart();
}

void TForm1::MoveResultsCaretToStart()
{
    QTextCursor cursor = Results->textCursor();
    cursor.movePosition(QTextCursor::Start);
    Results->setTextCursor(cursor);
}

void TForm1::WriteHeader(const QString& firstLine, int64_t total)
{
    AppendLine(firstLine);
    AppendLine(FormatTemplate(u"%d Displayed", {std::min<int64_t>(NbrSpin->Value(), total)}));
    AppendLine(Dashes);
}

void TForm1::GenBtnClick()
{
    Guarded([this] {
        // Allowed parts that name no sizes leave the results as they were.
        const TListing listing = ListingOfControls();
        Results->clear();
        Shown = 0;
        ResultsN = listing.N;
        const int64_t total = IntPartition.CountListing(listing);
        WriteHeader(CountHeader(listing, total), total);
        // A limit of 0 asks for the count alone.
        if (total > 0 && NbrSpin->Value() > 0)
            IntPartition.GenerateListing(listing, [this] { return ShowPartition(); });
        ShownListing = listing;
        ShowResultsFromStart();
        emit ResultsShown(ShownListing);
    });
}

TListing TForm1::ListingOfControls() const
{
    TListing listing;
    listing.N = NSpin->Value();
    listing.Mode = ModeOfItem(TypeRGrp->ItemIndex());
    listing.K = PartSizeSpin->Value();
    listing.Rule = RuleOfControls(PartsCBox->currentIndex(), AllowedPartsEdt->text(), DistinctChk->isChecked(),
                                  TimesSpin->isEnabled() ? TimesSpin->Value() : 0);
    return listing;
}

// Writes the engine's current partition as a line such as {4,1,1}; asks for
// more while fewer lines than the display limit have been written.
bool TForm1::ShowPartition()
{
    Shown = CheckedAdd(Shown, 1);
    AppendPartitionLine(PendingText, IntPartition.Parts.First(IntPartition.PartCount));
    PendingText += u'\n';
    return NbrSpin->Value() > Shown;
}

void TForm1::RankBtnClick()
{
    Guarded([this] {
        const TPartRule rule = ListingOfControls().Rule;
        Results->clear();
        QString text = RankEdt->text();
        const TTypedPartition typed = ReadRankFieldPartition(text, NSpin->MaxValue());
        if (!typed.Parts.empty()) {
            ShowRankOf(typed.Parts, rule);
            return;
        }
        // Text written as a partition is not read as a rank.
        if (!typed.Problem.empty()) {
            Boxes.ShowMessage(this, QStringLiteral("%1 is not a partition: %2.")
                                        .arg(QString::fromStdString(Echoed(text.trimmed().toStdString())),
                                             QString::fromStdString(typed.Problem)));
            return;
        }
        // Digits may be grouped with "," or as totals are printed, with the
        // locale's group separator.
        text.remove(u',');
        if (const QString separator = QLocale().groupSeparator(); !separator.isEmpty())
            text.remove(separator);
        const int64_t rank = ParseInteger(text).value_or(0);
        ResultsN = NSpin->Value();
        ShowRankIn(rank, TListing{ResultsN, TListingMode::All, 0, rule});
    });
    RankBtn->setText(QStringLiteral("Show the partition with rank="));
    ProgressBar1->setValue(100);
}

// The partition at a rank of the rule's full listing of N: "Partition with
// rank 3 in list of all partitions into distinct parts for integer 12".
void TForm1::ShowRankIn(int64_t rank, const TListing& listing)
{
    const QString words = QString::fromStdString(RuleWords(listing.Rule));
    const int64_t total = IntPartition.CountListing(listing);
    if (rank < 1 || rank > total) {
        Boxes.ShowMessage(this, listing.Rule.IsDefault()
                                    ? FormatTemplate(u"Invalid rank, must be integer > 0 and <=%d", {total})
                                    : FormatTemplate(u"Invalid rank, must be integer > 0 and <=%d for the partitions of %d",
                                                     {total, listing.N}) +
                                          words);
        return;
    }
    TypeRGrp->SetItemIndex(ItemOfMode(TListingMode::All));
    AppendLine(FormatTemplate(u"Partition with rank %.0n in list of all partitions", {rank}) + words +
               FormatTemplate(u" for integer %d", {listing.N}));
    IntPartition.PartitionAtListingRank(listing, rank);
    ShowPartition();
    ShownListing = listing;
    emit ResultsShown(ShownListing);
}

// The rank of a typed partition: N becomes its sum, as if typed into NSpin
// and left, and the list is that of all partitions of N under the rule. A
// partition that breaks the rule changes nothing.
void TForm1::ShowRankOf(const std::vector<int32_t>& parts, const TPartRule& rule)
{
    const QString line = PartitionLine(parts);
    const QString words = QString::fromStdString(RuleWords(rule));
    if (!rule.Holds(parts)) {
        Boxes.ShowError(this, line + QStringLiteral(" is not a partition") + words + u'.');
        return;
    }
    const int32_t n = std::accumulate(parts.begin(), parts.end(), int32_t{0});
    NSpin->SetValue(n);
    NSpinExit();
    ResultsN = n;
    TypeRGrp->SetItemIndex(ItemOfMode(TListingMode::All));
    const TListing listing{n, TListingMode::All, 0, rule};
    AppendLine(QStringLiteral("Partition ") + line +
               FormatTemplate(u" has rank %.0n in list of all partitions", {IntPartition.ListingRankOf(listing, parts)}) +
               words + FormatTemplate(u" for integer %d", {n}));
    AppendLine(line);
    ShownListing = listing;
    emit ResultsShown(ShownListing);
}
