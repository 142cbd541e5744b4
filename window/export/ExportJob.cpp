// SPDX-License-Identifier: MIT
#include "ExportJob.h"

#include "ListingWriter.h"
#include "ReplacingFile.h"
#include "SaveAndPrint.h"
#include "UIntegerpartition.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <new>
#include <thread>

TLineForm LineFormFor(const QString& path)
{
    return path.endsWith(u".csv", Qt::CaseInsensitive) ? TLineForm::Csv : TLineForm::Braces;
}

namespace {

// Where the file system has no unnamed temporary files, the export writes to
// a named one beside the target, the target's name, a dot and 6 random
// letters (QTemporaryFile's ".XXXXXX", as QSaveFile named it before); a run
// killed midway (SIGKILL, or a crash) leaves it. Those
// of an earlier run are removed before the target is written again: only
// regular files (not links, not folders) of exactly that name, owned by this
// user, in the target's own folder.
void RemoveEarlierTemporaries(const QString& path)
{
    const QFileInfo target(path);
    const QDir folder = target.absoluteDir();
    const QRegularExpression leftover(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(target.fileName()) + QStringLiteral("\\.[A-Za-z]{6}")));
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (!leftover.match(name).hasMatch())
            continue;
        const QByteArray local = QFile::encodeName(folder.filePath(name));
        struct stat status {};
        if (::lstat(local.constData(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid())
            continue;
        ::unlink(local.constData());
    }
}

} // namespace

TExportResult ExportListing(const QString& path, const TListing& listing, TLineForm form, TIntPartition& engine,
                            TExportProgress& progress)
{
    TExportResult result;
    const auto failed = [&result](const QString& why) {
        result.End = TExportEnd::Failed;
        result.Failure = why;
        return result;
    };
    if (std::optional<QString> refused = RefusedTarget(path))
        return failed(*refused);
    RemoveEarlierTemporaries(path);
    // Its destructor removes the temporary file of a file not committed.
    TReplacingFile file(path);
    if (!file.Open())
        return failed(file.ErrorString());
    const TByteSink sink = [&file](const char* data, size_t size) { return file.Write(data, qint64(size)); };
    TListingWriter writer(sink, form, engine);
    // The lines are formatted on every core; the file takes them in order.
    writer.SetThreads(int32_t(std::max(1U, std::thread::hardware_concurrency())));
    writer.SetProgress([&progress](int64_t lines) {
        progress.Lines.store(lines, std::memory_order_relaxed);
        return !progress.Stop.load(std::memory_order_relaxed);
    });
    TListingWritten written;
    try {
        written = writer.Write(listing);
    } catch (const std::bad_alloc&) {
        return failed(QStringLiteral("Out of memory"));
    } catch (const std::exception& error) {
        return failed(QString::fromUtf8(error.what()));
    }
    result.Lines = written.Lines;
    switch (written.End) {
    case TListingEnd::SinkFailed:
        return failed(file.ErrorString());
    case TListingEnd::Stopped:
        result.End = TExportEnd::Cancelled;
        return result;
    case TListingEnd::Done:
        break;
    }
    // The last lines may have gone out after the last look at the stop.
    if (progress.Stop.load()) {
        result.End = TExportEnd::Cancelled;
        return result;
    }
    if (!file.Commit())
        return failed(file.ErrorString());
    progress.Lines.store(written.Lines);
    return result;
}

double EstimatedBytes(TIntPartition& engine, const TListing& listing, int64_t count, TLineForm form)
{
    if (count <= 0)
        return 0;
    constexpr int64_t Samples = 256;
    const auto meanLine = [&](const TListing& sampled, int64_t total) {
        const int64_t taken = std::min(total, Samples);
        double bytes = 0;
        for (int64_t i = 0; i < taken; ++i) {
            // Ranks from 1 to the total, evenly spaced.
            const int64_t rank =
                1 + int64_t(double(total - 1) * double(i) / double(std::max<int64_t>(taken - 1, 1)));
            engine.PartitionAtListingRank(sampled, rank);
            bytes += double(PartitionLineString(engine.Parts.First(engine.PartCount), form).size() + 1);
        }
        return bytes / double(taken);
    };
    try {
        return meanLine(listing, count) * double(count);
    } catch (const ERangeError&) {
        // A listing the engine cannot rank into takes the mean line of all
        // partitions of its N.
        TListing all;
        all.N = listing.N;
        return meanLine(all, engine.CountListing(all)) * double(count);
    }
}
