// SPDX-License-Identifier: MIT
// The counts of a listing past the 64-bit range, for N up to MaxWideRankN,
// kept as 192-bit counts (WideCount.h), by which it is ranked, unranked,
// walked and drawn from: the same table and walk as Constraints.h, over
// every mode, rule and bound, with the count of each entry wide. A listing
// of N <= 375 keeps its 64-bit path; this one serves the larger N. For
// N = 400, all partitions, the member of rank 1 is {400} and the last,
// of rank p(400) = 6727090051741041926, is 400 parts 1.
//
// The table is sized before it is filled. A row of the sizes up to S keeps
// R from S on (below S it is the row of a lower layer): some
// N^2 (ln(N) - 1) / 2 entries of 24 bytes with bounds on the number of
// parts (up to twice that with a bound on the smallest part), N^2 / 2
// without, so all partitions of 2,000 take 48 MB, and with 2 to 1,999 parts
// and a smallest part of at most 2 some 600 MB. A table that would pass
// MaxWideTableBytes is refused before it is made.
#pragma once

#include "Checked.h"
#include "ConstraintSteps.h"
#include "Listing.h"
#include "WideCount.h"

#include <cstdint>
#include <random>
#include <span>
#include <stdexcept>
#include <string>

// The largest N ranked: twice p(3080) < 2^192 <= twice p(3081), so every
// entry and every sum of two of them fits the wide count.
inline constexpr int32_t MaxWideRankN = 3080;
// The most bytes the tables of one listing may take, which keeps the whole
// process under 1 GB.
inline constexpr int64_t MaxWideTableBytes = int64_t{896} << 20;

// A listing whose tables would pass MaxWideTableBytes; Bytes, what they
// would take.
class EWideTablesTooLarge : public std::runtime_error {
public:
    explicit EWideTablesTooLarge(int64_t ABytes)
        : std::runtime_error("the tables of this listing would take " + std::to_string(ABytes) + " bytes"),
          Bytes(ABytes)
    {
    }
    int64_t Bytes;
};

class TWideConstraintCounts {
public:
    // The counts of the members of Listing (0 <= N <= MaxWideRankN): its
    // mode, K, rule and bounds. N outside throws ERangeError, tables past
    // MaxWideTableBytes EWideTablesTooLarge, both before anything is sized.
    explicit TWideConstraintCounts(const TListing& Listing);
    TWideConstraintCounts(const TWideConstraintCounts&) = delete;
    TWideConstraintCounts& operator=(const TWideConstraintCounts&) = delete;

    // The bytes the tables of Listing take (0 <= N <= MaxWideRankN).
    [[nodiscard]] static int64_t TableBytes(const TListing& Listing);

    [[nodiscard]] int32_t N() const { return Whole; }
    [[nodiscard]] int32_t SizeCount() const { return int32_t(Sizes.Length()); }
    [[nodiscard]] int32_t Size(int32_t L) const { return Sizes[L]; }
    [[nodiscard]] int32_t Most(int32_t L) const { return Caps[L]; }
    [[nodiscard]] int32_t SizesUpTo(int32_t Value) const;
    [[nodiscard]] int32_t IndexOf(int32_t Size) const;
    [[nodiscard]] int32_t FirstLow() const { return LeastFirst; }
    [[nodiscard]] int32_t MostParts() const { return PartsHigh; }

    // As TConstraintCounts (Constraints.h) tells.
    [[nodiscard]] TWideCount Completions(int32_t I, int32_t T, int32_t R) const
    {
        const TWideCount all = All.Ways(I, T, R);
        return (I >= Avoid.Base) ? CheckedSub(all, Avoid.Ways(I, T, R)) : all;
    }
    [[nodiscard]] TWideCount WithFirstSize(int32_t L, int32_t T, int32_t R) const
    {
        return CheckedSub(Completions(L + 1, T, R), Completions(L, T, R));
    }
    // The number of members.
    [[nodiscard]] TWideCount Total() const;

private:
    class TTable {
    public:
        // The entries the table from FirstLayer holds.
        [[nodiscard]] static int64_t Entries(const TWideConstraintCounts& Counts, int32_t FirstLayer);
        void Fill(const TWideConstraintCounts& Counts, int32_t FirstLayer);
        [[nodiscard]] TWideCount Ways(int32_t I, int32_t T, int32_t R) const;

        int32_t Base = 0;

    private:
        [[nodiscard]] const TWideCount* RowAt(int32_t I, int32_t T, int64_t Length) const;

        const TWideConstraintCounts* Owner = nullptr;
        TCheckedArray<TWideCount> Table;
        TCheckedArray<int64_t> FirstRow;
        TCheckedArray<int64_t> RowStart;
    };

    // The constraints of Listing read, nothing filled.
    struct TShape {};
    TWideConstraintCounts(const TListing& Listing, TShape);
    [[nodiscard]] int64_t Bytes() const;
    [[nodiscard]] int32_t RowsOf(int32_t I) const;
    [[nodiscard]] int64_t RowLength(int32_t I, int32_t T) const;

    int32_t Whole = 0;
    bool KeepsParts = false;
    int32_t PartsLow = 0;
    int32_t PartsHigh = 0;
    int32_t LeastFirst = 0;
    int32_t AvoidBase = 0;
    bool None = false;
    TCheckedArray<int32_t> Sizes;
    TCheckedArray<int32_t> Caps;
    TTable All;
    TTable Avoid;
};

// The rank of Parts, a member of the listing Counts count (largest part
// first), among its members: 1 for the first. A partition that is not one
// throws ERangeError.
[[nodiscard]] TWideCount WideConstrainedRankOf(const TWideConstraintCounts& Counts, std::span<const int32_t> Parts);

// A rank from 1 to Count (>= 1), each as likely: 192 bits from the twister,
// the lowest word first, cut to the binary digits of Count - 1 and drawn
// again while they pass it (fewer than two draws on average).
[[nodiscard]] TWideCount DrawWideRank(const TWideCount& Count, std::mt19937_64& Random);

// Shard I of M (1 <= I <= M, else ERangeError) of a listing of Count
// members, as ShardOfCount (Shards.h) cuts it: the sizes within one of each
// other, the larger first; an empty shard starts one past the end.
struct TWideShard {
    TWideCount Start;
    TWideCount Limit;
};
[[nodiscard]] TWideShard WideShardOfCount(const TWideCount& Count, int64_t I, int64_t M);

// The walk over the members in reverse lexicographic order, as
// TConstrainedWalk (Constraints.h) walks them.
class TWideConstrainedWalk {
public:
    TWideConstrainedWalk(const TWideConstraintCounts& Counts, TCheckedArray<int32_t>& Parts);

    // Makes the member of rank Rank (1 .. Total) the current one; another
    // rank throws ERangeError.
    void Start(const TWideCount& Rank);
    // Moves to the next member; false, leaving the current one, at the end.
    bool Next();

    [[nodiscard]] std::span<const int32_t> Current() const { return Parts.First(PartCount); }
    [[nodiscard]] int32_t Depth() const { return PartCount; }

private:
    using TBlock = TWalkBlock;

    [[nodiscard]] int32_t SizesBefore(int32_t B) const { return B == 0 ? Counts.SizeCount() : Blocks[B - 1].Index; }
    void Place(int32_t B, int32_t L, int32_t Times);
    void Descend(int32_t B, int32_t Placed, int32_t Rest, TWideCount Target);
    [[nodiscard]] int32_t LargestTimes(int32_t L, int32_t Placed, int32_t Rest, int32_t Below) const;
    [[nodiscard]] int32_t FewestTimes(int32_t L, int32_t Rest) const;
    [[nodiscard]] int32_t MostTimes(int32_t L, int32_t Placed, int32_t Rest) const;

    const TWideConstraintCounts& Counts;
    TCheckedArray<TBlock> Blocks;
    int32_t BlockCount = 0;
    TCheckedArray<int32_t>& Parts;
    int32_t PartCount = 0;
    TCheckedArray<int64_t> Hold;
};
