// SPDX-License-Identifier: MIT
#include "WideConstraints.h"

#include "Constraints.h"

#include <algorithm>
#include <limits>

namespace {

// Counts, ranks, walks and draws the partitions of a constrained listing in 192-bit arithmetic.
// Construction reads the constraints into ascending sizes with a cap on the copies of each, checks
// the bytes needed, then fills two tables layer by layer: one over all the sizes, one over only
// those past AvoidBase. Subtracting the second from the first leaves the completions that hold a
// small enough part. Ranking and the walk ask these counts how many members lie under each choice
// of size and copies. A walk refers to its counts and to the caller's parts array, so both must
// outlive it, and Start must make a member current before Next can move on.
constexpr int32_t Unbounded = std::numeric_limits<int32_t>::max();

const TWideCount One{1};

} // namespace

TWideConstraintCounts::TWideConstraintCounts(const TListing& Listing, TShape) : Whole(Listing.N)
{
    if (Listing.N < 0 || Listing.N > MaxWideRankN)
        ThrowRangeError();
    const TGatheredConstraints gathered = GatherConstraints(Listing);
    None = gathered.None;
    Sizes.SetLength(int64_t(gathered.Sizes.size()));
    Caps.SetLength(int64_t(gathered.Sizes.size()));
    for (size_t at = 0; at < gathered.Sizes.size(); ++at) {
        Sizes[int64_t(at)] = gathered.Sizes[at];
        Caps[int64_t(at)] = gathered.Most[at];
    }
    PartsLow = gathered.Parts.Low;
    PartsHigh = gathered.Parts.High;
    // Every member has one part at least and at most N / S[0].
    KeepsParts = !None && (PartsLow > 1 || PartsHigh < Whole / Sizes[0]);
    // Both bounds become positions in Sizes: a first part must have index LeastFirst or more, and
    // a size with index below AvoidBase meets the bound on the smallest part. LargestAtLeast must
    // be at least 1, since SizesUpTo refuses a negative value.
    LeastFirst = SizesUpTo(gathered.LargestAtLeast - 1);
    AvoidBase = SizesUpTo(gathered.SmallestAtMost);
}

TWideConstraintCounts::TWideConstraintCounts(const TListing& Listing) : TWideConstraintCounts(Listing, TShape{})
{
    // The delegated constructor has only read the constraints, so the limit is checked before
    // either table takes memory.
    const int64_t bytes = Bytes();
    if (bytes > MaxWideTableBytes)
        throw EWideTablesTooLarge(bytes);
    All.Fill(*this, 0);
    Avoid.Fill(*this, AvoidBase);
}

int64_t TWideConstraintCounts::TableBytes(const TListing& Listing)
{
    return TWideConstraintCounts(Listing, TShape{}).Bytes();
}

int64_t TWideConstraintCounts::Bytes() const
{
    // Only the count entries are added up; the index arrays FirstRow and RowStart are not part of
    // the figure.
    const int64_t entries = TTable::Entries(*this, 0) + TTable::Entries(*this, AvoidBase);
    return entries * int64_t(sizeof(TWideCount));
}

int32_t TWideConstraintCounts::SizesUpTo(int32_t Value) const
{
    if (Value < 0)
        ThrowRangeError();
    const TCheckedSpan<const int32_t> sizes = Sizes.Whole();
    const int32_t* const first = sizes.Stretch(0, sizes.Length());
    return int32_t(std::upper_bound(first, first + sizes.Length(), Value) - first);
}

int32_t TWideConstraintCounts::IndexOf(int32_t Size) const
{
    if (Size < 1)
        return -1;
    const int32_t upTo = SizesUpTo(Size);
    return (upTo > 0 && Sizes[upTo - 1] == Size) ? upTo - 1 : -1;
}

TWideCount TWideConstraintCounts::Total() const
{
    if (None)
        return TWideCount{};
    // The second term takes away the members whose parts all come from sizes below index
    // LeastFirst, those whose largest part is too small.
    return CheckedSub(Completions(SizeCount(), 0, Whole), Completions(LeastFirst, 0, Whole));
}

int32_t TWideConstraintCounts::RowsOf(int32_t I) const
{
    return KeepsParts ? std::min(PartsHigh, Whole / Sizes[I - 1]) + 1 : 1;
}

int64_t TWideConstraintCounts::RowLength(int32_t I, int32_t T) const
{
    // A row keeps R from S[I-1] on: below it the sizes from S[I-1] up take
    // no part, and the entry is that of a lower layer (Ways).
    const int64_t placed = KeepsParts ? int64_t{T} : 0;
    // With T parts of at least S placed, R is at most N - T * S. For N = 10, S = 3 and T = 1, R
    // runs from 3 to 7, five entries; for T = 3 the formula gives -1, hence the floor of 0.
    return std::max<int64_t>(int64_t{Whole} - (placed + 1) * Sizes[I - 1] + 1, 0);
}

int64_t TWideConstraintCounts::TTable::Entries(const TWideConstraintCounts& Counts, int32_t FirstLayer)
{
    int64_t entries = 0;
    for (int32_t i = FirstLayer + 1; i <= Counts.SizeCount(); ++i)
        for (int32_t t = 0; t < Counts.RowsOf(i); ++t)
            entries += Counts.RowLength(i, t);
    return entries;
}

// Each entry is the ways without size s, plus the ways after placing one more s, less the ways in
// which that makes c + 1 copies, where c is the cap. Layers go upwards because each reads the one
// below.
void TWideConstraintCounts::TTable::Fill(const TWideConstraintCounts& Counts, int32_t FirstLayer)
{
    // The table points back at the counts that contain it, so a copied or moved counts object
    // would leave this pointer on the old one.
    Owner = &Counts;
    Base = FirstLayer;
    const int32_t m = Counts.SizeCount();
    FirstRow.SetLength(int64_t{m} + 2);
    // Running sums: the rows of layer i are FirstRow[i] up to FirstRow[i + 1], and layers up to
    // Base get none. Entry 0 here and in RowStart is never assigned, so SetLength must leave it 0.
    for (int32_t i = 0; i <= m; ++i)
        FirstRow[i + 1] = FirstRow[i] + ((i > Base) ? Counts.RowsOf(i) : 0);
    RowStart.SetLength(FirstRow[m + 1] + 1);
    for (int32_t i = Base + 1; i <= m; ++i)
        for (int32_t t = 0; t < Counts.RowsOf(i); ++t)
            RowStart[FirstRow[i] + t + 1] = RowStart[FirstRow[i] + t] + Counts.RowLength(i, t);
    Table.SetLength(RowStart[FirstRow[m + 1]]);
    for (int32_t i = Base + 1; i <= m; ++i) {
        const int32_t s = Counts.Sizes[i - 1];
        // Computed in 64 bits, as a large cap times s can pass the 32-bit range. It is the sum
        // taken by one copy more than the cap allows.
        const int64_t beyond = (int64_t{Counts.Caps[i - 1]} + 1) * s;
        const int32_t rows = Counts.RowsOf(i);
        // Row t reads row t + 1 of its own layer: the rows are filled from
        // the last. Entry k of a row is R = s + k.
        for (int32_t t = rows - 1; t >= 0; --t) {
            const int64_t length = Counts.RowLength(i, t);
            if (length == 0)
                continue;
            const int64_t start = RowStart[FirstRow[i] + t];
            TWideCount* const row = Table.Whole().Stretch(start, length);
            const int32_t next = Counts.KeepsParts ? t + 1 : 0;
            const int32_t past = Counts.KeepsParts ? int32_t(std::min<int64_t>(t + beyond / s, Unbounded)) : 0;
            const int64_t last = s + length - 1;
            if (i == Base + 1) {
                // The layer above the empty completion, read entry by entry.
                for (int64_t r = s; r <= last; ++r) {
                    TWideCount ways = Ways(i - 1, t, int32_t(r));
                    ways = CheckedAdd(ways, Ways(i, next, int32_t(r - s)));
                    if (r >= beyond)
                        ways = CheckedSub(ways, Ways(i - 1, past, int32_t(r - beyond)));
                    row[r - s] = ways;
                }
                continue;
            }
            // The rows read, whole where they keep the entries: the same T
            // one size fewer (from R = p, the size below), one part more of
            // this size (from R = s), c + 1 parts more one size fewer (from
            // R = p); entries below those come from lower layers.
            const int32_t p = Counts.Sizes[i - 2];
            const TWideCount* const previous = RowAt(i - 1, t, last - p + 1);
            const bool hasNext = !Counts.KeepsParts || next <= Counts.PartsHigh;
            // Without KeepsParts this is the very row being filled. That works because r rises and
            // r - s has been written by the time it is read.
            const TWideCount* const same = (hasNext && last - s >= s) ? RowAt(i, next, last - 2 * s + 1) : nullptr;
            const bool hasPast = !Counts.KeepsParts || past <= Counts.PartsHigh;
            const TWideCount* const before =
                (hasPast && last - beyond >= p) ? RowAt(i - 1, past, last - beyond - p + 1) : nullptr;
            for (int64_t r = s; r <= last; ++r) {
                TWideCount ways = previous[r - p];
                // The addition has to come before the subtraction, or the unsigned count could
                // fall below zero. With sizes 1 and 2 allowed once each and r = 4, the entry for s
                // = 2 is 0 + 1 - 1 = 0: the 1 added is {2,2}, and the 1 taken away is the same
                // partition.
                if (hasNext)
                    ways = CheckedAdd(ways, r - s >= s ? same[r - 2 * s] : Ways(i, next, int32_t(r - s)));
                if (hasPast && r >= beyond)
                    ways = CheckedSub(ways, r - beyond >= p ? before[r - beyond - p] : Ways(i - 1, past, int32_t(r - beyond)));
                row[r - s] = ways;
            }
        }
    }
}

// Checks the row and the length once for a whole stretch, so that Fill can read its entries
// through a plain pointer.
const TWideCount* TWideConstraintCounts::TTable::RowAt(int32_t I, int32_t T, int64_t Length) const
{
    const TWideConstraintCounts& counts = *Owner;
    const int32_t row = counts.KeepsParts ? T : 0;
    if (I <= Base || I > counts.SizeCount() || row < 0 || row >= FirstRow[I + 1] - FirstRow[I]) [[unlikely]]
        ThrowRangeError();
    const int64_t start = RowStart[FirstRow[I] + row];
    if (Length > RowStart[FirstRow[I] + row + 1] - start) [[unlikely]]
        ThrowRangeError();
    return Table.Whole().Stretch(start, Length);
}

TWideCount TWideConstraintCounts::TTable::Ways(int32_t I, int32_t T, int32_t R) const
{
    const TWideConstraintCounts& counts = *Owner;
    // An impossible remainder or too many parts counts as zero, not as an error; Fill relies on
    // this when it steps past PartsHigh.
    if (R < 0 || (counts.KeepsParts && T > counts.PartsHigh))
        return TWideCount{};
    if (I < Base || I > counts.SizeCount() || T < 0) [[unlikely]]
        ThrowRangeError();
    // Below the layer's last size the sizes from it up take no part: the
    // entry is that of the layer of the sizes up to R.
    if (I > Base && R < counts.Sizes[I - 1])
        I = std::max(counts.SizesUpTo(R), Base);
    // Layer Base has no sizes left to use, so only the empty completion remains. It counts once
    // when nothing is left to place and enough parts have been placed.
    if (I == Base)
        return (R == 0 && (!counts.KeepsParts || T >= counts.PartsLow)) ? One : TWideCount{};
    const int32_t row = counts.KeepsParts ? T : 0;
    if (row >= FirstRow[I + 1] - FirstRow[I]) [[unlikely]]
        ThrowRangeError();
    const int64_t start = RowStart[FirstRow[I] + row];
    const int64_t at = int64_t{R} - counts.Sizes[I - 1];
    if (at >= RowStart[FirstRow[I] + row + 1] - start) [[unlikely]]
        ThrowRangeError();
    return Table[start + at];
}

TWideCount WideConstrainedRankOf(const TWideConstraintCounts& Counts, std::span<const int32_t> Parts)
{
    // Parts past N would leave a block no rest to stand on.
    int64_t sum = 0;
    for (const int32_t part : Parts)
        sum += part;
    if (sum > Counts.N()) [[unlikely]]
        ThrowRangeError();
    return BlockRankOf<TWideCount>(Counts, Parts);
}

TWideCount DrawWideRank(const TWideCount& Count, std::mt19937_64& Random)
{
    if (Count.IsZero())
        ThrowRangeError();
    // Draws are made from 0 to Count - 1 and shifted up by one at the end. For Count = 5, top is 4
    // with 3 binary digits, so a draw gives 0 to 7, and 5, 6 and 7 are drawn again; a remainder
    // would favour some ranks.
    const TWideCount top = CheckedSub(Count, One);
    const int32_t bits = top.Bits();
    for (;;) {
        TWideCount drawn;
        for (size_t w = 0; w < size_t(TWideCount::Words); ++w) {
            const int32_t low = int32_t(64 * w);
            // The twister is called for every word, even one that is then set to zero, so each
            // attempt uses the same number of its outputs whatever Count is.
            const uint64_t word = Random();
            if (bits <= low)
                drawn.Word[w] = 0;
            else if (bits - low >= 64)
                drawn.Word[w] = word;
            else
                drawn.Word[w] = word & ((uint64_t{1} << (bits - low)) - 1);
        }
        if (drawn <= top)
            return CheckedAdd(drawn, One);
    }
}

TWideShard WideShardOfCount(const TWideCount& Count, int64_t I, int64_t M)
{
    if (M < 1 || I < 1 || I > M)
        ThrowRangeError();
    uint64_t larger = 0;
    const TWideCount each = Divided(Count, uint64_t(M), larger);
    // The first Count mod M shards hold one more.
    const uint64_t before = uint64_t(I - 1);
    TWideShard shard;
    // Every earlier shard adds each, and those among the first larger add one more. With Count =
    // 10 and M = 4 the sizes are 3, 3, 2, 2, and shard 3 starts at 2 * 2 + 2 + 1 = 7.
    shard.Start = CheckedAdd(CheckedAdd(CheckedMul(each, before), TWideCount(int64_t(std::min(before, larger)))), One);
    shard.Limit = uint64_t(I) <= larger ? CheckedAdd(each, One) : each;
    return shard;
}

TWideConstrainedWalk::TWideConstrainedWalk(const TWideConstraintCounts& ACounts, TCheckedArray<int32_t>& AParts)
    : Counts(ACounts), Parts(AParts)
{
    // Each block takes a smaller size than the one before it, so there are never more blocks than
    // sizes.
    Blocks.SetLength(int64_t{Counts.SizeCount()} + 1);
    Parts.SetLength(std::max(Counts.MostParts(), 1));
    Hold.SetLength(int64_t{Counts.SizeCount()} + 1);
    // Hold[l] is the most the sizes before index l can add up to with every cap used, cut off at N
    // + 1 since more makes no difference. Sizes 1, 2 and 3 allowed once each, with N = 10, give 0,
    // 1, 3, 6.
    for (int32_t l = 0; l < Counts.SizeCount(); ++l)
        Hold[l + 1] = std::min<int64_t>(Hold[l] + int64_t{Counts.Most(l)} * Counts.Size(l), int64_t{Counts.N()} + 1);
}

void TWideConstrainedWalk::Start(const TWideCount& Rank)
{
    if (Rank < One || Rank > Counts.Total())
        ThrowRangeError();
    Descend(0, 0, Counts.N(), CheckedSub(Rank, One));
}

// Writes the copies from the block's Placed onwards, so Placed must already be set: Descend sets
// it first, and Next reuses the value of the block it changes.
void TWideConstrainedWalk::Place(int32_t B, int32_t L, int32_t Times)
{
    TBlock& block = Blocks[B];
    block.Index = L;
    block.Times = Times;
    int32_t* const parts = Parts.Whole().Stretch(block.Placed, Times);
    std::fill_n(parts, Times, Counts.Size(L));
}

int32_t TWideConstrainedWalk::FewestTimes(int32_t L, int32_t Rest) const
{
    return FewestTimesOf(Counts.Size(L), Hold[L], Rest);
}

int32_t TWideConstrainedWalk::MostTimes(int32_t L, int32_t Placed, int32_t Rest) const
{
    return MostTimesOf(Counts, L, Placed, Rest);
}

// The largest number of copies below Below that still leaves a completion, or 0 when there is
// none. The scan stops at FewestTimes, so no smaller number may have a completion.
int32_t TWideConstrainedWalk::LargestTimes(int32_t L, int32_t Placed, int32_t Rest, int32_t Below) const
{
    const int32_t s = Counts.Size(L);
    for (int32_t times = std::min(Below - 1, MostTimes(L, Placed, Rest)); times >= FewestTimes(L, Rest); --times)
        if (!Counts.Completions(L, Placed + times, Rest - times * s).IsZero())
            return times;
    return 0;
}

// Target is the number of members to pass over among those sharing the parts already placed; zero
// gives the first. Larger sizes and more copies come first in the order. For all partitions of 4
// and rank 3, Target is 2: size 4 and size 3 hold one member each and bring it to 0, then size 2
// is taken twice, giving {2,2}.
void TWideConstrainedWalk::Descend(int32_t B, int32_t Placed, int32_t Rest, TWideCount Target)
{
    while (Rest > 0) {
        const int32_t low = (B == 0) ? Counts.FirstLow() : 0;
        // Sizes must fall from block to block, which also keeps each member from being reached
        // twice, and no size may pass the rest.
        int32_t l = std::min(SizesBefore(B), Counts.SizesUpTo(Rest)) - 1;
        for (;; --l) {
            if (l < low) // a target the counts do not hold
                ThrowRangeError();
            const TWideCount members = Counts.WithFirstSize(l, Placed, Rest);
            if (Target < members)
                break;
            Target = CheckedSub(Target, members);
        }
        const int32_t s = Counts.Size(l);
        int32_t times = MostTimes(l, Placed, Rest);
        for (;; --times) {
            if (times < 1) [[unlikely]]
                ThrowRangeError();
            const TWideCount members = Counts.Completions(l, Placed + times, Rest - times * s);
            if (Target < members)
                break;
            Target = CheckedSub(Target, members);
        }
        Blocks[B].Placed = Placed;
        Blocks[B].Rest = Rest;
        Place(B, l, times);
        Placed += times;
        Rest -= times * s;
        ++B;
    }
    BlockCount = B;
    PartCount = Placed;
}

// Changes the latest block that can still change, then completes it with the first member that
// follows. From {2,2} one copy fewer gives {2,1,1}; from there neither block can lose a copy, so
// the first moves to size 1 and gives {1,1,1,1}. Nothing is written until a completion is known to
// exist, so a false result leaves the current member intact.
bool TWideConstrainedWalk::Next()
{
    for (int32_t b = BlockCount - 1; b >= 0; --b) {
        const TBlock block = Blocks[b];
        const int32_t s = Counts.Size(block.Index);
        // One part fewer of the same size, or fewer still.
        const int32_t fewer = LargestTimes(block.Index, block.Placed, block.Rest, block.Times);
        if (fewer > 0) {
            Place(b, block.Index, fewer);
            Descend(b + 1, block.Placed + fewer, block.Rest - fewer * s, TWideCount{});
            return true;
        }
        // A smaller size, while the smaller sizes hold any member.
        const int32_t low = (b == 0) ? Counts.FirstLow() : 0;
        // Completions(l + 1, ...) covers index l and everything below it, so a zero ends the
        // search at once.
        for (int32_t l = block.Index - 1; l >= low && !Counts.Completions(l + 1, block.Placed, block.Rest).IsZero();
             --l) {
            // A size may hold no member while a smaller one does. Passing over it ensures
            // LargestTimes finds at least one copy.
            if (Counts.WithFirstSize(l, block.Placed, block.Rest).IsZero())
                continue;
            const int32_t times = LargestTimes(l, block.Placed, block.Rest, Unbounded);
            Place(b, l, times);
            Descend(b + 1, block.Placed + times, block.Rest - times * Counts.Size(l), TWideCount{});
            return true;
        }
    }
    return false;
}
