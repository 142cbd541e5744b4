// SPDX-License-Identifier: MIT
#include "TChartWindow.h"

#include "NumberFormat.h"
#include "PngBytes.h"
#include "ReadableColours.h"
#include "RuleWords.h"
#include "WindowPlacement.h"

#include <QAccessible>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScatterSeries>
#include <QShortcut>
#include <QSvgGenerator>
#include <QTabWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// The hues of the chart's marks; each takes the tone that stands out from
// the background (3:1, as graphics need), lighter on a dark palette.
constexpr QColor CountHue(0x2e, 0x6b, 0xb0);
constexpr QColor RuleHue(0xd0, 0x6a, 0x00);
constexpr QColor EstimateHue(0x3a, 0x8a, 0x3a);
constexpr QColor MarkedHue(0xc0, 0x1c, 0x28);
constexpr QColor CongruenceHues[3] = {QColor(0x8e, 0x3c, 0xb0), QColor(0x00, 0x80, 0x80), QColor(0x9a, 0x5b, 0x13)};
constexpr double GraphicsContrast = 3.0;
// The window's size where the screen has room; on a smaller screen the
// charts shrink to fit it, down to the smallest size that still reads.
constexpr QSize PreferredSize(760, 540);
constexpr QSize SmallestChart(400, 220);
// To stand off the results box the window gives up at most a tenth of its
// size; smaller, the labels of the axes crowd.
constexpr double LeastScale = 0.9;

struct TCongruence {
    int32_t Modulus;
    int32_t Residue;
    QScatterSeries::MarkerShape Shape;
};
// Ramanujan's congruences: p(5k + 4), p(7k + 5) and p(11k + 6) are divisible
// by 5, 7 and 11.
constexpr TCongruence Congruences[3] = {{5, 4, QScatterSeries::MarkerShapeCircle},
                                        {7, 5, QScatterSeries::MarkerShapeRectangle},
                                        {11, 6, QScatterSeries::MarkerShapeTriangle}};

// Short, so that the legend has room for every name; the note below the
// chart says what the marks mean.
QString CongruenceName(const TCongruence& congruence)
{
    return QStringLiteral("n = %1k + %2").arg(congruence.Modulus).arg(congruence.Residue);
}

QPushButton* AddButton(QDialogButtonBox* buttons, const QString& text, const char* name)
{
    QPushButton* button = buttons->addButton(text, QDialogButtonBox::ActionRole);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QChartView* NewChartView(const char* name, QWidget* parent)
{
    auto* view = new QChartView(new QChart, parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);
    view->setMinimumSize(SmallestChart);
    // The arrow keys step through the bars or points, telling each value.
    view->setFocusPolicy(Qt::StrongFocus);
    view->viewport()->setMouseTracking(true);
    view->chart()->legend()->setAlignment(Qt::AlignBottom);
    view->chart()->setBackgroundRoundness(0);
    return view;
}

void ClearChart(QChart* chart)
{
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
}

// A step of 1, 2 or 5 times a power of ten that splits `range` into about
// `parts` parts; at least `least`.
double NiceStep(double range, int parts, double least)
{
    const double rough = std::max(range / parts, least);
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= rough)
            return factor * power;
    }
    return 10.0 * power;
}

QValueAxis* NewValueAxis(const QString& title, double from, double to, double step, const char* format)
{
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setRange(from, to);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(step);
    axis->setLabelFormat(QString::fromLatin1(format));
    return axis;
}

QString Plural(int64_t count, const char* one, const char* many)
{
    return QString::fromLatin1(count == 1 ? one : many);
}

bool MarksK(const TListing& listing)
{
    return listing.Mode != TListingMode::All && listing.K >= 1 && listing.K <= listing.N;
}

QString ByPartsTitle(const TListing& listing)
{
    QString title =
        QStringLiteral("Partitions of %1%2 by number of parts").arg(listing.N).arg(RuleWords(listing.Rule));
    if (MarksK(listing))
        title += QStringLiteral(", K = %1 marked").arg(listing.K);
    return title;
}

// The rule's counts go on a line of their own in the chart, after `between`.
QString GrowthTitle(const TPartRule& rule, QLatin1String between)
{
    QString title = QStringLiteral("p(n), the number of partitions of n, and its estimate "
                                   "e^(\u03c0\u221a(2n/3)) / (4n\u221a3)");
    if (!rule.IsDefault())
        title += between + QStringLiteral("beside the partitions of n") + RuleWords(rule);
    return title;
}

constexpr QLatin1String TitleLineBreak("<br>");
constexpr QLatin1String TitleComma(", ");

// A chart view and the viewport the pointer and the keys reach it through
// tell the same name.
void NameView(QChartView* view, const QString& name, const QString& description)
{
    for (QWidget* part : {static_cast<QWidget*>(view), view->viewport()}) {
        part->setAccessibleName(name);
        part->setAccessibleDescription(description);
    }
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

void TChartWindow::ShowListing(const TListing& listing)
{
    const bool opening = !isVisible();
    Listing = listing;
    Listing.N = std::clamp(listing.N, 1, LastGrowthN);
    NameViews();
    DrawVisibleTab();
    if (opening)
        OpenBesideMainWindow();
    show();
    raise();
    activateWindow();
    if (opening)
        View(VisibleTab())->setFocus();
}

// The first time it opens, the window takes its preferred size, no larger
// than the screen, or a little less where that lets it stand off the results
// box; each time it opens it stands beside the main window, off the results
// box where the screen has room.
void TChartWindow::OpenBesideMainWindow()
{
    const QWidget* main = parentWidget() ? parentWidget()->window() : this;
    // The window's frame, as the desktop draws it around the main window.
    const QMargins frame = FrameMargins(main);
    const QRect screen = main->screen()->availableGeometry();
    const QRect results = KeepClear ? QRect(KeepClear->mapToGlobal(QPoint(0, 0)), KeepClear->size()) : QRect();
    const QSize fits = screen.size().shrunkBy(frame);
    if (!Sized) {
        layout()->activate();
        const QSize least = minimumSizeHint();
        const QSize largest = PreferredSize.boundedTo(fits).expandedTo(least);
        QSize chosen = largest;
        for (const double scale : {1.0, (1.0 + LeastScale) / 2, LeastScale}) {
            const QSize size = (QSizeF(largest) * scale).toSize().expandedTo(least);
            const QPoint at = PlaceBeside(size.grownBy(frame), main->frameGeometry(), results, screen);
            if (!QRect(at, size.grownBy(frame)).intersects(results)) {
                chosen = size;
                break;
            }
        }
        resize(chosen);
        Sized = true;
    }
    move(PlaceBeside(size().grownBy(frame), main->frameGeometry(), results, screen));
}

void TChartWindow::FollowListing(const TListing& listing)
{
    if (!isVisible())
        return;
    Listing = listing;
    Listing.N = std::clamp(listing.N, 1, LastGrowthN);
    NameViews();
    DrawVisibleTab();
}

void TChartWindow::NameViews()
{
    const QString ruleWords = RuleWords(Listing.Rule);
    NameView(ByPartsView,
             QStringLiteral("Chart of the partitions of %1%2 by number of parts").arg(Listing.N).arg(ruleWords),
             ByPartsTitle(Listing));
    QString growth =
        QStringLiteral("Chart of p(n) for n = 1 to %1 on a logarithmic scale, with Hardy and Ramanujan's estimate")
            .arg(LastGrowthN);
    if (!Listing.Rule.IsDefault())
        growth += QStringLiteral(" and the partitions of n") + ruleWords;
    NameView(GrowthView, growth, GrowthTitle(Listing.Rule, TitleComma));
}

TChartWindow::TTab TChartWindow::VisibleTab() const
{
    return Tabs->currentIndex() == GrowthTab ? GrowthTab : ByPartsTab;
}

QChartView* TChartWindow::View(TTab tab) const
{
    return tab == GrowthTab ? GrowthView : ByPartsView;
}

const TChartTable& TChartWindow::Table(TTab tab) const
{
    return tab == GrowthTab ? Growth : ByParts;
}

// Only the visible tab is drawn; the other is drawn as it is shown.
void TChartWindow::DrawVisibleTab()
{
    if (VisibleTab() == ByPartsTab) {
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
    for (QAbstractAxis* axis : chart->axes()) {
        axis->setLabelsBrush(text);
        axis->setTitleBrush(text);
        axis->setLinePenColor(line);
        axis->setGridLineColor(grid);
        axis->setMinorGridLineColor(minorGrid);
    }
}

void TChartWindow::DrawByParts()
{
    ByParts = CountsByParts(Engine, Listing);
    ByPartsDrawnFor = Listing;
    const int32_t n = Listing.N;
    const QColor background = palette().color(QPalette::Window);
    QChart* chart = ByPartsView->chart();
    ClearChart(chart);

    // Bar i stands at x = i: a bar for k = 0, of height 0, lies outside the
    // axis, so that bar k stands at k.
    auto* series = new QBarSeries;
    auto* counts = new QBarSet(QStringLiteral("partitions of %1 with k parts").arg(n));
    QBarSet* rule = nullptr;
    QList<qreal> values{0};
    QList<qreal> ruleValues{0};
    int64_t highest = 1;
    for (const TChartRow& row : ByParts.Rows) {
        values << qreal(row.Count);
        ruleValues << qreal(row.RuleCount);
        highest = std::max({highest, row.Count, row.RuleCount});
    }
    counts->append(values);
    series->append(counts);
    if (ByParts.HasRule) {
        rule = new QBarSet(QStringLiteral("partitions of %1%2 with k parts").arg(n).arg(RuleWords(Listing.Rule)));
        rule->append(ruleValues);
        series->append(rule);
    }
    series->setBarWidth(0.9);
    chart->addSeries(series);

    auto* kAxis = NewValueAxis(QStringLiteral("k, the number of parts"), 0.5, n + 0.5, NiceStep(n, 12, 1), "%.0f");
    QAbstractAxis* countAxis = nullptr;
    double top = 0;
    if (LogScaleBox->isChecked()) {
        // Powers of ten from 1 to the first above the highest count.
        top = std::pow(10.0, std::max(1.0, std::ceil(std::log10(double(highest) * 1.5))));
        auto* logAxis = new QLogValueAxis;
        logAxis->setTitleText(QStringLiteral("partitions (logarithmic scale)"));
        logAxis->setBase(top > 1e6 ? 1000 : 10);
        logAxis->setRange(1, top);
        logAxis->setLabelFormat(QStringLiteral("%g"));
        countAxis = logAxis;
    } else {
        const double countStep = NiceStep(double(highest), 6, 1);
        top = std::ceil(double(highest) / countStep) * countStep;
        countAxis = NewValueAxis(QStringLiteral("partitions"), 0, top, countStep, "%.4g");
    }
    chart->addAxis(kAxis, Qt::AlignBottom);
    chart->addAxis(countAxis, Qt::AlignLeft);
    series->attachAxis(kAxis);
    series->attachAxis(countAxis);

    // The theme colours the sets as they are added; the palette's tones go on after.
    const QColor marked = ReadableOn(MarkedHue, background, GraphicsContrast);
    counts->setColor(ReadableOn(CountHue, background, GraphicsContrast));
    counts->setBorderColor(counts->color());
    if (rule) {
        rule->setColor(ReadableOn(RuleHue, background, GraphicsContrast));
        rule->setBorderColor(rule->color());
    }
    const bool readsK = MarksK(Listing);
    if (readsK) {
        for (QBarSet* set : {counts, rule}) {
            if (set) {
                set->setSelectedColor(marked);
                set->selectBar(Listing.K);
            }
        }
        // A line through bar K, which among hundreds of bars is too thin to
        // see by its colour alone.
        auto* kLine = new QLineSeries;
        kLine->setName(QStringLiteral("K = %1").arg(Listing.K));
        kLine->append(Listing.K, LogScaleBox->isChecked() ? 1 : 0);
        kLine->append(Listing.K, top);
        chart->addSeries(kLine);
        kLine->attachAxis(kAxis);
        kLine->attachAxis(countAxis);
        kLine->setPen(QPen(marked, 2));
    }
    chart->setTitle(ByPartsTitle(Listing));
    chart->legend()->setVisible(ByParts.HasRule || readsK);
    Decorate(chart);
    ExploredKey[ByPartsTab] = readsK ? Listing.K : 0;
}

void TChartWindow::DrawGrowth()
{
    Growth = GrowthOfCounts(Engine, Listing.Rule);
    GrowthDrawnFor = Listing.Rule;
    const QColor background = palette().color(QPalette::Window);
    QChart* chart = GrowthView->chart();
    ClearChart(chart);

    auto* counts = new QLineSeries;
    counts->setName(QStringLiteral("p(n)"));
    auto* estimate = new QLineSeries;
    estimate->setName(QStringLiteral("Hardy\u2013Ramanujan estimate"));
    QLineSeries* rule = nullptr;
    QList<QPointF> countPoints;
    QList<QPointF> estimatePoints;
    QList<QPointF> rulePoints;
    for (const TChartRow& row : Growth.Rows) {
        countPoints << QPointF(row.Key, double(row.Count));
        estimatePoints << QPointF(row.Key, row.Estimate);
        // A logarithmic axis has no place for 0.
        if (row.RuleCount > 0)
            rulePoints << QPointF(row.Key, double(row.RuleCount));
    }
    counts->replace(countPoints);
    estimate->replace(estimatePoints);
    // Drawn in the order added: p(n) last, on the estimate it nearly meets.
    chart->addSeries(estimate);
    if (Growth.HasRule) {
        rule = new QLineSeries;
        rule->setName(QStringLiteral("partitions of n") + RuleWords(Listing.Rule));
        rule->replace(rulePoints);
        chart->addSeries(rule);
    }
    chart->addSeries(counts);

    auto* nAxis = NewValueAxis(QStringLiteral("n"), 0, LastGrowthN, 25, "%.0f");
    auto* countAxis = new QLogValueAxis;
    countAxis->setTitleText(QStringLiteral("partitions (logarithmic scale)"));
    countAxis->setBase(1000);
    countAxis->setRange(1, 1e19);
    countAxis->setLabelFormat(QStringLiteral("%g"));
    countAxis->setMinorTickCount(2);
    chart->addAxis(nAxis, Qt::AlignBottom);
    chart->addAxis(countAxis, Qt::AlignLeft);
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(nAxis);
        series->attachAxis(countAxis);
    }

    // A thin p(n) on a broad dashed estimate: the estimate's dashes show on
    // both sides of p(n) where the two meet.
    counts->setPen(QPen(ReadableOn(CountHue, background, GraphicsContrast), 2));
    estimate->setPen(QPen(ReadableOn(EstimateHue, background, GraphicsContrast), 7, Qt::DashLine, Qt::FlatCap));
    if (rule)
        rule->setPen(QPen(ReadableOn(RuleHue, background, GraphicsContrast), 2, Qt::DotLine));
    chart->setTitle(GrowthTitle(Listing.Rule, TitleLineBreak));
    DrawCongruences();
}

// The points of Ramanujan's congruences, while the toggle is on.
void TChartWindow::DrawCongruences()
{
    QChart* chart = GrowthView->chart();
    const QList<QAbstractSeries*> drawn = chart->series();
    for (QAbstractSeries* series : drawn) {
        if (series->type() == QAbstractSeries::SeriesTypeScatter) {
            chart->removeSeries(series);
            delete series;
        }
    }
    CongruencesNote->setVisible(CongruencesBox->isChecked());
    if (CongruencesBox->isChecked()) {
        const QColor background = palette().color(QPalette::Window);
        for (int i = 0; i < 3; ++i) {
            const TCongruence& congruence = Congruences[i];
            auto* marks = new QScatterSeries;
            marks->setName(CongruenceName(congruence));
            QList<QPointF> points;
            for (const TChartRow& row : Growth.Rows) {
                if (row.Key % congruence.Modulus == congruence.Residue)
                    points << QPointF(row.Key, double(row.Count));
            }
            marks->replace(points);
            chart->addSeries(marks);
            for (QAbstractAxis* axis : chart->axes())
                marks->attachAxis(axis);
            marks->setMarkerShape(congruence.Shape);
            marks->setMarkerSize(6);
            marks->setColor(ReadableOn(CongruenceHues[i], background, GraphicsContrast));
            marks->setBorderColor(marks->color());
        }
    }
    Decorate(chart);
}

void TChartWindow::LogScaleBoxToggled()
{
    ByPartsDrawnFor.reset();
    DrawVisibleTab();
}

void TChartWindow::CongruencesBoxToggled()
{
    if (GrowthDrawnFor)
        DrawCongruences();
    else
        DrawVisibleTab();
}

QString TChartWindow::ValueText(TTab tab, int32_t key) const
{
    const TChartTable& table = Table(tab);
    if (key < 1 || key > int32_t(table.Rows.size()))
        return {};
    const TChartRow& row = table.Rows[size_t(key - 1)];
    const QString ruleWords = RuleWords(Listing.Rule);
    QStringList lines;
    if (tab == ByPartsTab) {
        const QString parts = Plural(key, "part", "parts");
        lines << FormatTemplate(u"%.0n ", {row.Count}) + Plural(row.Count, "partition", "partitions") +
                     QStringLiteral(" of %1 with %2 %3").arg(Listing.N).arg(key).arg(parts);
        if (table.HasRule)
            lines << FormatTemplate(u"%.0n ", {row.RuleCount}) + Plural(row.RuleCount, "partition", "partitions") +
                         QStringLiteral(" of %1%2 with %3 %4").arg(Listing.N).arg(ruleWords).arg(key).arg(parts);
        return lines.join(u'\n');
    }
    lines << FormatTemplate(u"p(%d) = %.0n", {key, row.Count});
    if (table.HasRule)
        lines << QStringLiteral("partitions of %1%2: ").arg(key).arg(ruleWords) +
                     FormatTemplate(u"%.0n", {row.RuleCount});
    lines << FormatTemplate(u"Hardy\u2013Ramanujan estimate: %.0n", {std::llround(row.Estimate)});
    lines << QStringLiteral("p(n) / estimate = ") + QLocale().toString(double(row.Count) / row.Estimate, 'f', 4);
    if (CongruencesBox->isChecked()) {
        for (const TCongruence& congruence : Congruences) {
            if (key % congruence.Modulus == congruence.Residue)
                lines << QStringLiteral("n = %1k + %2: p(n) is divisible by %1")
                             .arg(congruence.Modulus)
                             .arg(congruence.Residue);
        }
    }
    return lines.join(u'\n');
}

void TChartWindow::ShowValue(TTab tab, int32_t key, std::optional<QPoint> globalPos)
{
    QChartView* view = View(tab);
    const QString text = ValueText(tab, key);
    if (text.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    // The tip stays while the pointer stays over the bar or point's column.
    QChart* chart = view->chart();
    QAbstractSeries* series = chart->series().constFirst();
    const QRectF plot = chart->plotArea();
    const double left = chart->mapToPosition(QPointF(key - 0.5, 1), series).x();
    const double right = chart->mapToPosition(QPointF(key + 0.5, 1), series).x();
    const QRectF column(QPointF(left, plot.top()), QPointF(right, plot.bottom()));
    const QRect inView = view->mapFromScene(chart->mapToScene(column)).boundingRect();
    if (!globalPos) {
        // From the keyboard: at the top of the bar or on the point.
        const TChartRow& row = Table(tab).Rows[size_t(key - 1)];
        const QPointF atChart = chart->mapToPosition(QPointF(key, std::max<double>(double(row.Count), 1)), series);
        globalPos = view->viewport()->mapToGlobal(view->mapFromScene(chart->mapToScene(atChart)));
        view->setAccessibleDescription(text);
        QAccessibleEvent event(view, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
    QToolTip::showText(*globalPos, text, view->viewport(), inView);
}

// The bar or point under `pos`, in the viewport of tab's chart; 0 outside
// the plot.
int32_t TChartWindow::KeyAt(TTab tab, const QPoint& pos) const
{
    QChartView* view = View(tab);
    QChart* chart = view->chart();
    const QPointF atChart = chart->mapFromScene(view->mapToScene(pos));
    if (!chart->plotArea().contains(atChart) || chart->series().isEmpty())
        return 0;
    return int32_t(std::lround(chart->mapToValue(atChart, chart->series().constFirst()).x()));
}

bool TChartWindow::ExploreKey(TTab tab, int key)
{
    const auto last = int32_t(Table(tab).Rows.size());
    int32_t& at = ExploredKey[tab];
    const int32_t page = std::max(1, last / 10);
    switch (key) {
    case Qt::Key_Left:
        at = at <= 1 ? 1 : at - 1;
        break;
    case Qt::Key_Right:
        at = std::min(last, at + 1);
        break;
    case Qt::Key_PageUp:
        at = std::max(1, at - page);
        break;
    case Qt::Key_PageDown:
        at = std::min(last, at + page);
        break;
    case Qt::Key_Home:
        at = 1;
        break;
    case Qt::Key_End:
        at = last;
        break;
    default:
        return false;
    }
    ShowValue(tab, at, std::nullopt);
    return true;
}

bool TChartWindow::eventFilter(QObject* watched, QEvent* event)
{
    for (const TTab tab : {ByPartsTab, GrowthTab}) {
        QChartView* view = View(tab);
        if (watched == view && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->modifiers() == Qt::NoModifier && ExploreKey(tab, key->key()))
                return true;
        }
        // The pointer at rest shows the tip; moved on while it shows, the tip
        // follows to the next bar or point at once.
        if (watched == view->viewport() && event->type() == QEvent::ToolTip) {
            const auto* help = static_cast<QHelpEvent*>(event);
            ShowValue(tab, KeyAt(tab, help->pos()), help->globalPos());
            return true;
        }
        if (watched == view->viewport() && event->type() == QEvent::MouseMove && QToolTip::isVisible()) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            ShowValue(tab, KeyAt(tab, mouse->position().toPoint()), mouse->globalPosition().toPoint());
        }
        if (watched == view->viewport() && event->type() == QEvent::Leave)
            QToolTip::hideText();
    }
    return QDialog::eventFilter(watched, event);
}

QString TChartWindow::VisibleCsv() const
{
    return CsvText(Table(VisibleTab()));
}

QByteArray TChartWindow::VisibleImage(bool svg) const
{
    QChartView* view = View(VisibleTab());
    if (!svg)
        return PngBytes(view->grab().toImage());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(view->size());
    generator.setResolution(view->logicalDpiX());
    generator.setViewBox(QRect(QPoint(0, 0), view->size()));
    generator.setTitle(QString(view->chart()->title()).replace(TitleLineBreak, TitleComma));
    generator.setDescription(view->accessibleName());
    {
        QPainter painter(&generator);
        painter.setRenderHint(QPainter::Antialiasing);
        view->render(&painter, QRectF(QPointF(0, 0), view->size()), view->viewport()->rect());
    }
    return bytes;
}

void TChartWindow::CopyDataBtnClick()
{
    QGuiApplication::clipboard()->setText(VisibleCsv());
}

void TChartWindow::SaveImageBtnClick()
{
    // partitions-of-12-by-number-of-parts.png, growth-of-p-n.png.
    const QString name = VisibleTab() == ByPartsTab
                             ? QStringLiteral("partitions-of-%1-by-number-of-parts").arg(Listing.N)
                             : QStringLiteral("growth-of-p-n");
    Saver.Save(this, QStringLiteral("Save image"), name + QStringLiteral(".png"),
               QStringLiteral("PNG images (*.png);;SVG images (*.svg)"), [this](const QString& path) {
                   return VisibleImage(path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive));
               });
}
