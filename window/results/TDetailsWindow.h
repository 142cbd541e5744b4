// SPDX-License-Identifier: MIT
// The "Partition details" window: the details of one partition line, as its
// tooltip shows them, with the invariants a teacher reads off the diagram,
// the conjugate drawn beside it and Glaisher's image of a partition into odd
// or distinct parts; kept on screen until closed (Esc closes it). It does not
// block the main window, and shows the line last asked for.
//
// "Previous partition" and "Next partition" (Page Up, Page Down) step through
// the listing the partition came from, "Conjugate" and "Random partition"
// jump within it (TDetailsWalk). The window opens beside the main window,
// off its results box where the screen has room, and keeps its size while
// it steps: the details scroll inside it.
#pragma once

#include "DetailsWalk.h"
#include "Listing.h"
#include "PartitionDetails.h"
#include "PartitionFacts.h"
#include "SaveAndPrint.h"

#include <QDialog>
#include <QImage>

#include <random>

class QCheckBox;
class QDialogButtonBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QScrollArea;

// Two diagrams side by side, each right under its caption, with a sign
// between them; each diagram is an image a screen reader names.
class TDiagramPair : public QWidget {
public:
    TDiagramPair(QWidget* parent, const QString& between);

    // Shows `left` under `leftCaption`, named `leftName`, and `right` the same.
    void Show(const QImage& left, const QString& leftCaption, const QString& leftName, const QImage& right,
              const QString& rightCaption, const QString& rightName);

private:
    QLabel* LeftCaption;
    QLabel* RightCaption;
    QLabel* Left;
    QLabel* Right;
};

class TDetailsWindow : public QDialog {
    Q_OBJECT

public:
    // `engine` walks the listings and `saver` saves the image, both
    // outliving the window; the window opens off `keepClear` (the results
    // box) where the screen has room.
    TDetailsWindow(TIntPartition& engine, TSaveAndPrint& saver, QWidget* parent, QWidget* keepClear = nullptr);

    // Shows `facts`, a partition listed in `listing` (the results'), and
    // walks that listing from it.
    void ShowFacts(const TPartitionFacts& facts, const TListing& listing);
    // Shows `facts` and walks the full listing of its N under its rule.
    void ShowFacts(const TPartitionFacts& facts);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void PreviousBtnClick();
    void NextBtnClick();
    void ConjugateBtnClick();
    void RandomBtnClick();
    void LookToggled();
    void ScrollRangeChanged();
    void CopyTextBtnClick();
    void CopyImageBtnClick();
    void SaveImageBtnClick();
    void CopyLatexBtnClick();

private:
    bool StepByKey(const QKeyEvent* key);
    // Shows the partition the walk stands on.
    void ShowWalked();
    void ShowCurrent();
    [[nodiscard]] TDiagramLook Look() const;
    // The partition's diagram as Copy image and Save image give it.
    [[nodiscard]] QImage Diagram() const;
    void OpenBesideMainWindow();
    void KeepOnScreen();

    TIntPartition& Engine;
    TSaveAndPrint& Saver;
    QWidget* KeepClear;
    QPushButton* PreviousBtn;
    QPushButton* NextBtn;
    QPushButton* ConjugateBtn;
    QPushButton* RandomBtn;
    // Made in the order of the Tab key.
    QCheckBox* HooksBox;
    QCheckBox* FrenchBox;
    QLabel* Place;
    // In the details, top down: the partition and its size, it beside its
    // conjugate, the other lines, and Glaisher's image beside it.
    QLabel* Head;
    TDiagramPair* Diagrams;
    QLabel* Content;
    QLabel* GlaisherCaption;
    TDiagramPair* Glaisher;
    QWidget* Body;
    QScrollArea* ContentArea;
    QDialogButtonBox* Buttons;
    TPartitionFacts Facts;
    TDetailsWalk Walk;
    std::mt19937_64 Random{std::random_device{}()};
    // Whether the window has taken its size.
    bool Sized = false;
};

// The details' lines, then the invariants'; Copy text gives them and then
// the place in the listing walked.
QStringList DetailsWindowLines(const TPartitionFacts& facts, const QLocale& locale = QLocale());
