// SPDX-License-Identifier: MIT
#include "Constraints.h"

#include "CountTables.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

constexpr int32_t Unbounded = std::numeric_limits<int32_t>::max();

TBounds Meet(TBounds A, TBounds B)
{
    return {std::max(A.Low, B.Low), std::min(A.High, B.High)};
}

// Where a row starts, within 32 bits.
int32_t RowIndex(int64_t At)
{
    if (At > std::numeric_limits<int32_t>::max()) [[unlikely]]
        throw EIntOverflow();
    return int32_t(At);
}

// One row of a layer, W(I, T, R) for R = 0 .. Length - 1, from the rows it
// reads, each from where its terms start (0, c + 1 parts on, a part on) and
// only over the entries it keeps (0 past them):
//   W(I, T, R) = W(I-1, T, R) - W(I-1, T+c+1, R-(c+1)S) + W(I, T+1, R-S).
// Without the parts placed, Same is the row itself, read where it is
// already written. Each entry is written once, in one pass.
struct TRowTerms {
    int64_t* Row;
    int64_t Length;
    const int64_t* Previous;
    int64_t PreviousKept;
    const int64_t* Before;
    int64_t BeforeFrom;
    int64_t BeforeKept;
    const int64_t* Same;
    int64_t SameFrom;
    int64_t SameKept;
};

// Entries From .. To - 1, with the terms Below, Past and Next each read or
// not throughout. Every term is a count of completions, at least 0 and below
// 2^63, and so is the entry: the difference is taken first, so no sum passes
// the entry itself. The arithmetic is unsigned (it wraps where a signed one
// would be undefined), the entries' bits gathered: a top bit set in any is a
// count that does not fit.
template <bool Below, bool Past, bool Next>
uint64_t FillSpan(const TRowTerms& Terms, int64_t From, int64_t To)
{
    uint64_t* const row = reinterpret_cast<uint64_t*>(Terms.Row);
    const uint64_t* const previous = reinterpret_cast<const uint64_t*>(Terms.Previous);
    const uint64_t* const before = reinterpret_cast<const uint64_t*>(Terms.Before);
    const uint64_t* const same = reinterpret_cast<const uint64_t*>(Terms.Same);
    const int64_t beforeFrom = Terms.BeforeFrom;
    const int64_t sameFrom = Terms.SameFrom;
    uint64_t bits = 0;
    for (int64_t r = From; r < To; ++r) {
        uint64_t ways = Below ? previous[r] : 0;
        if constexpr (Past)
            ways -= before[r - beforeFrom];
        if constexpr (Next)
            ways += same[r - sameFrom];
        row[r] = ways;
        bits |= ways;
    }
    return bits;
}

void FillRow(const TRowTerms& Terms)
{
    // Where a term starts or stops being read: the row falls into spans
    // with the same terms throughout.
    const int64_t length = Terms.Length;
    int64_t marks[] = {0,
                       length,
                       Terms.PreviousKept,
                       Terms.BeforeFrom,
                       Terms.BeforeFrom + Terms.BeforeKept,
                       Terms.SameFrom,
                       Terms.SameFrom + Terms.SameKept};
    for (int64_t& mark : marks)
        mark = std::clamp<int64_t>(mark, 0, length);
    std::sort(std::begin(marks), std::end(marks));
    uint64_t bits = 0;
    for (size_t at = 0; at + 1 < std::size(marks); ++at) {
        const int64_t from = marks[at];
        const int64_t to = marks[at + 1];
        if (from == to)
            continue;
        const bool below = from < Terms.PreviousKept;
        const bool past = Terms.BeforeKept > 0 && from >= Terms.BeforeFrom && from < Terms.BeforeFrom + Terms.BeforeKept;
        const bool next = Terms.SameKept > 0 && from >= Terms.SameFrom && from < Terms.SameFrom + Terms.SameKept;
        switch ((below ? 4 : 0) | (past ? 2 : 0) | (next ? 1 : 0)) {
        case 0: bits |= FillSpan<false, false, false>(Terms, from, to); break;
        case 1: bits |= FillSpan<false, false, true>(Terms, from, to); break;
        case 2: bits |= FillSpan<false, true, false>(Terms, from, to); break;
        case 3: bits |= FillSpan<false, true, true>(Terms, from, to); break;
        case 4: bits |= FillSpan<true, false, false>(Terms, from, to); break;
        case 5: bits |= FillSpan<true, false, true>(Terms, from, to); break;
        case 6: bits |= FillSpan<true, true, false>(Terms, from, to); break;
        default: bits |= FillSpan<true, true, true>(Terms, from, to); break;
        }
    }
    if ((bits >> 63) != 0) [[unlikely]]
        throw EIntOverflow();
}

} // namespace

TGatheredConstraints GatherConstraints(const TListing& Listing)
{
    TGatheredConstraints gathered;
    const int32_t n = Listing.N;
    TBounds parts = Listing.Rule.Parts();
    TBounds largest = Listing.Rule.Largest();
    if (Listing.Mode == TListingMode::WithKParts)
        parts = Meet(parts, TBounds::Exactly(Listing.K));
    else if (Listing.Mode == TListingMode::WithMaxPartK)
        largest = Meet(largest, TBounds::Exactly(Listing.K));
    const TBounds smallest = Listing.Rule.Smallest();
    gathered.None = parts.IsEmpty() || largest.IsEmpty() || smallest.IsEmpty() || n <= 0;
    // The sizes a part may take: allowed by the rule, within both bounds on
    // a part, each at most as often as the rule and N allow.
    for (int32_t s = std::max(1, smallest.Low); !gathered.None && s <= std::min(n, largest.High); ++s) {
        const int32_t most = Listing.Rule.MostOf(s);
        if (most == 0)
            continue;
        gathered.Sizes.push_back(s);
        gathered.Most.push_back(std::min(most, n / s));
    }
    gathered.None = gathered.None || gathered.Sizes.empty();
    gathered.Parts = {std::max(parts.Low, 0), std::min(parts.High, gathered.None ? 0 : n / gathered.Sizes.front())};
    gathered.LargestAtLeast = std::max(largest.Low, 1);
    gathered.SmallestAtMost = std::min(smallest.High, std::max(n, 0));
    gathered.None = gathered.None || gathered.Parts.IsEmpty();
    if (gathered.None) {
        gathered.Sizes.clear();
        gathered.Most.clear();
    }
    return gathered;
}

int64_t TConstraintCounts::CountOf(const TListing& Listing)
{
    return TConstraintCounts(Listing, TKeep::Total).Total();
}

std::vector<int64_t> TConstraintCounts::CountsUpTo(const TListing& Listing, int32_t First)
{
    if (First < 1 || First > Listing.N)
        ThrowRangeError();
    const TConstraintCounts counts(Listing, TKeep::Totals);
    std::vector<int64_t> totals;
    totals.reserve(size_t(Listing.N - First + 1));
    // Sizes above n, and more parts than n holds, make nothing of n: the
    // count of n is read where the count of N is, at R = n.
    for (int32_t n = First; n <= Listing.N; ++n)
        totals.push_back(counts.None ? 0 : counts.Completions(counts.SizeCount(), 0, n) - counts.Table.FirstLowRow[n]);
    return totals;
}

TConstraintCounts::TConstraintCounts(const TListing& Listing, TKeep Keep) : Source(Listing), Whole(Listing.N), Keeps(Keep)
{
    if (Listing.N < 0)
        ThrowRangeError();
    // Every count here is at most p(N), which fits 64 bits up to N = 405.
    if (Listing.N > MaxCountableN)
        throw EIntOverflow();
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
    UpTo.SetLength(int64_t{std::max(Whole, 0)} + 1);
    for (int32_t value = 0, upTo = 0; value <= Whole; ++value) {
        while (upTo < SizeCount() && Sizes[upTo] <= value)
            ++upTo;
        UpTo[value] = upTo;
    }
    LeastFirst = SizesUpTo(gathered.LargestAtLeast - 1);
    HoldUpTo.SetLength(int64_t(gathered.Sizes.size()) + 1);
    for (int32_t l = 0; l < SizeCount(); ++l)
        HoldUpTo[l + 1] = std::min<int64_t>(HoldUpTo[l] + int64_t{Caps[l]} * Sizes[l], Whole);
    Table.Fill(*this, SizesUpTo(gathered.SmallestAtMost), Keeps, LeastFirst);
    ReadsFlags = Keeps == TKeep::Reach;
}

int32_t TConstraintCounts::SizesUpTo(int32_t Value) const
{
    if (Value < 0)
        ThrowRangeError();
    return Value >= Whole ? SizeCount() : UpTo[Value];
}

int32_t TConstraintCounts::IndexOf(int32_t Size) const
{
    if (Size < 1)
        return -1;
    const int32_t upTo = SizesUpTo(Size);
    return (upTo > 0 && Sizes[upTo - 1] == Size) ? upTo - 1 : -1;
}

int64_t TConstraintCounts::Total() const
{
    if (None)
        return 0;
    // A table of where a completion exists holds no count.
    if (Keeps == TKeep::Reach) [[unlikely]]
        ThrowRangeError();
    // Without the counts kept, the last layer is still there.
    if (Keeps != TKeep::Counts)
        return Completions(SizeCount(), 0, Whole) - Table.FirstLowWays;
    return Completions(SizeCount(), 0, Whole) - Completions(LeastFirst, 0, Whole);
}

bool TConstraintCounts::HasMembers() const
{
    if (Keeps != TKeep::Reach)
        return Total() > 0;
    // Some block starts a member: the largest one the first part may take.
    return !None && LargestStart(std::min(SizeCount(), SizesUpTo(Whole)) - 1, LeastFirst, 0, Whole) >= 0;
}

int32_t TConstraintCounts::RowsOf(int32_t I) const
{
    return KeepsParts ? std::min(PartsHigh, Whole / Sizes[I - 1]) + 1 : 1;
}

int64_t TConstraintCounts::ReachedLength(int32_t I, int32_t T) const
{
    return KeepsParts ? int64_t{Whole} - int64_t{T} * Sizes[I - 1] + 1 : int64_t{Whole} + 1;
}

int64_t TConstraintCounts::RowLength(int32_t I, int32_t T) const
{
    int64_t most = HoldUpTo[I];
    if (KeepsParts)
        most = std::min(most, int64_t{PartsHigh - T} * Sizes[I - 1]);
    return std::min(ReachedLength(I, T), most + 1);
}

void TConstraintCounts::TTable::Fill(const TConstraintCounts& Counts, int32_t BoundLayer, TKeep Keeps, int32_t Keep)
{
    const bool TwoLayers = Keeps != TKeep::Counts;
    Base = BoundLayer;
    KeepsParts = Counts.KeepsParts;
    PartsLow = Counts.PartsLow;
    PartsHigh = Counts.PartsHigh;
    const int32_t m = Counts.SizeCount();
    Layers = m;
    FirstRow.SetLength(int64_t{m} + 2);
    for (int32_t i = 0; i <= m; ++i)
        FirstRow[i + 1] = FirstRow[i] + ((i > 0) ? Counts.RowsOf(i) : 0);
    RowOf.SetLength(FirstRow[m + 1] + 1);
    // Two layers at a time: layer i at the start of slab i % 2, each slab
    // as long as the longest layer.
    int64_t slab = 0;
    // With the parts placed kept, no part placed leaves N itself: the row
    // of T = 0 holds R = N alone, unless every N up to N is counted.
    const bool lone = KeepsParts && Keeps != TKeep::Totals;
    for (int32_t i = 1; i <= m; ++i) {
        int64_t layer = 0;
        for (int32_t t = 0; t < Counts.RowsOf(i); ++t) {
            TRow& row = RowOf[FirstRow[i] + t];
            row.Kept = int32_t(Counts.RowLength(i, t));
            row.First = (lone && t == 0) ? std::min(row.Kept, Counts.Whole) : 0;
            row.Reached = int32_t(Counts.ReachedLength(i, t));
            layer += row.Kept - row.First;
        }
        slab = std::max(slab, layer);
    }
    int64_t entries = 0;
    int64_t words = 0;
    for (int32_t i = 1; i <= m; ++i) {
        if (TwoLayers)
            entries = (i % 2) * slab;
        for (int32_t t = 0; t < Counts.RowsOf(i); ++t) {
            TRow& row = RowOf[FirstRow[i] + t];
            row.Start = RowIndex(entries);
            row.ReachStart = RowIndex(words);
            entries += row.Kept - row.First;
            words += (std::max<int64_t>(row.Kept - row.First, 0) + 63) / 64;
        }
    }
    LayerRows = FirstRow.Whole().Stretch(0, FirstRow.Length());
    Rows = RowOf.Whole().Stretch(0, RowOf.Length());
    // For a walk from the first member, where a completion exists alone:
    // no count is made.
    if (Keeps == TKeep::Reach) {
        FillReach(Counts, words);
        return;
    }
    Table.SetLength(TwoLayers ? 2 * slab : entries);
    Values = Table.Whole().Stretch(0, Table.Length());
    FirstLowWays = Ways(0, 0, Counts.Whole);
    if (Keeps == TKeep::Totals) {
        FirstLowRow.SetLength(int64_t{Counts.Whole} + 1);
        for (int32_t r = 0; r <= Counts.Whole; ++r)
            FirstLowRow[r] = Ways(0, 0, r);
    }
    for (int32_t i = 1; i <= m; ++i) {
        const int32_t s = Counts.Sizes[i - 1];
        const int64_t beyond = (int64_t{Counts.Caps[i - 1]} + 1) * s;
        const int32_t rows = Counts.RowsOf(i);
        // Row t reads row t + 1 of its own layer: the rows are filled from
        // the last.
        for (int32_t t = rows - 1; t >= 0; --t) {
            const TRow& at = RowOf[FirstRow[i] + t];
            const int64_t length = at.Kept;
            if (at.First > 0) {
                // R = N from no part placed: the blocks of S[i-1] it may
                // start with, each then completed by the smaller sizes.
                if (length > at.First) {
                    const int32_t most = std::min({Counts.Caps[i - 1], Counts.Whole / s, PartsHigh});
                    int64_t ways = 0;
                    for (int32_t k = 0; k <= most; ++k)
                        ways = CheckedAdd(ways, Ways(i - 1, k, Counts.Whole - k * s));
                    Table.Whole().Stretch(at.Start, 1)[0] = ways;
                }
                continue;
            }
            int64_t* const row = Table.Whole().Stretch(at.Start, length);
            const int32_t next = Counts.KeepsParts ? t + 1 : 0;
            const int32_t past = Counts.KeepsParts ? int32_t(std::min<int64_t>(t + beyond / s, Unbounded)) : 0;
            if (i == 1) {
                // The layer above the empty completion, read entry by entry.
                for (int32_t r = 0; r < length; ++r) {
                    int64_t ways = Ways(i - 1, t, r);
                    if (r >= s)
                        ways = CheckedAdd(ways, Ways(i, next, r - s));
                    if (r >= beyond)
                        ways = CheckedSub(ways, Ways(i - 1, past, int32_t(r - beyond)));
                    row[r] = ways;
                }
                continue;
            }
            // The rows read, each up to what it keeps: the same T one size
            // fewer, one part more of this size, c + 1 parts more one size
            // fewer (none past the bound on parts).
            int64_t previousKept = 0;
            const int64_t* const previous = RowAt(i - 1, t, length, previousKept);
            int64_t sameKept = 0;
            const bool hasNext = length > s && (!Counts.KeepsParts || next < rows);
            const int64_t* const same = hasNext ? RowAt(i, next, length - s, sameKept) : nullptr;
            int64_t beforeKept = 0;
            const bool hasPast = length > beyond && (!Counts.KeepsParts || past <= Counts.PartsHigh) &&
                                 past < FirstRow[i] - FirstRow[i - 1];
            const int64_t* const before = hasPast ? RowAt(i - 1, past, length - beyond, beforeKept) : nullptr;
            FillRow({row, length, previous, previousKept, before, beyond, beforeKept, same, s, sameKept});
        }
        // From the bound's layer on, the empty completion ends on a part
        // above the bound: taken away once the layer no longer reads itself.
        if (i == Base)
            for (int32_t t = 0; t < rows; ++t)
                if (EndsHere(t) && RowOf[FirstRow[i] + t].First == 0) {
                    int64_t& empty = Table[RowOf[FirstRow[i] + t].Start];
                    empty = CheckedSub(empty, int64_t{1});
                }
        if (i == Keep) {
            FirstLowWays = Ways(i, 0, Counts.Whole);
            for (int32_t r = 0; Keeps == TKeep::Totals && r <= Counts.Whole; ++r)
                FirstLowRow[r] = Ways(i, 0, r);
        }
    }
}

namespace {

// The 64 bits of a row of bits (Words of them, zeros past its length) from
// bit At on, At possibly below 0 or past the row: zeros there.
uint64_t BitsAt(const uint64_t* Row, int64_t Words, int64_t At)
{
    if (At <= -64 || At >= Words * 64)
        return 0;
    if (At < 0)
        return Row[0] << (-At);
    const int64_t word = At >> 6;
    const int32_t shift = int32_t(At & 63);
    uint64_t bits = Row[word] >> shift;
    if (shift != 0 && word + 1 < Words)
        bits |= Row[word + 1] << (64 - shift);
    return bits;
}

// The 32 bits of Bits at the even bits of a word.
uint64_t SpreadBits(uint32_t Bits)
{
    uint64_t x = Bits;
    x = (x | (x << 16)) & 0x0000FFFF0000FFFFull;
    x = (x | (x << 8)) & 0x00FF00FF00FF00FFull;
    x = (x | (x << 4)) & 0x0F0F0F0F0F0F0F0Full;
    x = (x | (x << 2)) & 0x3333333333333333ull;
    x = (x | (x << 1)) & 0x5555555555555555ull;
    return x;
}

} // namespace

void TConstraintCounts::TTable::FillReach(const TConstraintCounts& Counts, int64_t Words)
{
    CanBits.SetLength(Words);
    FlagBits.SetLength(2 * Words);
    uint64_t* const can = CanBits.Whole().Stretch(0, Words);
    uint64_t* const flags = FlagBits.Whole().Stretch(0, 2 * Words);
    Flags = flags;
    const int32_t m = Counts.SizeCount();
    for (int32_t i = 1; i <= m; ++i) {
        const int32_t s = Counts.Sizes[i - 1];
        const int32_t rows = Counts.RowsOf(i);
        const int32_t rowsBelow = (i > 1) ? Counts.RowsOf(i - 1) : 0;
        for (int32_t t = 0; t < rows; ++t) {
            const TRow& at = RowOf[FirstRow[i] + t];
            const int64_t length = at.Kept - at.First;
            if (length <= 0)
                continue;
            const int64_t words = (length + 63) / 64;
            uint64_t* const canRow = can + at.ReachStart;
            // A row holds N + 1 entries at most.
            std::array<uint64_t, (MaxCountableN + 64) / 64> startRow{};
            if (words > int64_t(startRow.size())) [[unlikely]]
                ThrowRangeError();
            // A block of k parts S (k >= 1) starts a completion where one
            // exists k parts on, k S less, one size fewer; a completion
            // exists where one did one size fewer, or a block starts one.
            const int32_t most = std::min<int64_t>(Counts.Caps[i - 1], (at.Kept - 1) / s);
            if (i == 1) {
                // Over the empty completion, bit by bit.
                for (int64_t r = at.First; r < at.Kept; ++r) {
                    bool start = false;
                    for (int32_t k = 1; k <= most && !start; ++k)
                        start = r >= int64_t{k} * s && Ways(0, KeepsParts ? t + k : 0, int32_t(r - int64_t{k} * s)) > 0;
                    const bool completes = start || Ways(0, t, int32_t(r)) > 0;
                    const int64_t bit = r - at.First;
                    startRow[bit >> 6] |= uint64_t{start} << (bit & 63);
                    canRow[bit >> 6] |= uint64_t{completes} << (bit & 63);
                }
            } else {
                for (int32_t k = 0; k <= most; ++k) {
                    const int32_t below = KeepsParts ? t + k : 0;
                    if (below >= rowsBelow || (KeepsParts && below > PartsHigh))
                        break;
                    const TRow& from = RowOf[FirstRow[i - 1] + below];
                    const int64_t fromWords = (std::max<int64_t>(from.Kept - from.First, 0) + 63) / 64;
                    const uint64_t* const source = can + from.ReachStart;
                    const int64_t offset = at.First - int64_t{k} * s - from.First;
                    uint64_t* const out = (k == 0) ? canRow : startRow.data();
                    for (int64_t w = 0; w < words; ++w)
                        out[w] |= BitsAt(source, fromWords, offset + 64 * w);
                }
                for (int64_t w = 0; w < words; ++w)
                    canRow[w] |= startRow[w];
            }
            // Nothing past the row's length.
            if (length % 64 != 0) {
                const uint64_t mask = (uint64_t{1} << (length % 64)) - 1;
                canRow[words - 1] &= mask;
                startRow[words - 1] &= mask;
            }
            // From the bound's layer on, the empty completion ends on a part
            // above the bound: none at R = 0, where the layer below had one.
            if (i == Base && at.First == 0 && EndsHere(t)) {
                canRow[0] &= ~uint64_t{1};
                startRow[0] |= 1;
            }
            // The two flags of an entry side by side, what a walk reads.
            uint64_t* const out = flags + 2 * int64_t{at.ReachStart};
            for (int64_t w = 0; w < words; ++w) {
                out[2 * w] = SpreadBits(uint32_t(canRow[w])) | (SpreadBits(uint32_t(startRow[w])) << 1);
                out[2 * w + 1] = SpreadBits(uint32_t(canRow[w] >> 32)) | (SpreadBits(uint32_t(startRow[w] >> 32)) << 1);
            }
        }
    }
}

const int64_t* TConstraintCounts::TTable::RowAt(int32_t I, int32_t T, int64_t Length, int64_t& Kept) const
{
    const int32_t row = KeepsParts ? T : 0;
    if (I < 1 || I > Layers || row < 0 || row >= FirstRow[I + 1] - FirstRow[I] || Length < 0) [[unlikely]]
        ThrowRangeError();
    const TRow& at = RowOf[FirstRow[I] + row];
    // A row holding N alone is read entry by entry.
    if (at.First != 0) [[unlikely]]
        ThrowRangeError();
    Kept = std::min<int64_t>(Length, at.Kept);
    return Table.Whole().Stretch(at.Start, Kept);
}

bool IsMemberOf(const TListing& Listing, std::span<const int32_t> Parts)
{
    if (Parts.empty())
        return false;
    int64_t sum = 0;
    for (size_t i = 0; i < Parts.size(); ++i) {
        if (Parts[i] < 1 || (i > 0 && Parts[i] > Parts[i - 1]))
            return false;
        sum += Parts[i];
    }
    if (sum != Listing.N || !Listing.Rule.Holds(Parts))
        return false;
    switch (Listing.Mode) {
    case TListingMode::All:
        return true;
    case TListingMode::WithKParts:
        return int64_t(Parts.size()) == Listing.K;
    case TListingMode::WithMaxPartK:
        return Parts.front() == Listing.K;
    }
    return false;
}

int64_t ConstrainedRankOf(const TConstraintCounts& Counts, std::span<const int32_t> Parts)
{
    if (!Counts.KeepsCounts()) [[unlikely]]
        ThrowRangeError();
    return BlockRankOf<int64_t>(Counts, Parts);
}

TConstrainedWalk::TConstrainedWalk(const TConstraintCounts& ACounts, TCheckedArray<int32_t>& AParts)
    : Counts(ACounts), Parts(AParts)
{
    // A block holds one part at least.
    Blocks.SetLength(int64_t{std::min(Counts.SizeCount(), Counts.MostParts())} + 1);
    Parts.SetLength(std::max(Counts.MostParts(), 1));
}

void TConstrainedWalk::Start(int64_t Rank)
{
    if (Rank < 1 || (Rank == 1 ? !Counts.HasMembers() : Rank > Counts.Total()))
        ThrowRangeError();
    if (Rank == 1)
        Counts.ReadsReach() ? Refill<true>(0, 0, Counts.N()) : Refill<false>(0, 0, Counts.N());
    else
        Descend(0, 0, Counts.N(), Rank - 1);
}

void TConstrainedWalk::Place(int32_t B, int32_t L, int32_t Times)
{
    TBlock& block = Blocks[B];
    block.Index = L;
    block.Times = Times;
    int32_t* const parts = Parts.Whole().Stretch(block.Placed, Times);
    std::fill_n(parts, Times, Counts.Size(L));
}

int32_t TConstrainedWalk::FewestTimes(int32_t L, int32_t Rest) const
{
    return FewestTimesOf(Counts.Size(L), Counts.HoldOf(L), Rest);
}

int32_t TConstrainedWalk::MostTimes(int32_t L, int32_t Placed, int32_t Rest) const
{
    return MostTimesOf(Counts, L, Placed, Rest);
}

template <bool FromFlags>
int32_t TConstrainedWalk::LargestTimes(int32_t L, int32_t Placed, int32_t Rest, int32_t Below) const
{
    const int32_t s = Counts.Size(L);
    // A block's own times are within the most from where it starts.
    const int32_t most = (Below == Unbounded) ? MostTimes(L, Placed, Rest) : Below - 1;
    const int32_t fewest = FewestTimes(L, Rest);
    for (int32_t times = most; times >= fewest; --times)
        if (Counts.CompletesBy<FromFlags>(L, Placed + times, Rest - times * s))
            return times;
    return 0;
}

void TConstrainedWalk::Descend(int32_t B, int32_t Placed, int32_t Rest, int64_t Target)
{
    if (!Counts.KeepsCounts()) [[unlikely]]
        ThrowRangeError();
    while (Rest > 0) {
        const int32_t low = (B == 0) ? Counts.FirstLow() : 0;
        const int32_t top = std::min(SizesBefore(B), Counts.SizesUpTo(Rest)) - 1;
        // The members from here whose block is of S[l] or a larger size are
        // the completions of the sizes up to S[top] less those of the sizes
        // below S[l], which grow with l (Rest > 0): the block's size is the
        // largest l whose sizes below leave more than Target above them,
        // found by halving.
        const int64_t all = Counts.Completions(top + 1, Placed, Rest);
        const int64_t bar = all - Target;
        if (top < low || Counts.Completions(low, Placed, Rest) >= bar) // a target the counts do not hold
            ThrowRangeError();
        int32_t l = low;
        for (int32_t high = top; l < high;) {
            const int32_t middle = l + (high - l + 1) / 2;
            if (Counts.Completions(middle, Placed, Rest) < bar)
                l = middle;
            else
                high = middle - 1;
        }
        Target -= all - Counts.Completions(l + 1, Placed, Rest);
        const int32_t s = Counts.Size(l);
        int32_t times = MostTimes(l, Placed, Rest);
        for (;; --times) {
            if (times < 1) [[unlikely]]
                ThrowRangeError();
            const int64_t members = Counts.Completions(l, Placed + times, Rest - times * s);
            if (Target < members)
                break;
            Target -= members;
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

template <bool FromFlags>
void TConstrainedWalk::Refill(int32_t B, int32_t Placed, int32_t Rest)
{
    while (Rest > 0) {
        // The largest size whose block goes on to a member, then the most
        // times it may: the first completion from here.
        const int32_t top = std::min(SizesBefore(B), Counts.SizesUpTo(Rest)) - 1;
        const int32_t l = Counts.LargestStartBy<FromFlags>(top, (B == 0) ? Counts.FirstLow() : 0, Placed, Rest);
        if (l < 0) [[unlikely]]
            ThrowRangeError();
        const int32_t times = LargestTimes<FromFlags>(l, Placed, Rest, Unbounded);
        if (times < 1) [[unlikely]]
            ThrowRangeError();
        TBlock& block = Blocks[B];
        block.Placed = Placed;
        block.Rest = Rest;
        Place(B, l, times);
        Placed += times;
        Rest -= times * Counts.Size(l);
        ++B;
    }
    BlockCount = B;
    PartCount = Placed;
}

bool TConstrainedWalk::Next()
{
    return Counts.ReadsReach() ? NextBy<true>() : NextBy<false>();
}

template <bool FromFlags>
bool TConstrainedWalk::NextBy()
{
    for (int32_t b = BlockCount - 1; b >= 0; --b) {
        const TBlock block = Blocks[b];
        const int32_t s = Counts.Size(block.Index);
        // One part fewer of the same size, or fewer still.
        const int32_t fewer = LargestTimes<FromFlags>(block.Index, block.Placed, block.Rest, block.Times);
        if (fewer > 0) {
            Place(b, block.Index, fewer);
            Refill<FromFlags>(b + 1, block.Placed + fewer, block.Rest - fewer * s);
            return true;
        }
        // A smaller size, while the smaller sizes hold any member.
        const int32_t low = (b == 0) ? Counts.FirstLow() : 0;
        const int32_t l = Counts.LargestStartBy<FromFlags>(block.Index - 1, low, block.Placed, block.Rest);
        if (l >= 0) {
            const int32_t times = LargestTimes<FromFlags>(l, block.Placed, block.Rest, Unbounded);
            Place(b, l, times);
            Refill<FromFlags>(b + 1, block.Placed + times, block.Rest - times * Counts.Size(l));
            return true;
        }
    }
    return false;
}
