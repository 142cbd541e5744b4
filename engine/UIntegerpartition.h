// The partition engine: counting, ordered listing and ranking of the
// partitions of a positive integer N, exact in signed 64-bit arithmetic.
//
// Partitions are written with non-increasing parts and listed in reverse
// lexicographic order; for N = 4 the full listing is
//   {4}, {3,1}, {2,2}, {2,1,1}, {1,1,1,1}
// and the rank of a partition is its 1-based position there ({2,2} has rank 3).
//
// Limits: the window allows N <= 375. Counts fit a signed 64-bit integer up to
// N = 405 (p(405) < 2^63 <= p(406)); beyond that the checked additions throw
// EIntOverflow instead of wrapping.
#pragma once

#include "Checked.h"

#include <cstdint>
#include <functional>
#include <span>

// Called once for each partition a listing emits, after IntPartition.Parts and
// IntPartition.PartCount describe it. Returns true to go on, false to stop.
using TPartitionEvent = std::function<bool()>;

// Entry [i][j]: the number of partitions of i into exactly j parts, which is
// also the number of partitions of i whose largest part is j.
using NTableArray = TCheckedTable<int64_t>;

class TIntPartition {
public:
    // Working array of the ordered listing; N entries.
    TCheckedArray<int32_t> Work;
    // The integer being listed by Generate.
    int32_t N = 0;
    // True while Generate emits every partition, false while it emits only
    // those with PartCount parts.
    bool AllSizes = true;
    // Index of the last part of the partition held in Work.
    int32_t M = 0;
    // Index of the last part greater than 1 in Work; -1 when all parts are 1.
    int32_t H = 0;
    // The callback of the running Generate.
    TPartitionEvent OnPartition;
    // The current partition: its first PartCount entries, non-increasing.
    // Entries beyond PartCount carry no meaning.
    TCheckedArray<int32_t> Parts;
    int32_t PartCount = 0;
    // The last result of CountPartitions; Generate resets it and counts the
    // partitions it emits.
    int64_t Count = 0;

    // K = 0: all partitions of N; otherwise those with exactly K parts.
    // Stores the result in Count. K < 0 throws ERangeError.
    int64_t CountPartitions(int32_t N, int32_t K);
    // The number of partitions of N (1 for N = 0), by Euler's pentagonal
    // number recurrence.
    [[nodiscard]] static int64_t CountAll(int32_t N);
    // The number of partitions of N into exactly K parts; 0 when K > N.
    [[nodiscard]] static int64_t CountWithParts(int32_t N, int32_t K);
    // Fills Table, sized by the caller to at least N + 1 rows of K + 1
    // entries, and returns Table[N][K].
    static int64_t FillTable(int32_t N, int32_t K, NTableArray& Table);

    // Lists the partitions of N >= 1 in reverse lexicographic order: all of
    // them when K = 0, only those with exactly K parts otherwise. Count ends as
    // the number emitted; Parts/PartCount hold the last one emitted.
    void Generate(int32_t N, int32_t K, TPartitionEvent Callback);
    // Lists the partitions of N whose largest part is MaxPart, in the same
    // relative order as Generate(N, 0, ...). OnPartition is left unchanged.
    // Where the callback stops the listing, Parts/PartCount keep that partition.
    void GenerateByMaxPart(int32_t N, int32_t MaxPart, TPartitionEvent Callback);

    // Sets Parts/PartCount to the partition with 1-based rank Rank in the full
    // listing of N. A rank outside 1 .. CountAll(N) throws ERangeError.
    void PartitionAtRank(int32_t N, int64_t Rank);
    // The rank of Parts[0 .. PartCount-1] among all partitions of their sum.
    [[nodiscard]] int64_t RankOfPartition() const;

private:
    void GenerateAll();
    void GenerateWithParts(int32_t K);
    bool Emit(int32_t Length);
    bool Extend(int32_t Rest, int32_t Part, int32_t Depth, const TPartitionEvent& Callback);
};

// The one engine object, alive from before main() until the program ends.
extern TIntPartition IntPartition;

// The rank of a partition (non-increasing positive parts) in the full listing
// of its sum; parts that are not a partition throw ERangeError.
[[nodiscard]] int64_t RankInAllPartitions(std::span<const int32_t> Parts);
