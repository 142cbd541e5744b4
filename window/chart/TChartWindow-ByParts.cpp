// SPDX-License-Identifier: MIT
// The "By number of parts" tab: a bar for each k, the rule's beside it, bar
// K marked.
#include "TChartWindow.h"

#include "ChartMarks.h"
#include "ChartStyle.h"
#include "ReadableColours.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QLegend>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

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
        rule = new QBarSet(QStringLiteral("partitions of %1%2 with k parts").arg(n).arg(RuleText(Listing.Rule)));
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
