// SPDX-License-Identifier: MIT
// The listing writer on more threads. The range is cut into blocks of
// BlockLines consecutive ranks; block k goes to slot k % Slots, which holds
// it from the moment a worker formats it until the calling thread has handed
// it to the sink. A worker that takes block k waits until block k - Slots is
// handed on, so the slots are never more than Slots blocks ahead of the sink
// and the block the sink waits for is always being formatted.
#include "ListingWriter.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

// The most bytes of a line of a partition of N with its line end.
int64_t LineBytes(int32_t N)
{
    return LongestLineOfSum(N) - WidestPart + 1;
}

struct TBlock {
    std::vector<char> Bytes;
    int64_t Used = 0;
    int64_t Lines = 0;
    // The block whose lines these are, once formatted; -1 before.
    int64_t Ready = -1;
    // Told when the block before in this slot is handed on: the one worker
    // that waits for the slot wakes, not every worker.
    std::condition_variable Freed;
};

class TBlockRun {
public:
    TBlockRun(const TListing& AListing, TLineForm AForm, int64_t AFirstRank, int64_t ATotalLines, int64_t ABlockLines,
              int32_t Workers)
        : Listing(AListing), Form(AForm), FirstRank(AFirstRank), TotalLines(ATotalLines), BlockLines(ABlockLines),
          BlockCount((ATotalLines + ABlockLines - 1) / ABlockLines), Slots(2 * size_t(Workers))
    {
        Threads.reserve(size_t(Workers));
        try {
            for (int32_t i = 0; i < Workers; ++i)
                Threads.emplace_back([this] { Work(); });
        } catch (...) {
            Join();
            throw;
        }
    }
    TBlockRun(const TBlockRun&) = delete;
    TBlockRun& operator=(const TBlockRun&) = delete;
    ~TBlockRun() { Join(); }

    [[nodiscard]] int64_t Blocks() const { return BlockCount; }

    // Block K once it is formatted; nothing when the run stopped first.
    const TBlock* WaitFor(int64_t K)
    {
        std::unique_lock lock(Lock);
        TBlock& slot = SlotOf(K);
        BlockReady.wait(lock, [&] { return slot.Ready == K || Stopping.load(); });
        return slot.Ready == K ? &slot : nullptr;
    }

    // Block K is with the sink: its slot may take the next block.
    void HandedOn(int64_t K)
    {
        {
            const std::lock_guard lock(Lock);
            Handed = K + 1;
        }
        SlotOf(K).Freed.notify_one();
    }

    // Stops the workers, waits for them and passes on the first error one
    // of them met.
    void Finish()
    {
        Join();
        if (Failure) {
            const std::exception_ptr failure = std::exchange(Failure, nullptr);
            std::rethrow_exception(failure);
        }
    }

private:
    void Join()
    {
        Stop();
        for (std::thread& thread : Threads)
            if (thread.joinable())
                thread.join();
    }

    TBlock& SlotOf(int64_t K) { return Slots[size_t(K % int64_t(Slots.size()))]; }

    void Stop()
    {
        {
            const std::lock_guard lock(Lock);
            Stopping.store(true);
        }
        for (TBlock& slot : Slots)
            slot.Freed.notify_all();
        BlockReady.notify_all();
    }

    void Work()
    {
        try {
            TIntPartition engine;
            for (;;) {
                const int64_t k = NextBlock.fetch_add(1);
                if (k >= BlockCount)
                    return;
                TBlock& slot = SlotOf(k);
                {
                    std::unique_lock lock(Lock);
                    slot.Freed.wait(lock, [&] { return k < Handed + int64_t(Slots.size()) || Stopping.load(); });
                    if (Stopping.load())
                        return;
                }
                Format(engine, k, slot);
                bool awaited = false;
                {
                    const std::lock_guard lock(Lock);
                    slot.Ready = k;
                    awaited = k == Handed;
                }
                // Only the block the sink waits for wakes it.
                if (awaited)
                    BlockReady.notify_one();
            }
        } catch (...) {
            {
                const std::lock_guard lock(Lock);
                if (!Failure)
                    Failure = std::current_exception();
            }
            Stop();
        }
    }

    void Format(TIntPartition& Engine, int64_t K, TBlock& Slot)
    {
        const int64_t lines = std::min(BlockLines, TotalLines - K * BlockLines);
        const int64_t room = LongestLineOfSum(Listing.N) + 1;
        if (Slot.Bytes.empty())
            Slot.Bytes.resize(size_t(BlockLines * LineBytes(Listing.N) + room));
        char* begin = Slot.Bytes.data();
        char* out = begin;
        int64_t written = 0;
        Engine.GenerateListingFrom(Listing, FirstRank + K * BlockLines, [&] {
            if (Slot.Bytes.data() + Slot.Bytes.size() - out < room) [[unlikely]] {
                const ptrdiff_t used = out - begin;
                Slot.Bytes.resize(Slot.Bytes.size() * 2);
                begin = Slot.Bytes.data();
                out = begin + used;
            }
            out = WritePartitionLine(out, Engine.Parts.First(Engine.PartCount), Form);
            *out++ = '\n';
            return ++written < lines && !Stopping.load(std::memory_order_relaxed);
        });
        Slot.Used = out - begin;
        Slot.Lines = written;
    }

    const TListing& Listing;
    const TLineForm Form;
    const int64_t FirstRank;
    const int64_t TotalLines;
    const int64_t BlockLines;
    const int64_t BlockCount;
    std::vector<TBlock> Slots;
    std::vector<std::thread> Threads;
    std::atomic<int64_t> NextBlock{0};
    std::atomic<bool> Stopping{false};
    std::mutex Lock;
    std::condition_variable BlockReady;
    // Blocks handed to the sink, under Lock.
    int64_t Handed = 0;
    // The first error of a worker, under Lock.
    std::exception_ptr Failure;
};

} // namespace

TListingWritten TListingWriter::WriteInBlocks(const TListing& Listing, TListingRange Range)
{
    TListingWritten written;
    const int64_t count = Engine.CountListing(Listing);
    const int64_t blockLines = std::max<int64_t>(1, BlockBytes / LineBytes(Listing.N));
    if (Range.Start > count)
        return WriteHere(Listing, Range);
    int64_t total = count - Range.Start + 1;
    if (Range.Limit >= 0)
        total = std::min(total, Range.Limit);
    if (total <= blockLines)
        return WriteHere(Listing, Range);
    // What WriteText put in the buffer goes first.
    if (!Flush()) {
        written.End = TListingEnd::SinkFailed;
        return written;
    }
    const int32_t workers = int32_t(std::min<int64_t>(Threads, (total + blockLines - 1) / blockLines));
    TBlockRun run(Listing, Form, Range.Start, total, blockLines, workers);
    int64_t nextProgress = ProgressEvery;
    for (int64_t k = 0; k < run.Blocks(); ++k) {
        const TBlock* const block = run.WaitFor(k);
        if (!block)
            break;
        if (block->Used > 0 && !Sink(block->Bytes.data(), size_t(block->Used))) {
            SinkFailed = true;
            written.End = TListingEnd::SinkFailed;
            break;
        }
        written.Lines += block->Lines;
        run.HandedOn(k);
        if (written.Lines >= nextProgress) {
            nextProgress = (written.Lines / ProgressEvery + 1) * ProgressEvery;
            if (Progress && !Progress(written.Lines)) {
                written.End = TListingEnd::Stopped;
                break;
            }
        }
    }
    run.Finish();
    return written;
}
