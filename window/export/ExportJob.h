// SPDX-License-Identifier: MIT
// Writing a whole listing to a file: every partition line, through the one
// streaming writer the command line's `list` uses, into a TReplacingFile that
// takes the file's place only once every line is written. Nothing of the
// window is touched, so it runs on a thread of its own.
#pragma once

#include "Listing.h"
#include "PartitionLine.h"

#include <QString>

#include <atomic>
#include <cstdint>

class TIntPartition;

// Shared between the thread that writes and the one that watches it.
struct TExportProgress {
    // Lines handed to the file so far.
    std::atomic<int64_t> Lines{0};
    // Set to stop the writing; it ends within a few thousand lines.
    std::atomic<bool> Stop{false};
};

enum class TExportEnd { Done, Cancelled, Failed };

struct TExportResult {
    TExportEnd End = TExportEnd::Done;
    // Why the file could not be written, for Failed.
    QString Failure;
    int64_t Lines = 0;
};

// {8,3,1} lines, or 8,3,1 where the file's name ends in .csv.
[[nodiscard]] TLineForm LineFormFor(const QString& path);

// Writes every partition of `listing` to `path` in `form`, each line ended by
// a line feed, with `engine` (which nothing else may use meanwhile) and the
// listing writer's threads, one a core (TListingWriter::SetThreads). Unless
// it ends Done, no file of that name is left by it: one there before stays
// as it was, and the temporary file beside it is gone.
TExportResult ExportListing(const QString& path, const TListing& listing, TLineForm form, TIntPartition& engine,
                            TExportProgress& progress);

// About how many bytes the listing's `count` lines take in `form`: the mean
// length of lines sampled at evenly spaced ranks, times the count.
[[nodiscard]] double EstimatedBytes(TIntPartition& engine, const TListing& listing, int64_t count, TLineForm form);
