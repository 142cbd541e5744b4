// SPDX-License-Identifier: MIT
// The chart module's one exported function, which the window program looks
// up by name once it has loaded the module.
#include "ChartEntry.h"

#include <type_traits>

extern "C" __attribute__((visibility("default"))) TChartEntry*
MorvaleMakeChartWindow(const TIntPartition& engine, TSaveAndPrint& saver, QWidget* parent, QWidget* keepClear)
{
    return MakeChartWindow(engine, saver, parent, keepClear).release();
}

// The entry's type is the one the window program calls it by.
static_assert(std::is_same_v<decltype(&MorvaleMakeChartWindow), TMakeChartWindowEntry>);
