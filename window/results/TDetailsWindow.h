// SPDX-License-Identifier: MIT
// The "Partition details" window: the details of one partition line, as its
// tooltip shows them, kept on screen until closed (Esc closes it). It does not
// block the main window, and shows the line last asked for.
#pragma once

#include "PartitionFacts.h"
#include "SaveAndPrint.h"

#include <QDialog>
#include <QImage>

class QDialogButtonBox;
class QLabel;
class QScrollArea;

class TDetailsWindow : public QDialog {
    Q_OBJECT

public:
    // `saver` saves the image and outlives the window.
    TDetailsWindow(TSaveAndPrint& saver, QWidget* parent);

    void ShowFacts(const TPartitionFacts& facts);

private slots:
    void CopyTextBtnClick();
    void CopyImageBtnClick();
    void SaveImageBtnClick();

private:
    void FitToScreen();
    void KeepOnScreen();

    TSaveAndPrint& Saver;
    QLabel* Content;
    QScrollArea* ContentArea;
    QDialogButtonBox* Buttons;
    TPartitionFacts Facts;
};
