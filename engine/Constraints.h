// SPDX-License-Identifier: MIT
// The counts of a listing under any mix of constraints, by which it is
// counted, ranked, unranked and walked without enumerating it: the sizes the
// rule allows, each at most as many times as the rule lets it appear, the
// number of parts, the largest part and the smallest part in their bounds.
//
// The allowed sizes up to N are taken in increasing order S[0] < ... <
// S[m-1], each with the most times c[x] it may appear (at most N / S[x]);
// a size the bounds on the largest or the smallest part leave out is not
// among them. A member is built largest size first, a block of equal parts
// at a time, and its completions are counted from where it stands: T parts
// placed, R left to make from the sizes S[0 .. I-1].
//   W(I, T, R) = sum over k = 0 .. c[I-1] of W(I-1, T+k, R - k S[I-1])
//              = W(I-1, T, R) + W(I, T+1, R - S) - W(I-1, T+c+1, R - (c+1) S)
// with S = S[I-1] and c = c[I-1], the sum kept by its difference with the
// one a part S further on. With bounds on the number of parts the count
// keeps the parts placed (T ends within them); without, T is not kept. Only
// the entries a walk from N reaches are kept: with T parts placed, each
// above S[I-1], R + T S[I-1] <= N, some N^2 ln(N) / 2 entries at most,
// and none past what the sizes S[0 .. I-1] can still make (each as often as
// it may, in the parts left), where W is 0; with the parts placed kept, no
// part placed leaves R = N alone, so that row of a layer is one entry, the
// sum over the blocks of S[I-1] it may start with. Each entry is written
// once, from the three it reads.
// A smallest part of at most B is kept by taking away the completions made
// of sizes above B alone: from layer B on, the table holds W less them,
// which follows the same recurrence. For the parts of 6 each at
// most 2 times, with 2 or 3 parts: {5,1}, {4,2}, {4,1,1}, {3,3}, {3,2,1}.
#pragma once

#include "Checked.h"
#include "ConstraintSteps.h"
#include "Listing.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// The constraints of a listing of N gathered: the sizes up to N a part may
// take, increasing, each with the most times it may appear (at most
// N / size); the bounds on the number of parts (within 0 .. N / the
// smallest size); the least largest part and the most smallest part. None
// when no partition of N >= 1 keeps them all.
struct TGatheredConstraints {
    std::vector<int32_t> Sizes;
    std::vector<int32_t> Most;
    TBounds Parts;
    int32_t LargestAtLeast = 1;
    int32_t SmallestAtMost = 0;
    bool None = false;
};
// Any N >= 0; sizes nothing by N beyond its sizes.
[[nodiscard]] TGatheredConstraints GatherConstraints(const TListing& Listing);

// Entries that are each written before any is read, made without clearing
// them first: the pages of a table are touched once, as it is filled (they
// come zeroed from the kernel, which costs nothing more).
template <typename T>
class TUnclearedArray {
public:
    void SetLength(int64_t Length)
    {
        if (Length < 0) [[unlikely]]
            ThrowRangeError();
        Items = TZeroedBlock<T>(Length);
    }
    [[nodiscard]] int64_t Length() const { return Items.Length(); }
    [[nodiscard]] TCheckedSpan<T> Whole() { return {Items.Data(), Items.Length()}; }
    [[nodiscard]] TCheckedSpan<const T> Whole() const { return {Items.Data(), Items.Length()}; }
    [[nodiscard]] T& operator[](int64_t At) { return Whole()[At]; }

private:
    TZeroedBlock<T> Items;
};

class TConstraintCounts {
public:
    // The counts of the members of Listing (0 <= N <= 405): its mode, K, rule
    // and bounds. N above 405 throws EIntOverflow and a negative N
    // ERangeError, before anything is sized.
    // What is kept: the counts (for ranks, and for a walk, which reads off
    // them where a completion exists and where a block starts one), or
    // those two flags alone, a bit each an entry, made without a count (for
    // a walk from the first member), or nothing but the number of members
    // (the counts on two layers at a time).
    // TKeep::Totals keeps, on two layers, the number of members of every N
    // up to N (CountsUpTo).
    enum class TKeep { Counts, Reach, Total, Totals };
    explicit TConstraintCounts(const TListing& Listing, TKeep Keep = TKeep::Counts);
    // The number of members of Listing alone (TKeep::Total); the same refusals.
    [[nodiscard]] static int64_t CountOf(const TListing& Listing);
    // The numbers of members of Listing with its N replaced by each of
    // First .. N (1 <= First <= N), from one table swept once: a table of N
    // holds every smaller N's counts. The same refusals; a First outside
    // 1 .. N throws ERangeError.
    [[nodiscard]] static std::vector<int64_t> CountsUpTo(const TListing& Listing, int32_t First);
    TConstraintCounts(const TConstraintCounts&) = delete;
    TConstraintCounts& operator=(const TConstraintCounts&) = delete;

    // True when these are the counts the constructor makes from Listing.
    [[nodiscard]] bool CountsFor(const TListing& Listing) const { return Keeps == TKeep::Counts && Listing == Source; }
    // True when these serve a walk from the first member of Listing.
    [[nodiscard]] bool ReachFor(const TListing& Listing) const
    {
        return (Keeps == TKeep::Counts || Keeps == TKeep::Reach) && Listing == Source;
    }
    [[nodiscard]] bool KeepsCounts() const { return Keeps == TKeep::Counts; }

    [[nodiscard]] int32_t N() const { return Whole; }
    // m, the number of sizes a part may take.
    [[nodiscard]] int32_t SizeCount() const { return int32_t(Sizes.Length()); }
    [[nodiscard]] int32_t Size(int32_t L) const { return Sizes[L]; }
    // c[L], the most times S[L] may appear, at most N / S[L].
    [[nodiscard]] int32_t Most(int32_t L) const { return Caps[L]; }
    // The number of sizes up to Value (any Value >= 0).
    [[nodiscard]] int32_t SizesUpTo(int32_t Value) const;
    // The index of Size among the sizes, or -1 when it is not one.
    [[nodiscard]] int32_t IndexOf(int32_t Size) const;
    // The least index the first (largest) part may take.
    [[nodiscard]] int32_t FirstLow() const { return LeastFirst; }
    // The most the sizes S[0 .. I-1] hold together, N at most.
    [[nodiscard]] int64_t HoldOf(int32_t I) const { return HoldUpTo[I]; }
    // The most parts a member may have.
    [[nodiscard]] int32_t MostParts() const { return PartsHigh; }

    // The completions from T parts placed, R left, sizes S[0 .. I-1] to
    // come, the last part placed (when R is 0) S[I]: the ways to end a
    // member there.
    [[nodiscard]] int64_t Completions(int32_t I, int32_t T, int32_t R) const
    {
        return Table.Ways(I, T, R);
    }
    // The members whose block of the largest equal parts from T, R, I is
    // made of the size S[L] (L < I).
    [[nodiscard]] int64_t WithFirstSize(int32_t L, int32_t T, int32_t R) const
    {
        return Completions(L + 1, T, R) - Completions(L, T, R);
    }
    // True when a completion exists from T, R, I (Completions > 0); with
    // the counts or the reach kept.
    [[nodiscard]] bool Completes(int32_t I, int32_t T, int32_t R) const
    {
        return ReadsFlags ? CompletesBy<true>(I, T, R) : CompletesBy<false>(I, T, R);
    }
    // The largest L in Low .. Top whose block starts a completion from T, R
    // (WithFirstSize > 0), or -1 when none does; with the counts or the
    // reach kept.
    [[nodiscard]] int32_t LargestStart(int32_t Top, int32_t Low, int32_t T, int32_t R) const
    {
        return ReadsFlags ? LargestStartBy<true>(Top, Low, T, R) : LargestStartBy<false>(Top, Low, T, R);
    }
    // The same, read from the flags (FromFlags, with the reach kept) or
    // from the counts: a walk chooses once for all its steps.
    [[nodiscard]] bool ReadsReach() const { return ReadsFlags; }
    template <bool FromFlags>
    [[nodiscard]] bool CompletesBy(int32_t I, int32_t T, int32_t R) const
    {
        if constexpr (FromFlags)
            return (Table.Reach(I, T, R) & TTable::CompletesFlag) != 0;
        else
            return Table.Ways(I, T, R) > 0;
    }
    template <bool FromFlags>
    [[nodiscard]] int32_t LargestStartBy(int32_t Top, int32_t Low, int32_t T, int32_t R) const
    {
        if constexpr (FromFlags) {
            for (int32_t l = Top; l >= Low; --l) {
                const uint8_t flags = Table.Reach(l + 1, T, R);
                if ((flags & TTable::StartsFlag) != 0)
                    return l;
                if ((flags & TTable::CompletesFlag) == 0) // no smaller size completes
                    return -1;
            }
        } else {
            int64_t upTo = Top >= Low ? Table.Ways(Top + 1, T, R) : 0;
            for (int32_t l = Top; l >= Low; --l) {
                if (upTo == 0) // no smaller size completes
                    return -1;
                const int64_t below = Table.Ways(l, T, R);
                if (below != upTo)
                    return l;
                upTo = below;
            }
        }
        return -1;
    }
    // The number of members; with the counts kept, or none kept but the
    // number (TKeep::Total).
    [[nodiscard]] int64_t Total() const;
    // True when there is a member (any table).
    [[nodiscard]] bool HasMembers() const;

private:

    // W as above, one layer a size: layers 1 .. Base - 1 (the sizes below
    // the bound on the smallest part, m without one) hold W itself, the
    // layers from Base on W less the completions made of the sizes above the
    // bound alone. Both follow the same recurrence, and at layer Base they
    // differ by the empty completion alone, so one table holds both.
    class TTable {
    public:
        // Without the counts kept, layer I is kept in place of layer I - 2,
        // W(Keep, 0, N) in FirstLowWays, and with the reach the flags below
        // for every entry.
        void Fill(const TConstraintCounts& Counts, int32_t BoundLayer, TKeep Keeps, int32_t Keep);
        // The flags alone, a bit an entry in rows of Words words in all
        // (TKeep::Reach): a completion exists where one term of its sum is
        // above 0, so they follow the same recurrence in ORs of shifted rows
        // of bits, without a count.
        void FillReach(const TConstraintCounts& Counts, int64_t Words);
        // W, less the completions made of the sizes above the bound alone
        // from layer Base on.
        [[nodiscard]] int64_t Ways(int32_t I, int32_t T, int32_t R) const
        {
            if (R < 0 || (KeepsParts && T > PartsHigh))
                return 0;
            if (I == 0)
                return (Base > 0 && R == 0 && EndsHere(T)) ? 1 : 0;
            if (I < 0 || I > Layers || T < 0) [[unlikely]]
                ThrowRangeError();
            const int64_t row = LayerRows[I] + (KeepsParts ? T : 0);
            if (row >= LayerRows[I + 1]) [[unlikely]]
                ThrowRangeError();
            const TRow& at = Rows[row];
            if (R >= at.Kept) {
                // Past what the sizes can still make there is no completion;
                // past what a walk reaches, a fault.
                if (R >= at.Reached) [[unlikely]]
                    ThrowRangeError();
                return 0;
            }
            // Below the first R a walk reaches, a fault.
            if (R < at.First) [[unlikely]]
                ThrowRangeError();
            return Values[int64_t{at.Start} + (R - at.First)];
        }
        // The flags of an entry: W > 0, and (I >= 1) W above the same entry
        // of layer I - 1 (a block of S[I-1] starts a completion).
        static constexpr uint8_t CompletesFlag = 1;
        static constexpr uint8_t StartsFlag = 2;
        [[nodiscard]] uint8_t Reach(int32_t I, int32_t T, int32_t R) const
        {
            if (R < 0 || (KeepsParts && T > PartsHigh))
                return 0;
            if (I == 0)
                return (Base > 0 && R == 0 && EndsHere(T)) ? CompletesFlag : 0;
            if (I < 1 || I > Layers || T < 0) [[unlikely]]
                ThrowRangeError();
            const int64_t row = LayerRows[I] + (KeepsParts ? T : 0);
            if (row >= LayerRows[I + 1]) [[unlikely]]
                ThrowRangeError();
            const TRow& at = Rows[row];
            if (R >= at.Kept) {
                if (R >= at.Reached) [[unlikely]]
                    ThrowRangeError();
                return 0;
            }
            if (R < at.First) [[unlikely]]
                ThrowRangeError();
            const int64_t at2 = R - at.First;
            return uint8_t((Flags[2 * int64_t{at.ReachStart} + (at2 >> 5)] >> ((at2 & 31) * 2)) & 3);
        }
        // True when the empty completion ends a member with T parts placed.
        [[nodiscard]] bool EndsHere(int32_t T) const { return !KeepsParts || (T >= PartsLow && T <= PartsHigh); }

        int32_t Base = 0;
        int64_t FirstLowWays = 0;
        // With TKeep::Totals, W(Keep, 0, R) for every R up to N.
        TCheckedArray<int64_t> FirstLowRow;

    private:
        // Where a row starts in the table, the entries it keeps (R from First
        // to Kept - 1), and those a walk may read (past the kept ones, 0;
        // below First none is read: no part placed leaves R = N alone).
        // Every R is at most N <= 405, and a table's entries (some N^2 ln(N)
        // / 2) are far within 32 bits: a row takes 20 bytes.
        struct TRow {
            int32_t Start = 0;
            int32_t First = 0;
            int32_t Kept = 0;
            int32_t Reached = 0;
            int32_t ReachStart = 0;
        };
        // The first entries of row T of layer I (0 < I), up to Length of them,
        // checked; Kept set to how many the row keeps.
        [[nodiscard]] const int64_t* RowAt(int32_t I, int32_t T, int64_t Length, int64_t& Kept) const;

        // Row T of layer I at RowOf[FirstRow[I] + T], R = 0 .. its length - 1.
        TUnclearedArray<int64_t> Table;
        TCheckedArray<int64_t> FirstRow;
        TCheckedArray<TRow> RowOf;
        // The same, read without a check per array once I, T and R are
        // checked against them.
        // The flags, a row of bits each from word ReachStart of its row.
        // (CanBits: where a completion exists, as FillReach reads it;
        // FlagBits: both flags of an entry in two bits, from word
        // 2 ReachStart of its row.)
        TUnclearedArray<uint64_t> CanBits;
        TUnclearedArray<uint64_t> FlagBits;
        const uint64_t* Flags = nullptr;
        const int64_t* Values = nullptr;
        const int64_t* LayerRows = nullptr;
        const TRow* Rows = nullptr;
        int32_t Layers = 0;
        bool KeepsParts = false;
        int32_t PartsLow = 0;
        int32_t PartsHigh = 0;
    };

    [[nodiscard]] int32_t RowsOf(int32_t I) const;
    // The entries kept in row T of layer I: R up to the most the sizes
    // S[0 .. I-1] can still make (each as often as it may, in the parts
    // left), every entry past it 0.
    [[nodiscard]] int64_t RowLength(int32_t I, int32_t T) const;
    // The entries row T of layer I would have with every R a walk reaches.
    [[nodiscard]] int64_t ReachedLength(int32_t I, int32_t T) const;

    TListing Source;
    int32_t Whole = 0;
    // The parts placed are kept only when their number is bounded.
    bool KeepsParts = false;
    int32_t PartsLow = 0;
    int32_t PartsHigh = 0;
    int32_t LeastFirst = 0;
    // No member: bounds that hold no value, or no size.
    bool None = false;
    TCheckedArray<int32_t> Sizes;
    TCheckedArray<int32_t> Caps;
    // UpTo[v]: the number of sizes up to v, v = 0 .. N.
    TCheckedArray<int32_t> UpTo;
    // HoldUpTo[I]: the most the sizes S[0 .. I-1] hold together, N at most.
    TCheckedArray<int64_t> HoldUpTo;
    TTable Table;
    TKeep Keeps = TKeep::Counts;
    // The walk reads the flags (TKeep::Reach), not the counts.
    bool ReadsFlags = false;
};

// The rank of Parts, a member of the listing Counts count (largest part
// first), among its members: 1 for the first.
[[nodiscard]] int64_t ConstrainedRankOf(const TConstraintCounts& Counts, std::span<const int32_t> Parts);

// True when Parts (largest first) is a member of Listing: a partition of N
// keeping the rule, the mode and every bound.
[[nodiscard]] bool IsMemberOf(const TListing& Listing, std::span<const int32_t> Parts);

// The walk over the members of a listing, in reverse lexicographic order,
// a block of equal parts at a time: a step finds the last block that can
// still be lowered (one part fewer of its size, or a smaller size) to a
// member, and refills what follows with the largest completion; both are
// read off the counts, so no branch without a member is entered. It writes
// the parts into the array it is given (sized to MostParts at least), the
// first Depth() of them the current member, and rewrites only the blocks
// that change.
class TConstrainedWalk {
public:
    TConstrainedWalk(const TConstraintCounts& Counts, TCheckedArray<int32_t>& Parts);

    // Makes the member of rank Rank (1 .. Total) the current one; another
    // rank throws ERangeError.
    void Start(int64_t Rank);
    // Moves to the next member; false, leaving the current one, at the end.
    bool Next();

    // The current member, largest part first.
    [[nodiscard]] std::span<const int32_t> Current() const { return Parts.First(PartCount); }
    [[nodiscard]] int32_t Depth() const { return PartCount; }

private:
    using TBlock = TWalkBlock;

    // The sizes a block at B may take: below the block before it.
    [[nodiscard]] int32_t SizesBefore(int32_t B) const { return B == 0 ? Counts.SizeCount() : Blocks[B - 1].Index; }
    // Sets block B to Times parts S[L] and writes them.
    void Place(int32_t B, int32_t L, int32_t Times);
    // Fills blocks from B on with the completion of rank Target (0-based)
    // among those from where block B starts.
    void Descend(int32_t B, int32_t Placed, int32_t Rest, int64_t Target);
    // The same for the first completion (B > 0), which needs only to know
    // where a completion exists: from the flags or the counts (FromFlags),
    // as are the steps after it.
    template <bool FromFlags>
    void Refill(int32_t B, int32_t Placed, int32_t Rest);
    template <bool FromFlags>
    bool NextBy();
    // The most times below Below that S[L] can appear in a block from
    // Placed, Rest and leave a completion; 0 when none does. Below is
    // Unbounded, or the times of a block placed there.
    template <bool FromFlags>
    [[nodiscard]] int32_t LargestTimes(int32_t L, int32_t Placed, int32_t Rest, int32_t Below) const;
    // The fewest times S[L] must appear for the smaller sizes to hold the
    // rest (1 at least), and the most it may.
    [[nodiscard]] int32_t FewestTimes(int32_t L, int32_t Rest) const;
    [[nodiscard]] int32_t MostTimes(int32_t L, int32_t Placed, int32_t Rest) const;

    const TConstraintCounts& Counts;
    TCheckedArray<TBlock> Blocks;
    int32_t BlockCount = 0;
    TCheckedArray<int32_t>& Parts;
    int32_t PartCount = 0;
};
