// SPDX-License-Identifier: MIT
// The one way into the "Chart of counts" window, for the form. The window
// program does not link the chart: MakeChartWindow there loads it, with Qt
// Charts and Qt SVG, from a module of its own the first time the chart is
// asked for (ChartOnDemand.cpp); everywhere else it is linked (ChartEntry.cpp).
#pragma once

#include <memory>

class QWidget;
class TIntPartition;
class TSaveAndPrint;
struct TListing;

// What the form asks of its chart window, which belongs to the window that
// made it (`parent` below) and is deleted with it.
class TChartEntry {
public:
    virtual ~TChartEntry() = default;
    // Shows the window with the counts of `listing`.
    virtual void ShowListing(const TListing& listing) = 0;
    // Redraws it for `listing` where it is shown.
    virtual void FollowListing(const TListing& listing) = 0;
};

// A new chart window of `parent`, counting with `engine`, saving through
// `saver`, opened clear of `keepClear` where the screen has room. Throws
// std::runtime_error, with the reason, where the chart cannot be loaded.
[[nodiscard]] std::unique_ptr<TChartEntry> MakeChartWindow(const TIntPartition& engine, TSaveAndPrint& saver,
                                                           QWidget* parent, QWidget* keepClear);

// The module's entry (ChartModule.cpp), by the name the window program looks
// up: MakeChartWindow's, the entry it returns owned by the caller.
using TMakeChartWindowEntry = TChartEntry* (*)(const TIntPartition& engine, TSaveAndPrint& saver, QWidget* parent,
                                              QWidget* keepClear);
inline constexpr const char* ChartModuleEntryName = "MorvaleMakeChartWindow";
