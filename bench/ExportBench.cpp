// SPDX-License-Identifier: MIT
// "Export all partitions…" as the user meets it: from the file dialog's OK
// (the driver answers at once) to the file in place, its progress window
// shown, against a bare ZS1 writer (std::to_chars into a 1 MB buffer handed
// to fwrite) writing the same bytes to the same folder; and what the
// progress reports cost the writer. Runs on Qt's offscreen platform with a
// 1280 x 1024 screen unless QT_QPA_PLATFORM names another.
#include "BareZs1Writer.h"
#include "Compare.h"
#include "ExportJob.h"
#include "FormDriver.h"
#include "ListingWriter.h"
#include "TExporter.h"
#include "UIntegerpartition.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

#include <unistd.h>

namespace {

TFormDriver* Driver = nullptr;
QString Folder;

// All partitions of n written as {a,b,...} lines to `path` by the bare
// writer, and its data flushed to the disk (fdatasync) before it is closed,
// as the export's commit (TReplacingFile) flushes its file before it takes the
// name.
bool BareWrite(int n, const QString& path)
{
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file)
        return false;
    const bool written = WriteAllPartitions(n, file) && std::fflush(file) == 0 && ::fdatasync(::fileno(file)) == 0;
    return std::fclose(file) == 0 && written;
}

// Ctrl+E in the window, the dialog answering `path`, until the export ends.
bool ExportThroughTheWindow(const QString& path)
{
    auto* exporter = Driver->Form.findChild<TExporter*>();
    bool done = false;
    bool written = false;
    const QMetaObject::Connection ended =
        QObject::connect(exporter, &TExporter::Finished, exporter, [&](TExportEnd end) {
            done = true;
            written = end == TExportEnd::Done;
        });
    Driver->SavePath = path;
    // What Ctrl+E runs; the progress window may hold the activation, which
    // the key would need.
    for (QAction* action : Driver->Form.actions()) {
        if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_E))
            action->trigger();
    }
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QObject::disconnect(ended);
    return written;
}

void BM_ExportAll(benchmark::State& state)
{
    const auto n = static_cast<int>(state.range(0));
    Driver->Enter("NSpin", QString::number(n));
    Driver->ChooseMode(0);
    const QString exported = Folder + QStringLiteral("/exported.txt");
    const QString bare = Folder + QStringLiteral("/bare.txt");
    bool ok = true;
    TSideBySide rounds;
    for (auto _ : state) {
        // Each side removes its file of the round before, and writes anew.
        state.SetIterationTime(rounds.Round(
            [&] {
                QFile::remove(exported);
                ok = ExportThroughTheWindow(exported) && ok;
            },
            [&] {
                QFile::remove(bare);
                ok = BareWrite(n, bare) && ok;
            }));
    }
    if (!ok || QFileInfo(exported).size() != QFileInfo(bare).size())
        state.SkipWithError("the export and the bare writer wrote different files");
    state.counters["MB"] = double(QFileInfo(exported).size()) / 1e6;
    state.counters["export_ms"] = rounds.MedianSubjectSeconds() * 1000.0;
    state.counters["bare_ms"] = rounds.MedianReferenceSeconds() * 1000.0;
    state.counters["ratio"] = rounds.MedianRatio();
}
BENCHMARK(BM_ExportAll)->ArgName("N")->Arg(75)->UseManualTime()->Unit(benchmark::kMillisecond);

// The writer with the export's progress reports (every 4096 lines, a store
// and a load of an atomic) against the same writer without them, both into a
// sink that keeps nothing, where their cost shows most.
void BM_ProgressCost(benchmark::State& state)
{
    TListing listing;
    listing.N = static_cast<int32_t>(state.range(0));
    TIntPartition engine;
    TExportProgress progress;
    int64_t bytes = 0;
    const TByteSink sink = [&bytes](const char*, size_t size) {
        bytes += int64_t(size);
        return true;
    };
    const auto reported = [&] {
        TListingWriter writer(sink, TLineForm::Braces, engine);
        writer.SetProgress([&progress](int64_t lines) {
            progress.Lines.store(lines, std::memory_order_relaxed);
            return !progress.Stop.load(std::memory_order_relaxed);
        });
        writer.Write(listing);
    };
    const auto silent = [&] {
        TListingWriter writer(sink, TLineForm::Braces, engine);
        writer.Write(listing);
    };
    TSideBySide rounds;
    for (auto _ : state)
        state.SetIterationTime(rounds.Round(reported, silent));
    benchmark::DoNotOptimize(bytes);
    state.counters["ratio"] = rounds.MedianRatio();
}
BENCHMARK(BM_ProgressCost)->ArgName("N")->Arg(75)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", DESKTOP_SCREEN);
    QApplication application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The files go to the build tree's disk, where the bare writer's go too.
    const QTemporaryDir folder(QStringLiteral(BENCH_OUTPUT_DIR "/export-XXXXXX"));
    Folder = folder.path();
    TFormDriver driver;
    Driver = &driver;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
