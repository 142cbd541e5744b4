// SPDX-License-Identifier: MIT
#include "ChartEntry.h"

#include "TChartWindow.h"

#include <QPointer>

namespace {

// Passes the form's calls on to a chart window it does not own. The QPointer turns null once that
// window is destroyed, so later calls do nothing.
class TLinkedChart final : public TChartEntry {
public:
    explicit TLinkedChart(TChartWindow* window) : Window(window) {}

    void ShowListing(const TListing& listing) override
    {
        if (Window)
            Window->ShowListing(listing);
    }

    void FollowListing(const TListing& listing) override
    {
        if (Window)
            Window->FollowListing(listing);
    }

private:
    // Owned by its parent window.
    QPointer<TChartWindow> Window;
};

} // namespace

// Destroying the returned entry leaves the window alive, since the entry holds only a QPointer to
// it.
std::unique_ptr<TChartEntry> MakeChartWindow(const TIntPartition& engine, TSaveAndPrint& saver, QWidget* parent,
                                             QWidget* keepClear)
{
    return std::make_unique<TLinkedChart>(new TChartWindow(engine, saver, parent, keepClear));
}
