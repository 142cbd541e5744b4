// libFuzzer target for the engine. Each input is read as a series of calls
// (counts, listings with a callback that stops after a chosen number of
// partitions, ranks) and every result is checked against the invariants a
// correct engine keeps. A broken invariant or an unexpected error aborts.
#include "UIntegerpartition.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Partition = std::vector<int32_t>;

void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

Partition Current()
{
    const auto parts = IntPartition.Parts.First(IntPartition.PartCount);
    return {parts.begin(), parts.end()};
}

void RequirePartitionOf(int32_t n, const Partition& p)
{
    Require(!p.empty(), "a partition has parts");
    int64_t sum = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        Require(p[i] >= 1, "parts are positive");
        Require(i == 0 || p[i] <= p[i - 1], "parts never increase");
        sum += p[i];
    }
    Require(sum == n, "parts sum to N");
}

// The walk of one listing: validity, strict order, the mode's filter, and
// for its first few partitions that their ranks agree with their order.
struct TListingCheck {
    int32_t N = 0;
    int32_t Parts = 0;   // 0: any number
    int32_t Largest = 0; // 0: any
    int64_t StopAfter = 0;
    int64_t Emitted = 0;
    int64_t PreviousRank = 0;
    Partition Previous;

    bool operator()()
    {
        const Partition p = Current();
        RequirePartitionOf(N, p);
        Require(Parts == 0 || int32_t(p.size()) == Parts, "listing keeps the number of parts");
        Require(Largest == 0 || p[0] == Largest, "listing keeps the largest part");
        Require(Emitted == 0 || Previous > p, "listing strictly decreases");
        ++Emitted;
        if (Emitted <= 16) {
            const int64_t rank = IntPartition.RankOfPartition();
            Require(rank > PreviousRank, "ranks increase along a listing");
            Require(Parts != 0 || Largest != 0 || rank == Emitted, "the j-th partition has rank j");
            PreviousRank = rank;
        }
        Previous = p;
        return Emitted < StopAfter;
    }
};

void FuzzCount(FuzzedDataProvider& data)
{
    const auto n = data.ConsumeIntegralInRange<int32_t>(1, 375);
    const auto k = data.ConsumeIntegralInRange<int32_t>(-3, 400);
    if (k < 0) {
        try {
            IntPartition.CountPartitions(n, k);
            Require(false, "negative K is refused");
        } catch (const ERangeError&) {
        }
        return;
    }
    const int64_t count = IntPartition.CountPartitions(n, k);
    Require(IntPartition.Count == count, "Count keeps the last count");
    Require(count >= 0, "counts are not negative");
    Require(k <= n || count == 0, "K above N has no partitions");
    Require(!(k == n || k == 1) || count == 1, "one partition with 1 or N parts");
    Require(k != 0 || count >= IntPartition.CountWithParts(n, std::max(1, n / 2)), "all include each K");
}

void FuzzGenerate(FuzzedDataProvider& data, bool byLargest)
{
    const auto n = data.ConsumeIntegralInRange<int32_t>(1, 375);
    const auto k = data.ConsumeIntegralInRange<int32_t>(byLargest ? -2 : 0, n + 2);
    const auto stopAfter = data.ConsumeIntegralInRange<int64_t>(1, 2000);
    TListingCheck check;
    check.N = n;
    check.Parts = byLargest ? 0 : k;
    check.Largest = byLargest ? k : 0;
    check.StopAfter = stopAfter;
    TPartitionEvent callback = [&check] { return check(); };
    if (byLargest) {
        IntPartition.GenerateByMaxPart(n, k, callback);
    } else {
        IntPartition.Generate(n, k, callback);
        Require(IntPartition.Count == check.Emitted, "Generate counts what it emits");
    }
    if (check.Emitted > 0)
        Require(Current() == check.Previous, "Parts keep the last partition emitted");
    const int64_t total = (k == 0) ? (byLargest ? 0 : TIntPartition::CountAll(n))
                                   : (k < 0 ? 0 : TIntPartition::CountWithParts(n, k));
    Require(check.Emitted == std::min(total, stopAfter), "a listing emits its count, or stops when told");
}

void FuzzRank(FuzzedDataProvider& data)
{
    const auto n = data.ConsumeIntegralInRange<int32_t>(1, 375);
    const int64_t total = IntPartition.CountAll(n);
    const int64_t rank = data.ConsumeBool() ? data.ConsumeIntegralInRange<int64_t>(1, total)
                                            : data.ConsumeIntegral<int64_t>();
    if (rank < 1 || rank > total) {
        try {
            IntPartition.PartitionAtRank(n, rank);
            Require(false, "ranks outside the listing are refused");
        } catch (const ERangeError&) {
        }
        return;
    }
    IntPartition.PartitionAtRank(n, rank);
    const Partition here = Current();
    RequirePartitionOf(n, here);
    Require(IntPartition.RankOfPartition() == rank, "RankOfPartition inverts PartitionAtRank");
    if (rank < total) {
        IntPartition.PartitionAtRank(n, rank + 1);
        Require(here > Current(), "the next rank is the next partition");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    FuzzedDataProvider data(bytes, size);
    for (int call = 0; call < 8 && data.remaining_bytes() > 0; ++call) {
        switch (data.ConsumeIntegralInRange(0, 3)) {
        case 0:
            FuzzCount(data);
            break;
        case 1:
            FuzzGenerate(data, false);
            break;
        case 2:
            FuzzGenerate(data, true);
            break;
        default:
            FuzzRank(data);
            break;
        }
    }
    return 0;
}
