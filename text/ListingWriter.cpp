// SPDX-License-Identifier: MIT
#include "ListingWriter.h"

#include <algorithm>
#include <cstring>
#include <utility>

TListingWriter::TListingWriter(TByteSink ASink, TLineForm AForm, TIntPartition& AEngine)
    : Engine(AEngine), Sink(std::move(ASink)), Form(AForm)
{
}

void TListingWriter::SetProgress(TListingProgress AProgress, int64_t Every)
{
    Progress = std::move(AProgress);
    ProgressEvery = std::max<int64_t>(Every, 1);
}

void TListingWriter::SetThreads(int32_t AThreads, int64_t ABlockBytes)
{
    Threads = std::clamp(AThreads, 1, MostThreads);
    BlockBytes = std::clamp<int64_t>(ABlockBytes, 1, BufferBytes);
}

bool TListingWriter::Flush()
{
    // A failure is final: once the sink has refused bytes it is not called again from here, and
    // each later flush reports false.
    if (SinkFailed)
        return false;
    if (Used > 0 && !Sink(Buffer.data(), size_t(Used)))
        SinkFailed = true;
    // The buffer counts as empty even after a refusal, so refused bytes are dropped rather than
    // offered twice.
    Used = 0;
    return !SinkFailed;
}

bool TListingWriter::MakeRoom(int64_t Size)
{
    if (Buffer.empty())
        Buffer.resize(size_t(BufferBytes));
    // Enough room is not yet success: a sink that failed earlier still makes this false.
    if (int64_t(Buffer.size()) - Used >= Size)
        return !SinkFailed;
    if (!Flush())
        return false;
    // The flush has set Used to 0, so the buffer grows only when Size alone exceeds all of it, as
    // a text longer than BufferBytes does.
    if (int64_t(Buffer.size()) < Size)
        Buffer.resize(size_t(Size));
    return true;
}

bool TListingWriter::WriteText(std::string_view Text)
{
    if (!MakeRoom(int64_t(Text.size())))
        return false;
    std::memcpy(Buffer.data() + Used, Text.data(), Text.size());
    Used += int64_t(Text.size());
    return true;
}

TListingWritten TListingWriter::Write(const TListing& Listing, TListingRange Range)
{
    TListingWritten written;
    if (SinkFailed) {
        written.End = TListingEnd::SinkFailed;
        return written;
    }
    if (Range.Limit == 0 || Range.Start < 1)
        return written;
    // Blocks are cut by rank from the listing's count, so an N outside this range is walked on the
    // calling thread.
    if (Threads > 1 && Listing.N >= 1 && Listing.N <= MaxCountableN)
        return WriteInBlocks(Listing, Range);
    return WriteHere(Listing, Range);
}

TListingWritten TListingWriter::WriteHere(const TListing& Listing, TListingRange Range)
{
    TListingWritten written;
    if (Buffer.empty())
        Buffer.resize(size_t(BufferBytes));
    int64_t lines = 0;
    int64_t nextProgress = ProgressEvery;
    const int64_t limit = Range.Limit;
    TListingEnd end = TListingEnd::Done;
    const auto writeLine = [&] {
        // The comparison is <= because the line end needs one byte more: with 10 bytes free and a
        // longest line of 10, the '\n' would not fit. MakeRoom is called only then.
        const std::span<const int32_t> parts = Engine.Parts.First(Engine.PartCount);
        // Room for the longest line of this many parts and its line end.
        if (int64_t(Buffer.size()) - Used <= LongestLine(int64_t(parts.size())) && !MakeRoom(LongestLine(int64_t(parts.size())) + 1)) {
            end = TListingEnd::SinkFailed;
            return false;
        }
        char* const out = WritePartitionLine(Buffer.data() + Used, parts, Form);
        *out = '\n';
        Used = out + 1 - Buffer.data();
        ++lines;
        // A negative limit never matches, as lines is at least 1 here. The limit is tested before
        // progress, so the line that reaches it ends the walk as Done without a progress call.
        if (lines == limit)
            return false;
        if (lines == nextProgress) {
            nextProgress += ProgressEvery;
            if (Progress && !Progress(lines)) {
                end = TListingEnd::Stopped;
                return false;
            }
        }
        return true;
    };
    try {
        // The walk starts at the partition of rank Start, found by its rank.
        Engine.GenerateListingFrom(Listing, Range.Start, writeLine);
    } catch (...) {
        // Hands on the whole lines written before the error; the result is ignored because the
        // error itself is passed on.
        Flush();
        throw;
    }
    written.Lines = lines;
    // A stopped listing is flushed too, and a sink that fails now replaces Stopped or Done.
    if (end != TListingEnd::SinkFailed && !Flush())
        end = TListingEnd::SinkFailed;
    written.End = end;
    return written;
}
