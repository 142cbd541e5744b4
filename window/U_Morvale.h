// The main window. Data flows one way: the handlers read the controls, the
// engine (IntPartition) counts and lists, its callback hands each partition
// back, and the window writes it as a line into Results. The layout's geometry
// (FormGeometry) and Results' popups (ResultsPopups) are units of their own.
#pragma once

#include "MessageBoxes.h"
#include "ui_U_Morvale.h"

#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>

class TFormGeometry;
class TResultsPopups;

class TForm1 : public QWidget, private Ui::TForm1 {
    Q_OBJECT

public:
    // The modes of TypeRGrp, by item index.
    enum TMode { AllPartitions = 0, WithKParts = 1, WithMaxPartK = 2 };

    explicit TForm1(TMessageBoxes boxes = ModalMessageBoxes(), QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void FormActivate();
    void GenBtnClick();
    void RankBtnClick();
    void NSpinExit();
    void StaticText1Click();

private:
    bool ShowPartition();
    void WriteHeader(const QString& firstLine, int64_t total);
    void AppendLine(const QString& line);
    void FlushResults();
    void MoveResultsCaretToStart();
    void Guarded(const std::function<void()>& handler);

    TMessageBoxes Boxes;
    // Owned by the form and by Results.
    TFormGeometry* Geometry = nullptr;
    TResultsPopups* Popups = nullptr;
    // Lines written by the current command, and those not yet in Results.
    int32_t Shown = 0;
    QStringList PendingLines;
};
