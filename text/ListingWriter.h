// SPDX-License-Identifier: MIT
// Writes the partitions of a listing as text, one partition line each ("{8,3,1}"
// or, in CSV form, "8,3,1"), every line ended by '\n', in the listing's reverse
// lexicographic order. For the partitions of 4 with 2 parts it writes
//   {3,1}
//   {2,2}
// The lines go into one large buffer, handed to a sink each time it fills and
// once at the end, so a listing of any length takes constant memory and runs at
// the walk's speed. `morvale list` and the window's export both write through
// it, so a file holds the same bytes whichever wrote it.
#pragma once

#include "Listing.h"
#include "PartitionLine.h"
#include "UIntegerpartition.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

// Takes Size bytes at Data; returns false when they could not be written,
// which stops the writer.
using TByteSink = std::function<bool(const char* Data, size_t Size)>;
// Told how many lines have been written so far; returns false to stop.
using TListingProgress = std::function<bool(int64_t LinesWritten)>;

// Which lines of the listing are written.
struct TListingRange {
    // The 1-based rank, within the listing, of the first line written. A
    // start past the listing's end writes nothing.
    int64_t Start = 1;
    // The most lines written; negative for every line from Start on.
    int64_t Limit = -1;
};

enum class TListingEnd {
    Done,       // every line of the range is written
    SinkFailed, // the sink refused bytes: what it took before is all there is
    Stopped,    // the progress callback asked to stop
};

struct TListingWritten {
    // Lines written into the buffer, all of them whole; after SinkFailed the
    // sink may have taken fewer.
    int64_t Lines = 0;
    TListingEnd End = TListingEnd::Done;
};

class TListingWriter {
public:
    // Bytes the buffer holds before it is handed to the sink.
    static constexpr int64_t BufferBytes = int64_t{1} << 20;
    // Lines between two calls of the progress callback.
    static constexpr int64_t DefaultProgressEvery = 4096;

    explicit TListingWriter(TByteSink Sink, TLineForm Form = TLineForm::Braces,
                            TIntPartition& Engine = IntPartition);

    // Called after every Every lines (Every >= 1) while a listing is written.
    void SetProgress(TListingProgress Progress, int64_t Every = DefaultProgressEvery);

    // Writes the lines of Range from Listing and hands every byte to the
    // sink before it returns. The engine's errors (ERangeError for a listing
    // it cannot walk, EEngineBusy inside another listing) pass through, with
    // the whole lines before them already handed on.
    TListingWritten Write(const TListing& Listing, TListingRange Range = {});

    // Text of the caller's own, such as a header, through the same buffer:
    // it goes out before the lines written after it. False when the sink
    // failed.
    bool WriteText(std::string_view Text);
    // Hands what the buffer holds to the sink; false when it failed.
    bool Flush();

private:
    // Makes room for Size more bytes, flushing when the buffer cannot take
    // them; false when the sink failed.
    bool MakeRoom(int64_t Size);

    TByteSink Sink;
    TLineForm Form;
    TIntPartition& Engine;
    TListingProgress Progress;
    int64_t ProgressEvery = DefaultProgressEvery;
    std::vector<char> Buffer;
    int64_t Used = 0;
    bool SinkFailed = false;
};
