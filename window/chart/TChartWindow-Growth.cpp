// SPDX-License-Identifier: MIT
// The "Growth" tab: p(n) on its estimate, the rule's counts beside them, and
// the congruences' marks on demand.
#include "TChartWindow.h"

#include "ChartMarks.h"
#include "ChartStyle.h"
#include "ReadableColours.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QLabel>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QScatterSeries>
#include <QValueAxis>

// Draws p(n), its estimate and the rule's counts as lines over n, on a logarithmic scale.
// DrawGrowth rebuilds the whole chart and ends in DrawCongruences, which replaces only the scatter
// marks and so can also run alone when the box is toggled. That second step reads the rows in
// Growth and the axes already on the chart, so it depends on an earlier DrawGrowth.
void TChartWindow::DrawGrowth()
{
    Growth = GrowthOfCounts(Engine, Listing.Rule);
    // DrawVisibleTab compares this with the current rule, so a change of N alone does not redraw
    // the tab.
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
        rule->setName(QStringLiteral("partitions of n") + RuleText(Listing.Rule));
        rule->replace(rulePoints);
        chart->addSeries(rule);
    }
    chart->addSeries(counts);

    auto* nAxis = NewValueAxis(QStringLiteral("n"), 0, LastGrowthN, 25, "%.0f");
    auto* countAxis = new QLogValueAxis;
    countAxis->setTitleText(QStringLiteral("partitions (logarithmic scale)"));
    // Labels stand three powers of ten apart: 1, 1000, 1e6 and on to 1e18.
    countAxis->setBase(1000);
    // Fixed, so the scale stays put when the rule changes. The counts are 64-bit signed integers,
    // at most about 9.2e18, so they stay below the top.
    countAxis->setRange(1, 1e19);
    countAxis->setLabelFormat(QStringLiteral("%g"));
    countAxis->setMinorTickCount(2);
    chart->addAxis(nAxis, Qt::AlignBottom);
    chart->addAxis(countAxis, Qt::AlignLeft);
    // Attaching works only once both the series and the axes belong to the chart, hence this place
    // after the addAxis calls.
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(nAxis);
        series->attachAxis(countAxis);
    }

    // A thin p(n) on a broad dashed estimate: the estimate's dashes show on
    // both sides of p(n) where the two meet.
    counts->setPen(QPen(ReadableOn(CountHue, background, GraphicsContrast), 2));
    // Flat caps keep the gaps open: square ones would lengthen each dash by 3.5, half the pen's
    // width, at both ends.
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
    // A list of its own, so removing series from the chart does not disturb the loop.
    const QList<QAbstractSeries*> drawn = chart->series();
    for (QAbstractSeries* series : drawn) {
        if (series->type() == QAbstractSeries::SeriesTypeScatter) {
            // removeSeries hands the ownership back to the caller, so the series must be deleted
            // here.
            chart->removeSeries(series);
            delete series;
        }
    }
    CongruencesNote->setVisible(CongruencesBox->isChecked());
    if (CongruencesBox->isChecked()) {
        const QColor background = palette().color(QPalette::Window);
        for (int i = 0; i < 3; ++i) {
            // The index also picks the hue below, so Congruences and CongruenceHues must keep the
            // same order.
            const TCongruence& congruence = Congruences[i];
            auto* marks = new QScatterSeries;
            marks->setName(CongruenceName(congruence));
            QList<QPointF> points;
            for (const TChartRow& row : Growth.Rows) {
                // With modulus 5 and residue 4 this takes n = 4, 9, 14 and so on.
                if (row.Key % congruence.Modulus == congruence.Residue)
                    points << QPointF(row.Key, double(row.Count));
            }
            marks->replace(points);
            chart->addSeries(marks);
            // The marks share the axes of the lines, which puts each one on the curve of p(n).
            for (QAbstractAxis* axis : chart->axes())
                marks->attachAxis(axis);
            marks->setMarkerShape(congruence.Shape);
            marks->setMarkerSize(6);
            marks->setColor(ReadableOn(CongruenceHues[i], background, GraphicsContrast));
            marks->setBorderColor(marks->color());
        }
    }
    // Needed with the box off as well: DrawGrowth leaves the colouring of its new axes to this
    // call.
    Decorate(chart);
}
