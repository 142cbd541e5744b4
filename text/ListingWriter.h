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
//
// On more threads (SetThreads), a listing of more than one block is cut into
// blocks of consecutive ranks, each formatted by a thread with an engine of
// its own, which starts the block's walk at its first rank; the calling
// thread hands the blocks to the sink in order. The bytes are the same as on
// one thread, in pieces of up to a block, and no more than two blocks a
// thread are held at once.
#pragma once

#include "Listing.h"
#include "PartitionLine.h"
#include "UIntegerpartition.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <memory>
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
    // The most threads a listing is formatted on: each holds two blocks of
    // about BufferBytes.
    static constexpr int32_t MostThreads = 256;

    // Walks its listings with Engine, which nothing else may use while a
    // listing is written.
    TListingWriter(TByteSink Sink, TLineForm Form, TIntPartition& Engine);

    // Called after every Every lines (Every >= 1) while a listing is written;
    // on more than one thread, once a block is handed on after Every more
    // lines, from the calling thread.
    void SetProgress(TListingProgress Progress, int64_t Every = DefaultProgressEvery);
    // The threads that format the lines of the next Write, from 1 (the
    // default: the calling thread alone) to MostThreads; others are taken as
    // the nearest of these. A block holds as many lines as BlockBytes can
    // hold at their longest (at least one). A listing of one block, or one
    // the engine cannot rank into (N above 405), is written on the calling
    // thread.
    void SetThreads(int32_t Threads, int64_t BlockBytes = BufferBytes);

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
    // Write on the calling thread alone.
    TListingWritten WriteHere(const TListing& Listing, TListingRange Range);
    // Write on Threads threads, for a listing the engine counts
    // (ListingBlocks.cpp).
    TListingWritten WriteInBlocks(const TListing& Listing, TListingRange Range);

    TIntPartition& Engine;
    TByteSink Sink;
    TLineForm Form;
    TListingProgress Progress;
    int64_t ProgressEvery = DefaultProgressEvery;
    int32_t Threads = 1;
    int64_t BlockBytes = BufferBytes;
    // A char the buffer grows by is left as it is, not cleared: the pages
    // of the buffer are touched only as lines are written into them, and a
    // command that writes one line does not clear a megabyte first.
    struct TUnclearedChars : std::allocator<char> {
        template <typename U>
        struct rebind {
            using other = TUnclearedChars;
        };
        void construct(char* At) noexcept { ::new (static_cast<void*>(At)) char; }
        void construct(char* At, char Value) noexcept { *At = Value; }
    };
    std::vector<char, TUnclearedChars> Buffer;
    int64_t Used = 0;
    bool SinkFailed = false;
};
