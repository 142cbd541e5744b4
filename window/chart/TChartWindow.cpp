// SPDX-License-Identifier: MIT
#include "TChartWindow.h"

#include "ReadableColours.h"
#include "WindowPlacement.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLegend>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The window's size where the screen has room; on a smaller screen the
// charts shrink to fit it, down to the smallest size that still reads.
constexpr QSize PreferredSize(760, 540);
constexpr QSize SmallestChart(400, 220);
// To stand off the results box the window gives up at most a tenth of its
// size; smaller, the labels of the axes crowd.
constexpr double LeastScale = 0.9;

// The action role neither accepts nor rejects the dialog, so the window stays open after a click.
// The button box owns the button.
QPushButton* AddButton(QDialogButtonBox* buttons, const QString& text, const char* name)
{
    QPushButton* button = buttons->addButton(text, QDialogButtonBox::ActionRole);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// The view owns the new chart, so neither needs deleting by hand.
QChartView* NewChartView(const char* name, QWidget* parent)
{
    auto* view = new QChartView(new QChart, parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);
    view->setMinimumSize(SmallestChart);
    // The arrow keys step through the bars or points, telling each value.
    view->setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves arrive only while a mouse button is held, and the tip could not
    // follow the pointer in eventFilter.
    view->viewport()->setMouseTracking(true);
    view->chart()->legend()->setAlignment(Qt::AlignBottom);
    view->chart()->setBackgroundRoundness(0);
    return view;
}

} // namespace

TChartWindow::TChartWindow(const TIntPartition& engine, TSaveAndPrint& saver, QWidget* parent, QWidget* keepClear)
    : QDialog(parent), Engine(engine), Saver(saver), KeepClear(keepClear), Tabs(new QTabWidget(this)),
      ByPartsView(NewChartView("ByPartsView", this)), GrowthView(NewChartView("GrowthView", this)),
      CongruencesBox(new QCheckBox(QStringLiteral("Mark n = 5k + 4, 7k + 5 and 11k + 6"), this)),
      CongruencesNote(new QLabel(this)), LogScaleBox(new QCheckBox(QStringLiteral("Logarithmic scale"), this)),
      Buttons(new QDialogButtonBox(this))
{
    setObjectName(QStringLiteral("ChartWindow"));
    setWindowTitle(QStringLiteral("Chart of counts"));
    setModal(false);
    Tabs->setObjectName(QStringLiteral("ChartTabs"));
    Tabs->setAccessibleName(QStringLiteral("Charts"));
    CongruencesBox->setObjectName(QStringLiteral("CongruencesBox"));
    LogScaleBox->setObjectName(QStringLiteral("LogScaleBox"));
    CongruencesNote->setObjectName(QStringLiteral("CongruencesNote"));
    CongruencesNote->setText(QStringLiteral("Ramanujan's congruences: p(n) is divisible by 5 where n = 5k + 4, by 7 "
                                            "where n = 7k + 5, and by 11 where n = 11k + 6."));
    CongruencesNote->setWordWrap(true);
    CongruencesNote->setVisible(false);

    auto* byPartsPage = new QWidget(Tabs);
    auto* byPartsLayout = new QVBoxLayout(byPartsPage);
    byPartsLayout->addWidget(ByPartsView, 1);
    byPartsLayout->addWidget(LogScaleBox);
    auto* growthPage = new QWidget(Tabs);
    auto* growthLayout = new QVBoxLayout(growthPage);
    growthLayout->addWidget(GrowthView, 1);
    growthLayout->addWidget(CongruencesBox);
    growthLayout->addWidget(CongruencesNote);
    Tabs->addTab(byPartsPage, QStringLiteral("By number of parts"));
    Tabs->addTab(growthPage, QStringLiteral("Growth"));
    for (QChartView* view : {ByPartsView, GrowthView})
        view->viewport()->installEventFilter(this);
    ByPartsView->installEventFilter(this);
    GrowthView->installEventFilter(this);

    QPushButton* copy = AddButton(Buttons, QStringLiteral("Copy data"), "CopyDataBtn");
    QPushButton* save = AddButton(Buttons, QStringLiteral("Save image\u2026"), "SaveImageBtn");
    QPushButton* close = Buttons->addButton(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("CloseBtn"));
    connect(copy, &QPushButton::clicked, this, &TChartWindow::CopyDataBtnClick);
    connect(save, &QPushButton::clicked, this, &TChartWindow::SaveImageBtnClick);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(CongruencesBox, &QCheckBox::toggled, this, &TChartWindow::CongruencesBoxToggled);
    connect(LogScaleBox, &QCheckBox::toggled, this, &TChartWindow::LogScaleBoxToggled);
    connect(Tabs, &QTabWidget::currentChanged, this, &TChartWindow::TabsCurrentChanged);

    // Ctrl+Tab and Ctrl+Shift+Tab move between the tabs from any control.
    const auto step = [this](int by) { Tabs->setCurrentIndex((Tabs->currentIndex() + by + Tabs->count()) % Tabs->count()); };
    connect(new QShortcut(QKeySequence::NextChild, this), &QShortcut::activated, this, [step] { step(1); });
    connect(new QShortcut(QKeySequence::PreviousChild, this), &QShortcut::activated, this, [step] { step(-1); });

    // The tab bar, the chart, its toggle, then the buttons.
    setTabOrder(Tabs, ByPartsView);
    setTabOrder(ByPartsView, LogScaleBox);
    setTabOrder(LogScaleBox, GrowthView);
    setTabOrder(GrowthView, CongruencesBox);
    setTabOrder(CongruencesBox, copy);
    setTabOrder(copy, save);
    setTabOrder(save, close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Tabs, 1);
    layout->addWidget(Buttons);
    resize(PreferredSize);
}

// Shows the listing and brings the window to the front, whether it was hidden or already open.
// Place and focus are set only on opening, so a window the user has moved stays where it is.
// `opening` has to be read before show(), after which isVisible() is true.
void TChartWindow::ShowListing(const TListing& listing)
{
    const bool opening = !isVisible();
    Listing = listing;
    // The charts cover 1 to 375, so an N of 0 becomes 1 and 400 becomes 375. K is left as it is,
    // and MarksK then judges it against the clamped N.
    Listing.N = std::clamp(listing.N, 1, LastGrowthN);
    NameViews();
    DrawVisibleTab();
    if (opening)
        OpenBesideMainWindow();
    show();
    raise();
    activateWindow();
    // With the focus on the chart, the arrow keys work at once.
    if (opening)
        View(VisibleTab())->setFocus();
}

// The first time it opens, the window takes its preferred size, no larger
// than the screen, or a little less where that lets it stand off the results
// box; each time it opens it stands beside the main window, off the results
// box where the screen has room.
void TChartWindow::OpenBesideMainWindow()
{
    // Without a parent, the window is placed relative to itself.
    const QWidget* main = parentWidget() ? parentWidget()->window() : this;
    // The window's frame, as the desktop draws it around the main window.
    const QMargins frame = FrameMargins(main);
    const QRect screen = main->screen()->availableGeometry();
    // In global coordinates, like the screen and the main window's frame. Without KeepClear the
    // rectangle is null and intersects nothing, so the first size tried below is taken.
    const QRect results = KeepClear ? QRect(KeepClear->mapToGlobal(QPoint(0, 0)), KeepClear->size()) : QRect();
    const QSize fits = screen.size().shrunkBy(frame);
    if (!Sized) {
        // The window may not have been shown yet, so its layout is worked out before its smallest
        // size is asked for.
        layout()->activate();
        const QSize least = minimumSizeHint();
        // The minimum is applied last, so it wins over a screen too small for it.
        const QSize largest = PreferredSize.boundedTo(fits).expandedTo(least);
        QSize chosen = largest;
        // From the preferred size this tries 760 x 540, then 722 x 513, then 684 x 486, and takes
        // the first that stands clear of the results box. When none does, `chosen` remains the
        // largest: shrinking would gain nothing.
        for (const double scale : {1.0, (1.0 + LeastScale) / 2, LeastScale}) {
            const QSize size = (QSizeF(largest) * scale).toSize().expandedTo(least);
            const QPoint at = PlaceBeside(size.grownBy(frame), main->frameGeometry(), results, screen);
            if (!QRect(at, size.grownBy(frame)).intersects(results)) {
                chosen = size;
                break;
            }
        }
        resize(chosen);
        // From now on the size is left alone, so one the user has set lasts from one opening to
        // the next.
        Sized = true;
    }
    // Worked out anew on each opening, since the main window may have moved and the size may have
    // changed.
    move(PlaceBeside(size().grownBy(frame), main->frameGeometry(), results, screen));
}

// Keeps an open window in step with a new listing, without raising it, moving it or taking the
// focus as ShowListing does. A hidden window does no work, because ShowListing brings the listing
// of its own when it opens.
void TChartWindow::FollowListing(const TListing& listing)
{
    if (!isVisible())
        return;
    Listing = listing;
    Listing.N = std::clamp(listing.N, 1, LastGrowthN);
    NameViews();
    DrawVisibleTab();
}

// Any index other than GrowthTab counts as ByPartsTab, so the result always names one of the two
// charts.
TChartWindow::TTab TChartWindow::VisibleTab() const
{
    return Tabs->currentIndex() == GrowthTab ? GrowthTab : ByPartsTab;
}

QChartView* TChartWindow::View(TTab tab) const
{
    return tab == GrowthTab ? GrowthView : ByPartsView;
}

// The table as last drawn. For the hidden tab it can still belong to an earlier listing, so call
// DrawVisibleTab before relying on it.
const TChartTable& TChartWindow::Table(TTab tab) const
{
    return tab == GrowthTab ? Growth : ByParts;
}

// Only the visible tab is drawn; the other is drawn as it is shown.
void TChartWindow::DrawVisibleTab()
{
    if (VisibleTab() == ByPartsTab) {
        // The by-parts chart depends on N, the rule and the marked K, so the whole listing is
        // compared; the growth chart depends on the rule alone, and a new N or K leaves it
        // standing. A reset or never set value differs from every listing and so forces a drawing.
        if (ByPartsDrawnFor != Listing)
            DrawByParts();
    } else if (GrowthDrawnFor != Listing.Rule) {
        DrawGrowth();
    }
}

void TChartWindow::TabsCurrentChanged()
{
    DrawVisibleTab();
}

// The colours are fixed into the series and axes when they are drawn, so a new palette or style
// makes both drawings out of date. Only the visible one is redrawn here; the other follows when
// its tab is shown.
void TChartWindow::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        ByPartsDrawnFor.reset();
        GrowthDrawnFor.reset();
        DrawVisibleTab();
    }
}

// The chart's texts and lines in the palette's colours: Qt Charts' themes
// have colours of their own, which do not follow it.
void TChartWindow::Decorate(QChart* chart) const
{
    const QColor background = palette().color(QPalette::Window);
    const QColor text = ReadableOn(palette().color(QPalette::WindowText), background);
    // Grid and axis lines are the text colour made partly transparent, so they stay fainter than
    // the text on light and dark palettes alike.
    QColor grid = text;
    grid.setAlphaF(0.18);
    QColor minorGrid = text;
    minorGrid.setAlphaF(0.07);
    QColor line = text;
    line.setAlphaF(0.6);
    chart->setBackgroundBrush(background);
    chart->setBackgroundPen(Qt::NoPen);
    chart->setTitleBrush(text);
    chart->legend()->setLabelColor(text);
    chart->legend()->setBrush(Qt::NoBrush);
    chart->legend()->setPen(Qt::NoPen);
    // Only axes already on the chart are reached, so Decorate has to run after they are added.
    for (QAbstractAxis* axis : chart->axes()) {
        axis->setLabelsBrush(text);
        axis->setTitleBrush(text);
        axis->setLinePenColor(line);
        axis->setGridLineColor(grid);
        axis->setMinorGridLineColor(minorGrid);
    }
}

// The scale is not part of the listing, so DrawVisibleTab would see no change. Resetting the value
// it compares with forces the redraw.
void TChartWindow::LogScaleBoxToggled()
{
    ByPartsDrawnFor.reset();
    DrawVisibleTab();
}

// While the growth chart stands, only its marks are exchanged and the lines stay. If its drawing
// is void, DrawVisibleTab takes over, and a full drawing of the growth chart reads the box itself.
void TChartWindow::CongruencesBoxToggled()
{
    if (GrowthDrawnFor)
        DrawCongruences();
    else
        DrawVisibleTab();
}
