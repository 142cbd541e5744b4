// SPDX-License-Identifier: MIT
// An export run in a process of its own, for ended_export.py to end midway,
// cancel, fail or let finish:
//   EndedExport PATH N run       writes all partitions of N, until a signal ends it
//   EndedExport PATH N cancel    stops once 100,000 lines are written
//   EndedExport PATH N fail      under a 4 MB limit on the size of a file
//   EndedExport PATH N done      writes them all
// and prints how it ended ("Done", "Cancelled", "Failed: <reason>").
#include "ExportJob.h"
#include "UIntegerpartition.h"

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const std::string_view mode = argv[3];
    TListing listing;
    listing.N = std::atoi(argv[2]);
    if (mode == "fail") {
        // A write past the limit fails with EFBIG rather than ending the program.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4 << 20, 4 << 20};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    TIntPartition engine;
    TExportProgress progress;
    std::thread canceller;
    if (mode == "cancel")
        canceller = std::thread([&progress] {
            while (progress.Lines.load() < 100000)
                std::this_thread::yield();
            progress.Stop.store(true);
        });
    const TExportResult result = ExportListing(path, listing, TLineForm::Braces, engine, progress);
    if (canceller.joinable()) {
        // Ended before the canceller's look: let it go.
        progress.Lines.store(100000);
        canceller.join();
    }
    switch (result.End) {
    case TExportEnd::Done:
        std::puts("Done");
        break;
    case TExportEnd::Cancelled:
        std::puts("Cancelled");
        break;
    case TExportEnd::Failed:
        std::printf("Failed: %s\n", result.Failure.toLocal8Bit().constData());
        break;
    }
    return 0;
}
