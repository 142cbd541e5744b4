// SPDX-License-Identifier: MIT
// MakeChartWindow in the window program: the chart, and Qt Charts and Qt SVG
// with it, come from the chart module, loaded the first time the chart is
// asked for. The module lies at a fixed path from the window program's own
// folder, in the build tree as where it is installed; it is loaded by that
// path alone, never searched for.
#include "ChartEntry.h"

#include <QCoreApplication>
#include <QLibrary>

#include <stdexcept>

std::unique_ptr<TChartEntry> MakeChartWindow(const TIntPartition& engine, TSaveAndPrint& saver, QWidget* parent,
                                             QWidget* keepClear)
{
    // Loaded once and kept for the rest of the process: its windows and their
    // code live as long.
    static TMakeChartWindowEntry make = nullptr;
    if (!make) {
        QLibrary module(QCoreApplication::applicationDirPath() + QStringLiteral("/" MORVALE_CHART_FROM_WINDOW));
        make = reinterpret_cast<TMakeChartWindowEntry>(module.resolve(ChartModuleEntryName));
        if (!make)
            throw std::runtime_error("The chart could not be loaded: " + module.errorString().toStdString());
    }
    return std::unique_ptr<TChartEntry>(make(engine, saver, parent, keepClear));
}
