// SPDX-License-Identifier: MIT
// The "Chart of counts" window: the partitions of the window's N by their
// number of parts, and the growth of p(n) beside Hardy and Ramanujan's
// estimate, each on a tab, under the window's rule on the parts. It does not
// block the main window and follows its listing; Esc closes it. It opens
// beside the main window, off its results box where the screen has room, and
// no larger than the screen. Hovering a
// bar or a point, or stepping through them with the arrow keys, tells its
// exact value.
#pragma once

#include "ChartData.h"
#include "Listing.h"
#include "SaveAndPrint.h"

#include <QDialog>

#include <optional>

class QChart;
class QChartView;
class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QTabWidget;
class TIntPartition;

class TChartWindow : public QDialog {
    Q_OBJECT

public:
    enum TTab { ByPartsTab = 0, GrowthTab = 1 };

    // The counts come from `engine`, which the window only reads; `saver`
    // saves the image. Both outlive the window, which opens off `keepClear`
    // (the results box) where the screen has room.
    TChartWindow(const TIntPartition& engine, TSaveAndPrint& saver, QWidget* parent, QWidget* keepClear = nullptr);

    // Draws the counts of listing's N under its rule, its K marked where its
    // mode reads K, and brings the window up.
    void ShowListing(const TListing& listing);
    // Draws the counts of the window's new listing, when open.
    void FollowListing(const TListing& listing);

    // The numbers of the visible tab, as "Copy data" copies them.
    [[nodiscard]] QString VisibleCsv() const;
    // The visible chart as a PNG file's bytes, or an SVG file's.
    [[nodiscard]] QByteArray VisibleImage(bool svg) const;
    // What bar k, or point n, tells when hovered.
    [[nodiscard]] QString ValueText(TTab tab, int32_t key) const;

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void CopyDataBtnClick();
    void SaveImageBtnClick();
    void CongruencesBoxToggled();
    void LogScaleBoxToggled();
    void TabsCurrentChanged();

private:
    // The window itself: its tabs, placement and palette.
    [[nodiscard]] TTab VisibleTab() const;
    [[nodiscard]] QChartView* View(TTab tab) const;
    [[nodiscard]] const TChartTable& Table(TTab tab) const;
    // Draws the visible tab where it shows an older listing, rule or palette.
    void DrawVisibleTab();
    void Decorate(QChart* chart) const;
    void OpenBesideMainWindow();

    // One builder a tab.
    void DrawByParts();
    void DrawGrowth();
    void DrawCongruences();

    // What the charts tell a screen reader, the pointer and the keys.
    void NameViews();
    // Tells the value of `key` at the pointer, or at its point when asked
    // from the keyboard.
    void ShowValue(TTab tab, int32_t key, std::optional<QPoint> globalPos);
    [[nodiscard]] int32_t KeyAt(TTab tab, const QPoint& pos) const;
    bool ExploreKey(TTab tab, int key);

    const TIntPartition& Engine;
    TSaveAndPrint& Saver;
    QWidget* KeepClear;
    QTabWidget* Tabs;
    QChartView* ByPartsView;
    QChartView* GrowthView;
    QCheckBox* CongruencesBox;
    QLabel* CongruencesNote;
    QCheckBox* LogScaleBox;
    QDialogButtonBox* Buttons;
    TListing Listing;
    TChartTable ByParts;
    TChartTable Growth;
    // What each tab was last drawn for; empty when it must be drawn again.
    std::optional<TListing> ByPartsDrawnFor;
    std::optional<TPartRule> GrowthDrawnFor;
    // The bar or point the arrow keys last stepped to, on each tab.
    int32_t ExploredKey[2] = {0, 0};
    // Whether the window has taken its size.
    bool Sized = false;
};
