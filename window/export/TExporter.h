// SPDX-License-Identifier: MIT
// "Export all partitions…": asks for a file with the save dialog, says the
// size first of an export above a gigabyte, then writes the whole listing on
// a thread of its own while a progress window shows the share done, the
// lines written and the time left, with Cancel (Esc). The window stays in
// use meanwhile: the thread walks the listing with an engine object of its
// own, never the one it is handed. One export runs at a time.
#pragma once

#include "ExportJob.h"
#include "MessageBoxes.h"
#include "SaveAndPrint.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <QTimer>

#include <memory>

class QThread;
class QWidget;

// The time an export has left: "About 12 s left", "About 3 min left", in the
// largest unit of which it is at least two.
[[nodiscard]] QString TimeLeft(double seconds);

class TExporter : public QObject {
    Q_OBJECT

public:
    // An export above this many bytes asks before it starts.
    static constexpr double AskAboveBytes = 1e9;

    // `engine` counts the listing and samples its lines' length before the
    // writing starts, `saver` asks for the file and `boxes` show what went
    // wrong; engine and saver outlive the exporter, which `owner` owns.
    TExporter(TIntPartition& engine, TSaveAndPrint& saver, TMessageBoxes boxes, QWidget* owner);
    // Stops a running export and waits for it: no file is left of it.
    ~TExporter() override;

    // Asks for a file, proposing `fileName`, and starts writing `listing`
    // there. Refused with a message while an export runs.
    void Start(const TListing& listing, const QString& fileName);

    [[nodiscard]] bool Running() const { return Thread != nullptr; }
    // The progress window of the running export, if any.
    [[nodiscard]] QProgressDialog* ProgressWindow() const { return Progress; }

signals:
    // The export has ended, its file in place (Done), gone (Cancelled) or
    // not written (Failed, after the error box).
    void Finished(TExportEnd end);

private slots:
    void ShowProgress();
    void ThreadFinished();

private:
    void Cancel();

    TIntPartition& Engine;
    TSaveAndPrint& Saver;
    TMessageBoxes Boxes;
    QWidget* Owner;
    // The running export's thread, path, line count and what it shares with
    // the thread.
    QThread* Thread = nullptr;
    QString Path;
    int64_t Total = 0;
    std::unique_ptr<TExportProgress> Shared;
    TExportResult Result;
    QPointer<QProgressDialog> Progress;
    QTimer Ticker;
    QElapsedTimer Clock;
};
