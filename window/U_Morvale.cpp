#include "U_Morvale.h"

#include "FormGeometry.h"
#include "HomePage.h"
#include "IntegerText.h"
#include "NumberFormat.h"
#include "PartitionText.h"
#include "ResultsPopups.h"
#include "UIntegerpartition.h"

#include <QDesktopServices>
#include <QScopeGuard>
#include <QTextCursor>

#include <algorithm>

namespace {

const QString Dashes = QStringLiteral("-------------------------------------");

} // namespace

TForm1::TForm1(TMessageBoxes boxes, QWidget* parent) : QWidget(parent), Boxes(std::move(boxes))
{
    // The stored layout names a font this system may lack.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    setupUi(this);
    Geometry = new TFormGeometry(this, StaticText1);
    StaticText1->setText(QStringLiteral("Morvale \u2014 explore the partitions of an integer   ") +
                         HomePage().toDisplayString());
    Geometry->CentreOnScreen();
    GenBtn->setFocus();

    connect(GenBtn, &QPushButton::clicked, this, &TForm1::GenBtnClick);
    connect(RankBtn, &QPushButton::clicked, this, &TForm1::RankBtnClick);
    connect(RankEdt, &QLineEdit::returnPressed, this, &TForm1::RankBtnClick);
    connect(NSpin, &TSpinEdit::Exit, this, &TForm1::NSpinExit);
    connect(StaticText1, &TStaticText::Clicked, this, &TForm1::StaticText1Click);

    // Hovering a partition line, or its context menu, shows its details.
    Popups = new TResultsPopups(Results);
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
    QDesktopServices::openUrl(HomePage());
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
    PendingLines.append(line);
}

// Lines reach Results in one block: appending them one by one would lay the
// document out again for each.
void TForm1::FlushResults()
{
    if (PendingLines.isEmpty())
        return;
    Results->appendPlainText(PendingLines.join(u'\n'));
    PendingLines.clear();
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
        Results->clear();
        const int32_t n = NSpin->Value();
        const int32_t k = PartSizeSpin->Value();
        Shown = 0;
        const int mode = TypeRGrp->ItemIndex();
        const TPartitionEvent show = [this] { return ShowPartition(); };
        // A limit of 0 asks for the count alone.
        const auto listingWanted = [this](int64_t total) { return total > 0 && NbrSpin->Value() > 0; };
        // No partition of N >= 1 has 0 parts or largest part 0; the engine's
        // K = 0 means "all partitions", so it is not asked.
        const auto filteredTotal = [n, k] { return k == 0 ? 0 : IntPartition.CountPartitions(n, k); };

        switch (mode) {
        case AllPartitions: {
            const int64_t total = IntPartition.CountPartitions(n, 0);
            WriteHeader(FormatTemplate(u"There are %19.0n total partitions of %d", {total, n}), total);
            if (listingWanted(total))
                IntPartition.Generate(n, 0, show);
            break;
        }
        case WithKParts: {
            const int64_t total = filteredTotal();
            WriteHeader(FormatTemplate(u"There are %.0n partitions of %d with %d elements", {total, n, k}), total);
            if (listingWanted(total))
                IntPartition.Generate(n, k, show);
            break;
        }
        case WithMaxPartK: {
            const int64_t total = filteredTotal();
            WriteHeader(FormatTemplate(u"There are %.0n partitions of %d with maximum value %d", {total, n, k}),
                        total);
            if (listingWanted(total))
                IntPartition.GenerateByMaxPart(n, k, show);
            break;
        }
        default:
            break;
        }
        FlushResults();
        MoveResultsCaretToStart();
    });
}

// Writes the engine's current partition as a line such as {4,1,1}; asks for
// more while fewer lines than the display limit have been written.
bool TForm1::ShowPartition()
{
    const QString line = PartitionLine(IntPartition.Parts.First(IntPartition.PartCount));
    Shown = CheckedAdd(Shown, 1);
    AppendLine(line);
    return NbrSpin->Value() > Shown;
}

void TForm1::RankBtnClick()
{
    Guarded([this] {
        Results->clear();
        QString text = RankEdt->text();
        text.remove(u',');
        const int64_t rank = ParseInteger(text).value_or(0);
        const int32_t n = NSpin->Value();
        const int64_t total = IntPartition.CountPartitions(n, 0);
        if (rank < 1 || rank > total) {
            Boxes.ShowMessage(this, FormatTemplate(u"Invalid rank, must be integer > 0 and <=%d", {total}));
            return;
        }
        TypeRGrp->SetItemIndex(AllPartitions);
        AppendLine(FormatTemplate(u"Partition with rank %.0n in list of all partitions for integer %d", {rank, n}));
        IntPartition.PartitionAtRank(n, rank);
        ShowPartition();
    });
    RankBtn->setText(QStringLiteral("Show the partition with rank="));
    ProgressBar1->setValue(100);
}
