#include "U_Morvale.h"

#include "IntegerText.h"
#include "NumberFormat.h"
#include "PartitionDetails.h"
#include "PartitionText.h"
#include "UIntegerpartition.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QHelpEvent>
#include <QMenu>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolTip>

#include <algorithm>
#include <memory>

namespace {

// The stored layout is in pixels at this resolution.
constexpr double StoredPixelsPerInch = 120.0;

const QString Dashes = QStringLiteral("-------------------------------------");

} // namespace

TForm1::TForm1(TMessageBoxes boxes, QWidget* parent) : QWidget(parent), Boxes(std::move(boxes))
{
    // The stored layout names a font this system may lack.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    setupUi(this);
    ScaleFromStoredLayout();
    StaticText1->setText(QStringLiteral("Morvale \u2014 explore the partitions of an integer   ") +
                         HomePage().toDisplayString());
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen()->availableGeometry()));
    GenBtn->setFocus();

    connect(GenBtn, &QPushButton::clicked, this, &TForm1::GenBtnClick);
    connect(RankBtn, &QPushButton::clicked, this, &TForm1::RankBtnClick);
    connect(RankEdt, &QLineEdit::returnPressed, this, &TForm1::RankBtnClick);
    connect(NSpin, &TSpinEdit::Exit, this, &TForm1::NSpinExit);
    connect(StaticText1, &TStaticText::Clicked, this, &TForm1::StaticText1Click);

    // Hovering a partition line, or its context menu, shows its details.
    Results->installEventFilter(this);
    Results->viewport()->installEventFilter(this);
}

QUrl TForm1::HomePage()
{
    const QString configured = QStringLiteral(MORVALE_HOME_PAGE);
    if (!configured.isEmpty())
        return QUrl(configured);
    // The page shipped with the program: share/doc/morvale beside bin/, both
    // where it is installed and in the build tree.
    const QDir docs(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/doc/morvale"));
    return QUrl::fromLocalFile(QDir::cleanPath(docs.absoluteFilePath(QStringLiteral("index.html"))));
}

// Positions, sizes and font heights are stored in pixels at 120 pixels per
// inch; on this screen they scale by its resolution. Fonts become points,
// which need no further scaling.
void TForm1::ScaleFromStoredLayout()
{
    const double factor = screen()->logicalDotsPerInch() / StoredPixelsPerInch;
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
    scaleFont(this);
    for (QWidget* child : findChildren<QWidget*>()) {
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
    resize(qRound(width() * factor), qRound(height() * factor));
}

void TForm1::DockCreditStrip()
{
    StaticText1->setGeometry(0, height() - StaticText1->height(), width(), StaticText1->height());
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    DockCreditStrip();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Results->viewport() && event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (!ShowResultsToolTip(help->pos(), help->globalPos()))
            QToolTip::hideText();
        return true;
    }
    if ((watched == Results || watched == Results->viewport()) && event->type() == QEvent::ContextMenu) {
        const auto* menu = static_cast<QContextMenuEvent*>(event);
        const bool fromKeyboard = menu->reason() == QContextMenuEvent::Keyboard;
        // A keyboard request comes to the box itself, a mouse one to its viewport.
        const QPoint viewportPos = fromKeyboard ? Results->cursorRect().center() : menu->pos();
        ShowResultsMenu(viewportPos, Results->viewport()->mapToGlobal(viewportPos), fromKeyboard);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Shows the details of the partition line under viewportPos, if there is one.
bool TForm1::ShowResultsToolTip(const QPoint& viewportPos, const QPoint& globalPos)
{
    const QTextCursor cursor = Results->cursorForPosition(viewportPos);
    const QRect line = Results->cursorRect(cursor);
    if (viewportPos.y() < line.top() || viewportPos.y() > line.bottom())
        return false;
    const std::optional<TPartitionFacts> facts = FactsOfLine(cursor.block().text());
    if (!facts)
        return false;
    QToolTip::showText(globalPos, DetailsHtml(*facts), Results->viewport(), line);
    return true;
}

void TForm1::ShowResultsMenu(const QPoint& viewportPos, const QPoint& globalPos, bool fromKeyboard)
{
    std::unique_ptr<QMenu> menu(Results->createStandardContextMenu(viewportPos));
    // The line under the caret from the keyboard, the line clicked with the mouse.
    const QTextCursor cursor = fromKeyboard ? Results->textCursor() : Results->cursorForPosition(viewportPos);
    const std::optional<TPartitionFacts> facts = FactsOfLine(cursor.block().text());
    menu->addSeparator();
    QAction* details = menu->addAction(QStringLiteral("Show partition details"));
    details->setEnabled(facts.has_value());
    if (menu->exec(globalPos) == details && facts) {
        const QRect line = Results->cursorRect(cursor);
        QToolTip::showText(Results->viewport()->mapToGlobal(line.bottomLeft()), DetailsHtml(*facts),
                           Results->viewport(), {}, 60'000);
    }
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
