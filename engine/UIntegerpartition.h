// SPDX-License-Identifier: MIT
// The partition engine: counting, ordered listing and ranking of the
// partitions of a positive integer N, exact in signed 64-bit arithmetic.
//
// Partitions are written with non-increasing parts and listed in reverse
// lexicographic order; for N = 4 the full listing is
//   {4}, {3,1}, {2,2}, {2,1,1}, {1,1,1,1}
// and the rank of a partition is its 1-based position there ({2,2} has rank 3).
//
// Limits: the window allows N <= 375. Counts fit a signed 64-bit integer up to
// N = 405 (p(405) < 2^63 <= p(406)); a count or rank that cannot fit throws
// EIntOverflow before any memory is sized by N, and the checked additions throw
// it instead of wrapping.
//
// The engine is not re-entrant: a listing, count or rank lookup asked for from
// inside a callback of a running listing throws EEngineBusy and leaves the
// running listing as it was. Reading counts and ranks (CountAll,
// CountWithParts, FillTable, RankOfPartition, RankInAllPartitions) changes no
// field and may be called from a callback.
#pragma once

#include "Checked.h"
#include "CountTables.h"
#include "Listing.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

// The largest N a listing walks: its last partition, N ones, needs N
// entries, so a larger N is refused before its working arrays are sized
// (about 80 MB at this limit). A conjugate is kept to as many parts.
inline constexpr int32_t MaxWalkedN = 10'000'000;

// Called once for each partition a listing emits, after the engine's Parts and
// PartCount describe it. Returns true to go on, false to stop.
using TPartitionEvent = std::function<bool()>;

// A listing, count or lookup asked for while a listing runs.
class EEngineBusy : public std::runtime_error {
public:
    EEngineBusy() : std::runtime_error("The partition engine is busy with a listing") {}
};

class TRuleCounts;
class TConstraintCounts;

class TIntPartition {
public:
    // Working array of the ordered listing, N entries: when Generate returns,
    // Work[0 .. M] is the partition it ended at and every entry after M is 1.
    // (The walk itself runs on Parts, which the callback reads.)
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
    // Stores the result in Count. A negative N or K throws ERangeError.
    int64_t CountPartitions(int32_t N, int32_t K);
    // The number of partitions of N (1 for N = 0), by Euler's pentagonal
    // number recurrence. N above 405 throws EIntOverflow at once.
    [[nodiscard]] static int64_t CountAll(int32_t N);
    // The number of partitions of N into exactly K parts; 0 when K > N. Counts
    // one row, the partitions of N - K into parts of at most K, in
    // O((N - K) * K) steps and O(N) memory; parts of at most 2 or 3 by their
    // closed forms, for any N. A negative N or K throws ERangeError.
    [[nodiscard]] static int64_t CountWithParts(int32_t N, int32_t K);
    // Fills Table, sized by the caller to at least N + 1 rows of K + 1
    // entries, and returns Table[N][K] (FillPartsTable).
    static int64_t FillTable(int32_t N, int32_t K, NTableArray& Table);

    // Lists the partitions of N >= 1 in reverse lexicographic order: all of
    // them when K = 0, only those with exactly K parts otherwise. Count ends as
    // the number emitted; Parts/PartCount hold the last one emitted. N below
    // 1 or above MaxWalkedN, or a negative K, throws ERangeError before
    // anything is sized.
    void Generate(int32_t N, int32_t K, TPartitionEvent Callback);
    // Lists the partitions of N whose largest part is MaxPart, in the same
    // relative order as Generate(N, 0, ...), in constant amortised time per
    // partition. OnPartition and Count are left unchanged. Where the callback
    // stops the listing, Parts/PartCount keep that partition; when nothing is
    // emitted (MaxPart outside 1 .. N), PartCount is 0 and nothing is sized.
    // N below 1 or above MaxWalkedN throws ERangeError.
    void GenerateByMaxPart(int32_t N, int32_t MaxPart, TPartitionEvent Callback);

    // Sets Parts/PartCount to the partition with 1-based rank Rank in the full
    // listing of N. A rank outside 1 .. CountAll(N) throws ERangeError.
    void PartitionAtRank(int32_t N, int64_t Rank);
    // The rank of Parts[0 .. PartCount-1] among all partitions of their sum.
    [[nodiscard]] int64_t RankOfPartition() const;
    // The rank of a partition (non-increasing positive parts) in the full
    // listing of its sum; parts that are not a partition throw ERangeError,
    // a sum above 405 EIntOverflow.
    [[nodiscard]] int64_t RankOf(std::span<const int32_t> Partition) const;
    // Hands Take the partitions of N (1 <= N <= 405) at each of Ranks among
    // all of them, in the order of Ranks, found together: from the kept table
    // when it is filled, else by one sweep for them all. Take's span is valid
    // for its call; Take returning false ends the calls, and this returns
    // false. A rank outside 1 .. p(N) throws ERangeError before any call, N
    // above 405 EIntOverflow.
    // With Largest = K >= 1, the same among the partitions of N whose
    // largest part is K (K above N throws ERangeError).
    bool PartitionsAtRanks(int32_t N, std::span<const int64_t> Ranks,
                           const std::function<bool(std::span<const int32_t>)>& Take, int32_t Largest = 0) const;

    // A listing under a rule on the parts (Listing.h). Under the default
    // rule the counts and listings answer as the calls above do; under any
    // other rule, and for the ranks with K parts or largest part K, they work
    // from the listing's count tables (RuleCounts.h), exact in signed 64 bits
    // for N <= 405 (a count under a rule never exceeds p(N)), and N above 405
    // throws EIntOverflow before anything is sized. A negative N, or a
    // negative K with K parts or largest part K (the modes that read K),
    // throws ERangeError. K = 0 with K parts or largest part K holds no
    // partition of N >= 1. A listing with bounds (on its number of parts,
    // its largest or its smallest part) or limits on repeats is counted and
    // walked over its constraints' counts (Constraints.h), with the same
    // limits.
    //
    // The number of partitions in the listing (0 when K > N, or when the
    // rule allows none); stored in Count.
    int64_t CountListing(const TListing& Listing);
    // The same count for a listing a partition is then picked from by its
    // rank: the table of a listing with bounds or limits on repeats is made
    // whole and kept for PartitionAtListingRank, not made twice.
    int64_t CountListingToPick(const TListing& Listing);
    // Emits the listing's partitions through Parts/PartCount in reverse
    // lexicographic order (the rule's partitions keep their order from the
    // full listing), descending only where a partition can be completed.
    // Count ends as the number emitted. N must be at least 1.
    void GenerateListing(const TListing& Listing, TPartitionEvent Callback);
    // The same listing from its member of rank FirstRank (1-based) to its
    // end: that member is found by its rank, not by walking over those
    // before it. A FirstRank past the listing's end emits nothing; one below
    // 1 throws ERangeError, and one above 1 with N above 405 EIntOverflow.
    // Count ends as the number emitted.
    void GenerateListingFrom(const TListing& Listing, int64_t FirstRank, TPartitionEvent Callback);
    // Sets Parts/PartCount to the partition with 1-based rank Rank within
    // the listing; a rank outside 1 .. CountListing throws ERangeError.
    void PartitionAtListingRank(const TListing& Listing, int64_t Rank);
    // The 1-based rank of Partition within the listing; parts that are not
    // a member of it (not a partition of N, breaking the rule, another
    // number of parts or largest part) throw ERangeError.
    [[nodiscard]] int64_t ListingRankOf(const TListing& Listing, std::span<const int32_t> Partition) const;

    // p(i) up to N = 405, and the table of counts by number of parts up to
    // it, filled when it is asked for or at the second rank or unrank of all
    // partitions (the first sweeps one row), and kept.
    [[nodiscard]] const TCountTables& KeptCounts() const { return Kept; }

private:
    // Marks the engine busy for the life of one listing, count or lookup;
    // throws EEngineBusy, changing nothing, when it already is.
    class TBusyScope {
    public:
        explicit TBusyScope(TIntPartition& Engine);
        ~TBusyScope();
        TBusyScope(const TBusyScope&) = delete;
        TBusyScope& operator=(const TBusyScope&) = delete;

    private:
        TIntPartition& Owner;
    };

    void GenerateAll(int32_t FirstM, int32_t FirstH);
    void GenerateWithParts(int32_t K);
    void GenerateWithParts(int32_t K, int32_t FirstH);
    int64_t ListLargestPartBlock(int32_t N, int32_t MaxPart, const TPartitionEvent& Callback);
    int64_t WalkLargestPartBlock(int32_t FirstM, int32_t FirstH, const TPartitionEvent& Callback);
    void UnrankAll(int32_t N, int64_t Rank);
    // The partition at Rank among those of N with largest part K (1 <= K <=
    // N <= 405), and the rank of one of them, by the kept table or a sweep as
    // for all partitions.
    void UnrankLargestBlock(int32_t N, int32_t K, int64_t Rank);
    [[nodiscard]] int64_t RankInLargestBlock(int32_t N, int32_t K, std::span<const int32_t> Partition) const;
    // The listing under the default rule from its member of rank FirstRank.
    void GenerateDefaultFrom(const TListing& Listing, int64_t FirstRank, TPartitionEvent Callback);
    // The listing under any rule from its member of rank FirstRank, walked
    // over the rule's counts.
    void GenerateRuleFrom(const TListing& Listing, int64_t FirstRank, TPartitionEvent Callback);

    // The listing with bounds or limits on repeats from its member of rank
    // FirstRank, walked over its constraints' counts.
    void GenerateConstrainedFrom(const TListing& Listing, int64_t FirstRank, TPartitionEvent Callback);
    // The counts of a listing with bounds or limits on repeats, the last
    // ones kept as RuleCountsFor keeps its own.
    [[nodiscard]] std::shared_ptr<const TConstraintCounts> ConstraintCountsFor(const TListing& Listing) const;

    // The count tables of a listing under a non-default rule: the last ones
    // made are kept for the next call on the same listing. A running listing
    // holds its own reference, so a lookup from its callback that makes
    // others leaves it undisturbed.
    [[nodiscard]] std::shared_ptr<const TRuleCounts> RuleCountsFor(const TListing& Listing) const;

    bool Busy = false;
    TCountTables Kept;
    mutable std::shared_ptr<const TRuleCounts> LastRuleCounts;
    // The last walk's table that says only where completions exist
    // (TRuleCounts::TKeep::Reach), kept apart: it serves no count.
    mutable std::shared_ptr<const TRuleCounts> LastRuleReach;
    mutable std::shared_ptr<const TConstraintCounts> LastConstraintCounts;
};

// The one engine object, alive from before main() until the program ends.
extern TIntPartition IntPartition;

// IntPartition.RankOf(Parts): the rank of a partition in the full listing of
// its sum; parts that are not a partition throw ERangeError.
[[nodiscard]] int64_t RankInAllPartitions(std::span<const int32_t> Parts);
