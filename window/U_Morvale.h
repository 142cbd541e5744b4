// SPDX-License-Identifier: MIT
// The main window. Data flows one way: the handlers read the controls into a
// TListing, the engine (IntPartition, which the window hands to the windows
// and jobs it opens) counts and lists it, its callback hands each partition
// back, and the window writes it as a line into Results.
#pragma once

#include "ChartEntry.h"
#include "FileDialogs.h"
#include "Listing.h"
#include "MessageBoxes.h"
#include "SaveAndPrint.h"
#include "ui_U_Morvale.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct TPartitionFacts;
class QMenu;
class QMenuBar;
class TDetailsWindow;
class TExporter;
class TResultsPopups;

class TForm1 : public QWidget, private Ui::TForm1 {
    Q_OBJECT

public:
    explicit TForm1(TMessageBoxes boxes = ModalMessageBoxes(), TFileDialogs dialogs = PlatformFileDialogs(),
                    QWidget* parent = nullptr);

    // The listing the controls ask for as they stand now: N, the mode, K and
    // the rule on the parts.
    [[nodiscard]] TListing ListingOfControls() const;
    // The listing whose partitions Results shows (after Generate; after a
    // rank lookup, the full listing of its N).
    [[nodiscard]] const TListing& ResultsListing() const { return ShownListing; }

    // Adds `action` to the end of the menu bar's View menu; its shortcut
    // works anywhere in the window.
    void AddViewAction(QAction* action);

signals:
    // Results has been written anew for Listing.
    void ResultsShown(const TListing& listing);

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void FormActivate();
    void GenBtnClick();
    void RankBtnClick();
    void NSpinExit();
    void StaticText1Click();
    void PartsCBoxChange(int index);
    void DistinctChkChange(bool checked);
    void SaveActTriggered();
    void ExportActTriggered();
    void PrintActTriggered();
    void DetailsActTriggered();
    void AboutActTriggered();
    void ChartActTriggered();

private:
    bool ShowPartition();
    void WriteHeader(const QString& firstLine, int64_t total);
    void AppendLine(const QString& line);
    void FlushResults();
    void ShowResultsFromStart();
    void MoveResultsCaretToStart();
    void Guarded(const std::function<void()>& handler);
    void ShowRankOf(const std::vector<int32_t>& parts, const TPartRule& rule);
    void ShowRankIn(int64_t rank, const TListing& listing);
    [[nodiscard]] QString ResultsName() const;
    [[nodiscard]] QString ExportName() const;
    void ShowDetails(const TPartitionFacts& facts);
    void BuildMenuBar();

    TMessageBoxes Boxes;
    TSaveAndPrint Saver;
    QAction* SaveAct = nullptr;
    QAction* PrintAct = nullptr;
    QAction* ExportAct = nullptr;
    TExporter* Exporter = nullptr;
    QAction* QuitAct = nullptr;
    QAction* DetailsAct = nullptr;
    QAction* HelpAct = nullptr;
    QAction* AboutAct = nullptr;
    QMenuBar* MenuBar = nullptr;
    QMenu* ViewMenu = nullptr;
    TResultsPopups* Popups = nullptr;
    QAction* ChartAct = nullptr;
    // Made when first asked for.
    TDetailsWindow* Details = nullptr;
    std::unique_ptr<TChartEntry> Chart;
    // The N of the command whose results Results shows; 0 before the first.
    int32_t ResultsN = 0;
    // The listing of the results shown.
    TListing ShownListing;
    // Lines written by the current command, and the text not yet in Results,
    // each of its lines ended by a line break. The text keeps its buffer from
    // one command to the next: growing a new one for each listing of long
    // lines takes the allocator to fresh pages every time.
    int32_t Shown = 0;
    QString PendingText;
};
