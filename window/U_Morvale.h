// The main window. Data flows one way: the handlers read the controls, the
// engine (IntPartition) counts and lists, its callback hands each partition
// back, and the window writes it as a line into Results.
#pragma once

#include "MessageBoxes.h"
#include "ui_U_Morvale.h"

#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <cstdint>
#include <functional>

class TForm1 : public QWidget, private Ui::TForm1 {
    Q_OBJECT

public:
    // The modes of TypeRGrp, by item index.
    enum TMode { AllPartitions = 0, WithKParts = 1, WithMaxPartK = 2 };

    explicit TForm1(TMessageBoxes boxes = ModalMessageBoxes(), QWidget* parent = nullptr);

    // The page the credit strip opens.
    [[nodiscard]] static QUrl HomePage();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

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
    void ScaleFromStoredLayout();
    bool ShowResultsToolTip(const QPoint& viewportPos, const QPoint& globalPos);
    void ShowResultsMenu(const QPoint& viewportPos, const QPoint& globalPos, bool fromKeyboard);
    void DockCreditStrip();

    TMessageBoxes Boxes;
    // Lines written by the current command, and those not yet in Results.
    int32_t Shown = 0;
    QStringList PendingLines;
};
