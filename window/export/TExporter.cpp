// SPDX-License-Identifier: MIT
#include "TExporter.h"

#include "NumberFormat.h"
#include "UIntegerpartition.h"

#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <QThread>

#include <cmath>
#include <iterator>

namespace {

// Steps of the progress bar: a hundredth of a per cent each.
constexpr int ProgressSteps = 10000;
constexpr int TickMilliseconds = 100;

// "9.2 GB", in the largest decimal unit that is at least 1, up to EB.
QString Size(double bytes)
{
    static constexpr const char16_t* Units[] = {u"MB", u"GB", u"TB", u"PB", u"EB"};
    double shown = bytes / 1e6;
    size_t unit = 0;
    // 9.2e9 bytes start as 9200 MB and become 9.2 GB after one division. The second condition
    // keeps the index in the table, so larger sizes stay in EB.
    while (shown >= 1000 && unit + 1 < std::size(Units)) {
        shown /= 1000;
        ++unit;
    }
    return QStringLiteral("%1 %2").arg(shown, 0, 'f', unit == 0 ? 0 : 1).arg(QString::fromUtf16(Units[unit]));
}

} // namespace

QString TimeLeft(double seconds)
{
    struct TUnit {
        double Seconds;
        const char16_t* Name;
    };
    // Largest first, since the loop takes the first unit that fits twice: 5400 s is under two
    // hours and reads as 90 min, 119 s falls through to seconds.
    static constexpr TUnit Units[] = {{365.25 * 86400, u"years"}, {86400, u"days"}, {3600, u"h"}, {60, u"min"}};
    for (const TUnit& unit : Units) {
        if (seconds >= unit.Seconds * 2)
            return QStringLiteral("About %1 %2 left")
                .arg(std::round(seconds / unit.Seconds), 0, 'f', 0)
                .arg(QString::fromUtf16(unit.Name));
    }
    // Rounded up, so that 0 s appears only when nothing is left.
    return QStringLiteral("About %1 s left").arg(std::ceil(seconds), 0, 'f', 0);
}

TExporter::TExporter(TIntPartition& engine, TSaveAndPrint& saver, TMessageBoxes boxes, QWidget* owner)
    : QObject(owner), Engine(engine), Saver(saver), Boxes(std::move(boxes)), Owner(owner)
{
    Ticker.setInterval(TickMilliseconds);
    connect(&Ticker, &QTimer::timeout, this, &TExporter::ShowProgress);
}

TExporter::~TExporter()
{
    // The thread writes to Result and reads Shared, both members, so it must have ended before
    // they are destroyed. Finished is not emitted on this path.
    if (Thread) {
        Shared->Stop = true;
        Thread->wait();
        delete Thread;
    }
}

void TExporter::Start(const TListing& listing, const QString& fileName)
{
    // Still true after Cancel, until ThreadFinished has cleared Thread.
    if (Running()) {
        Boxes.ShowMessage(Owner, QStringLiteral("An export is already running. Wait for it to end, or cancel it, "
                                                "before starting another."));
        return;
    }
    RunGuarded(Owner, Boxes, [&] {
        // Counted with the engine handed in, here on its own thread; the
        // writing thread makes an engine of its own.
        const int64_t total = Engine.CountListing(listing);
        const QString path = Saver.AskPath(Owner, QStringLiteral("Export all partitions"), fileName,
                                           QStringLiteral("Text files (*.txt);;CSV files (*.csv);;All files (*)"));
        if (path.isEmpty())
            return;
        const TLineForm form = LineFormFor(path);
        // 50 million lines averaging 30 bytes come to 1.5e9, which asks with "1.5 GB"; exactly 1e9
        // does not ask.
        if (const double bytes = EstimatedBytes(Engine, listing, total, form); bytes > AskAboveBytes) {
            const QString question =
                FormatTemplate(u"The export writes %.0n lines, about ", {total}) + Size(bytes) +
                QStringLiteral(", to %1.\n\nGo on?").arg(QDir::toNativeSeparators(path));
            if (!Boxes.Ask(Owner, question))
                return;
        }
        Path = path;
        Total = total;
        // An earlier export's outcome must not survive into this one.
        Result = {};
        Shared = std::make_unique<TExportProgress>();
        // The thread gets its own copies of listing, form and path, but only a bare pointer to the
        // progress, so Shared may be reset only after the thread has ended. Result has no lock:
        // this side reads it only after wait().
        Thread = QThread::create([this, listing, form, path, shared = Shared.get()] {
            TIntPartition engine;
            Result = ExportListing(path, listing, form, engine, *shared);
        });
        // Connected before the start, so even a very short export is noticed. The signal comes
        // from the writing thread and is queued to this object's own.
        connect(Thread, &QThread::finished, this, &TExporter::ThreadFinished);

        Progress = new QProgressDialog(Owner);
        Progress->setObjectName(QStringLiteral("ExportProgress"));
        Progress->setWindowTitle(QStringLiteral("Exporting partitions"));
        Progress->setAccessibleName(QStringLiteral("Export progress"));
        Progress->setCancelButtonText(QStringLiteral("Cancel"));
        Progress->setRange(0, ProgressSteps);
        // Otherwise the dialog would reset and hide itself on reaching its maximum, while the file
        // may still have to be committed.
        Progress->setAutoClose(false);
        Progress->setAutoReset(false);
        Progress->setMinimumDuration(0);
        // The window goes on being used while the export runs.
        Progress->setWindowModality(Qt::NonModal);
        connect(Progress, &QProgressDialog::canceled, this, &TExporter::Cancel);
        // Fills in the label before the dialog appears; with no lines written yet it gives no time
        // left.
        ShowProgress();
        Progress->show();
        Clock.start();
        Ticker.start();
        Thread->start();
    });
}

void TExporter::ShowProgress()
{
    if (!Progress || !Shared)
        return;
    const int64_t lines = Shared->Lines.load(std::memory_order_relaxed);
    // An empty listing counts as complete, which avoids dividing by zero.
    const double share = Total > 0 ? double(lines) / double(Total) : 1.0;
    Progress->setValue(int(std::lround(share * ProgressSteps)));
    QString left = QStringLiteral("Working out the time left");
    // Assumes the average pace so far holds: 2 of 10 million lines in 20 s leave 20 * 8 / 2 = 80
    // s.
    if (lines > 0 && Clock.isValid())
        left = TimeLeft(double(Clock.elapsed()) / 1000.0 * double(Total - lines) / double(lines));
    Progress->setLabelText(FormatTemplate(u"Writing the %.0n partitions to ", {Total}) + QFileInfo(Path).fileName() +
                           u'\n' + FormatTemplate(u"%.0n lines written", {lines}) +
                           QStringLiteral(", %1 %\n").arg(share * 100.0, 0, 'f', 1) + left);
}

void TExporter::Cancel()
{
    // Only raises the flag. The thread ends by itself soon after, and ThreadFinished cleans up as
    // for any other ending.
    if (Shared)
        Shared->Stop = true;
}

void TExporter::ThreadFinished()
{
    Ticker.stop();
    // finished is emitted just before the thread really ends, and a QThread must not be deleted
    // while it runs.
    Thread->wait();
    delete Thread;
    Thread = nullptr;
    if (Progress)
        Progress->deleteLater();
    Progress = nullptr;
    // Copied, so that the outcome reported below stays this export's even if another starts while
    // the error box is open.
    const TExportResult result = Result;
    Shared.reset();
    if (result.End == TExportEnd::Failed)
        Boxes.ShowError(Owner, QStringLiteral("Could not export to %1: %2")
                                   .arg(QDir::toNativeSeparators(Path), result.Failure));
    // Last, when Running() is already false, so a connected slot can start the next export.
    emit Finished(result.End);
}
