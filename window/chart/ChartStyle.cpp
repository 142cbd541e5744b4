// SPDX-License-Identifier: MIT
#include "ChartStyle.h"

#include <QChart>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

// Empties a chart for redrawing and makes the axes and tick steps for the next drawing. removeAxis
// hands the axis back to the caller, so it must be deleted here or it would leak.
void ClearChart(QChart* chart)
{
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
}

// `least` must be above 0 to keep the logarithm finite when `range` is 0. For range 375 in 8
// parts, rough is 46.875 and power 10, so 10 and 20 fall short and 50 is returned.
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
    // The anchor and interval set below count only with dynamic ticks.
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(step);
    axis->setLabelFormat(QString::fromLatin1(format));
    return axis;
}
