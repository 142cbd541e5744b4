// SPDX-License-Identifier: MIT
#include "BigCounts.h"

#include "BigIntegers.h"
#include "BigMemory.h"
#include "Cancellation.h"
#include "Checked.h"
#include "Constraints.h"
#include "DistinctSeries.h"

#include <flint/arith.h>
#include <flint/flint.h>
#include <flint/fmpz.h>
#include <flint/fmpz_vec.h>

#include <algorithm>
#include <vector>

namespace {

std::string PartitionCount(int64_t N)
{
    if (N < 0)
        return "0";
    TBigVector result(1);
    arith_number_of_partitions(result[0], static_cast<ulong>(N));
    return Decimal(result[0]);
}

// The sizes from 1 to Largest that Rule allows, increasing.
std::vector<int32_t> AllowedSizes(const TPartRule& Rule, int32_t Largest)
{
    std::vector<int32_t> sizes;
    if (Rule.Sizes() == TPartRule::TSizes::FromSet) {
        for (auto size = Rule.Set().rbegin(); size != Rule.Set().rend() && *size <= Largest; ++size)
            sizes.push_back(*size);
        return sizes;
    }
    for (int32_t size = 1; size <= Largest; ++size)
        if (Rule.Allows(size))
            sizes.push_back(size);
    return sizes;
}

// The partitions of Target into the given sizes, each used once at most
// when Distinct: one row of counts by sum, swept once per size.
std::string CountBySizes(int64_t Target, const std::vector<int32_t>& Sizes, bool Distinct)
{
    if (Target < 0)
        return "0";
    TBigVector row(Target + 1);
    fmpz_one(row[0]);
    for (const int32_t size : Sizes) {
        ThrowIfCancelled();
        if (size > Target)
            continue;
        fmpz* const sums = row.Stretch(0, Target + 1);
        // Upwards, a size already used may be used again; downwards, not.
        if (Distinct) {
            for (int64_t n = Target; n >= size; --n)
                fmpz_add(sums + n, sums + n, sums + n - size);
        } else {
            for (int64_t n = size; n <= Target; ++n)
                fmpz_add(sums + n, sums + n, sums + n - size);
        }
    }
    return Decimal(row[Target]);
}

// The partitions of Target whose parts are at most Largest; all of them,
// p(Target), when no part could be larger.
std::string PartsAtMost(int64_t Target, int32_t Largest)
{
    if (Target < 0)
        return "0";
    if (Largest >= Target)
        return PartitionCount(Target);
    std::vector<int32_t> sizes(static_cast<size_t>(Largest));
    for (int32_t size = 1; size <= Largest; ++size)
        sizes[static_cast<size_t>(size - 1)] = size;
    return CountBySizes(Target, sizes, false);
}

// The smallest allowed size, and the width of the table of a listing with
// exactly K parts from a set: sums shifted by K times the smallest size.
struct TSetTable {
    std::vector<int32_t> Sizes;
    int64_t Width = 0; // 0: no K parts from the set reach N
};

TSetTable SetTableOf(const TListing& Listing)
{
    TSetTable table;
    table.Sizes = AllowedSizes(Listing.Rule, Listing.N);
    if (table.Sizes.empty() || Listing.K < 1)
        return table;
    table.Width = std::max<int64_t>(int64_t{Listing.N} - int64_t{Listing.K} * table.Sizes.front() + 1, 0);
    return table;
}

// Partitions of N into exactly K parts from a set. Entry [k][t] counts k
// parts summing to k * m + t, m the smallest size; a part s adds s - m to t.
std::string CountSetWithParts(const TListing& Listing, const TSetTable& Table)
{
    const int64_t width = Table.Width;
    const int32_t K = Listing.K;
    if (width == 0)
        return "0";
    TBigVector table((int64_t{K} + 1) * width);
    fmpz_one(table[0]);
    const int32_t smallest = Table.Sizes.front();
    for (const int32_t size : Table.Sizes) {
        ThrowIfCancelled();
        const int64_t shift = size - smallest;
        if (shift >= width)
            break;
        // With repeats, row k takes from row k - 1 as this size has already
        // made it; without, as it was before this size.
        for (int32_t step = 1; step <= K; ++step) {
            const int32_t k = Listing.Rule.Distinct() ? K + 1 - step : step;
            fmpz* const row = table.Stretch(int64_t{k} * width, width);
            const fmpz* const below = table.Stretch(int64_t{k - 1} * width, width);
            for (int64_t t = width - 1; t >= shift; --t)
                fmpz_add(row + t, row + t, below + t - shift);
        }
    }
    return Decimal(table[int64_t{K} * width + width - 1]);
}

std::string CountWithParts(const TListing& Listing)
{
    const int64_t N = Listing.N;
    const int64_t K = Listing.K;
    const TPartRule& rule = Listing.Rule;
    const int32_t largest = static_cast<int32_t>(K);
    switch (rule.Sizes()) {
    case TPartRule::TSizes::Any:
        // Taking K - i from the i-th of K distinct parts leaves K parts in any
        // order of size: N - K(K-1)/2 into exactly K parts.
        if (rule.Distinct())
            return PartsAtMost(N - K * (K - 1) / 2 - K, largest);
        // Taking 1 from each part: N - K into at most K parts, which by
        // conjugation is N - K into parts of at most K.
        return PartsAtMost(N - K, largest);
    case TPartRule::TSizes::Odd:
        // Odd parts 2b + 1: the b sum to (N - K) / 2, in at most K parts,
        // and for distinct parts b_i - (K - i) do, less K(K-1)/2.
        if ((N - K) % 2 != 0)
            return "0";
        return PartsAtMost((N - K) / 2 - (rule.Distinct() ? K * (K - 1) / 2 : 0), largest);
    case TPartRule::TSizes::FromSet:
        break;
    }
    if (BigSetSteps(Listing) > MaxBigSetSteps)
        ThrowRangeError();
    return CountSetWithParts(Listing, SetTableOf(Listing));
}

// All partitions into distinct parts, or into odd parts: as many of each.
bool IsDistinctOrOddCount(const TListing& Listing)
{
    const TPartRule& rule = Listing.Rule;
    return Listing.Mode == TListingMode::All && !rule.HasBounds() &&
           ((rule.Sizes() == TPartRule::TSizes::Any && rule.Distinct()) ||
            (rule.Sizes() == TPartRule::TSizes::Odd && !rule.Distinct()));
}

// The partitions of every n from 0 to N into the sizes [First, Last) of
// Gathered, each at most its limit, with a number of parts within
// Gathered.Parts, added into Totals (N + 1 entries; taken away with
// Subtract): one table of sums by parts placed (one row when their number is
// not bounded), times 1 / (1 - y q^s) for a size s (upwards, in place) and
// then times 1 - (y q^s)^(c+1) for its limit c (downwards, in place). The
// sizes, limits and parts gathered for N serve every n below it: a size
// above n adds nothing there, and a limit or a most number of parts made
// for N is no tighter than n's own.
void AddSizesCounts(TBigVector& Totals, bool Subtract, int32_t N, const TGatheredConstraints& Gathered, size_t First,
                    size_t Last)
{
    if (First >= Last)
        return;
    const TBounds parts = Gathered.Parts;
    const int64_t mostParts = N / Gathered.Sizes[First];
    const bool byParts = parts.Low > 1 || parts.High < mostParts;
    const int64_t rows = byParts ? int64_t{parts.High} + 1 : 1;
    const int64_t width = int64_t{N} + 1;
    TBigVector table(rows * width);
    fmpz_one(table[0]);
    for (size_t at = First; at < Last; ++at) {
        ThrowIfCancelled();
        const int64_t s = Gathered.Sizes[at];
        const int64_t beyond = int64_t{Gathered.Most[at]} + 1;
        if (byParts) {
            for (int64_t j = 1; j < rows; ++j) {
                fmpz* const row = table.Stretch(j * width, width);
                const fmpz* const below = table.Stretch((j - 1) * width, width);
                for (int64_t r = s; r < width; ++r)
                    fmpz_add(row + r, row + r, below + r - s);
            }
            if (beyond * s < width)
                for (int64_t j = rows - 1; j >= beyond; --j) {
                    fmpz* const row = table.Stretch(j * width, width);
                    const fmpz* const below = table.Stretch((j - beyond) * width, width);
                    for (int64_t r = width - 1; r >= beyond * s; --r)
                        fmpz_sub(row + r, row + r, below + r - beyond * s);
                }
            continue;
        }
        fmpz* const sums = table.Stretch(0, width);
        for (int64_t r = s; r < width; ++r)
            fmpz_add(sums + r, sums + r, sums + r - s);
        for (int64_t r = width - 1; r >= beyond * s; --r)
            fmpz_sub(sums + r, sums + r, sums + r - beyond * s);
    }
    fmpz* const totals = Totals.Stretch(0, width);
    for (int64_t j = byParts ? parts.Low : 0; j < rows; ++j) {
        const fmpz* const row = table.Stretch(j * width, width);
        // The empty partition of 0 is no member.
        for (int64_t r = 1; r < width; ++r) {
            if (Subtract)
                fmpz_sub(totals + r, totals + r, row + r);
            else
                fmpz_add(totals + r, totals + r, row + r);
        }
    }
}

// The steps AddSizesCounts takes for the sizes [First, Last).
int64_t SizesSteps(int32_t N, const TGatheredConstraints& Gathered, size_t First, size_t Last)
{
    if (First >= Last)
        return 0;
    const TBounds parts = Gathered.Parts;
    const bool byParts = parts.Low > 1 || parts.High < N / Gathered.Sizes[First];
    const int64_t rows = byParts ? int64_t{parts.High} + 1 : 1;
    int64_t steps = 0;
    for (size_t at = First; at < Last; ++at)
        steps += 2 * rows * (int64_t{N} - Gathered.Sizes[at] + 1);
    return steps;
}

// The index of the first size above Value.
size_t SizesUpTo(const TGatheredConstraints& Gathered, int32_t Value)
{
    return size_t(std::upper_bound(Gathered.Sizes.begin(), Gathered.Sizes.end(), Value) - Gathered.Sizes.begin());
}

// The four sweeps of a count with a largest part of at least A and a
// smallest of at most B: every member of the sizes, less those whose parts
// are all below A or all above B, plus those whose parts are both.
struct TSweeps {
    size_t Below;  // sizes below A: [0, Below)
    size_t Upto;   // sizes up to B: [0, Upto)
};

TSweeps SweepsOf(const TGatheredConstraints& Gathered)
{
    return {SizesUpTo(Gathered, Gathered.LargestAtLeast - 1), SizesUpTo(Gathered, Gathered.SmallestAtMost)};
}

// Bounds on the number of parts alone: by conjugation, as many partitions
// as with a largest part within them.
bool BoundsPartsOnly(const TListing& Listing)
{
    const TPartRule& rule = Listing.Rule;
    return rule.Sizes() == TPartRule::TSizes::Any && !rule.Distinct() && !rule.LimitsRepeats() &&
           rule.Largest().IsAny() && rule.Smallest().IsAny() && Listing.Mode == TListingMode::All;
}

int64_t ConstraintSteps(const TListing& Listing)
{
    const TGatheredConstraints gathered = GatherConstraints(Listing);
    if (gathered.None)
        return 0;
    if (BoundsPartsOnly(Listing))
        return int64_t{gathered.Parts.High} * (int64_t{Listing.N} + 1);
    const TSweeps sweeps = SweepsOf(gathered);
    const size_t all = gathered.Sizes.size();
    return SizesSteps(Listing.N, gathered, 0, all) + SizesSteps(Listing.N, gathered, 0, sweeps.Below) +
           SizesSteps(Listing.N, gathered, sweeps.Upto, all) +
           SizesSteps(Listing.N, gathered, sweeps.Upto, std::max(sweeps.Upto, sweeps.Below));
}

// The counts of the members of Listing with every n from 0 to N, in the
// N + 1 entries of Totals (entry 0 is 0): the sweeps its count of N takes.
void CountConstrainedInto(TBigVector& Totals, const TListing& Listing)
{
    const TGatheredConstraints gathered = GatherConstraints(Listing);
    if (gathered.None)
        return;
    if (ConstraintSteps(Listing) > MaxBigSetSteps)
        ThrowRangeError();
    const int64_t width = int64_t{Listing.N} + 1;
    if (BoundsPartsOnly(Listing)) {
        // The partitions of n with parts of at most High, less those with
        // parts of at most Low - 1: one row swept by the sizes up to High,
        // read after Low - 1 of them.
        TBigVector row(width);
        fmpz_one(row[0]);
        fmpz* const sums = row.Stretch(0, width);
        fmpz* const totals = Totals.Stretch(0, width);
        for (int64_t size = 1; size <= gathered.Parts.High; ++size) {
            ThrowIfCancelled();
            if (size == gathered.Parts.Low)
                for (int64_t r = 1; r < width; ++r)
                    fmpz_sub(totals + r, totals + r, sums + r);
            for (int64_t r = size; r < width; ++r)
                fmpz_add(sums + r, sums + r, sums + r - size);
        }
        for (int64_t r = 1; r < width; ++r)
            fmpz_add(totals + r, totals + r, sums + r);
        return;
    }
    const TSweeps sweeps = SweepsOf(gathered);
    const size_t all = gathered.Sizes.size();
    AddSizesCounts(Totals, false, Listing.N, gathered, 0, all);
    AddSizesCounts(Totals, true, Listing.N, gathered, 0, sweeps.Below);
    AddSizesCounts(Totals, true, Listing.N, gathered, sweeps.Upto, all);
    AddSizesCounts(Totals, false, Listing.N, gathered, sweeps.Upto, std::max(sweeps.Upto, sweeps.Below));
}

std::string CountConstrained(const TListing& Listing)
{
    TBigVector totals(int64_t{Listing.N} + 1);
    CountConstrainedInto(totals, Listing);
    return Decimal(totals[Listing.N]);
}

} // namespace

int64_t BigListingMaxN(const TListing& Listing)
{
    return IsDistinctOrOddCount(Listing) ? MaxBigDistinctN : MaxBigListingN;
}

std::string BigPartitionCount(int64_t N)
{
    if (N < 0 || N > MaxBigPartitionN)
        ThrowRangeError();
    const TBigMemoryScope memory;
    return PartitionCount(N);
}

int64_t BigSetSteps(const TListing& Listing)
{
    if (Listing.HasBounds() && Listing.N >= 1 && Listing.N <= MaxBigListingN && Listing.K >= 0)
        return ConstraintSteps(Listing);
    if (Listing.Mode != TListingMode::WithKParts || Listing.Rule.Sizes() != TPartRule::TSizes::FromSet ||
        Listing.N < 1 || Listing.N > MaxBigListingN || Listing.K < 1 || Listing.K > Listing.N)
        return 0;
    const TSetTable table = SetTableOf(Listing);
    // A few sizes still sweep the whole table once each, and it is that
    // table which must fit in memory: count at least 50 sweeps.
    const int64_t sweeps = std::max<int64_t>(int64_t(table.Sizes.size()), 50);
    return sweeps * (int64_t{Listing.K} + 1) * table.Width;
}

std::vector<std::string> BigConstrainedCounts(const TListing& Listing, int32_t First)
{
    if (!Listing.HasBounds() || Listing.N < 1 || Listing.N > MaxBigListingN || First < 1 || First > Listing.N ||
        Listing.K < 0)
        ThrowRangeError();
    const TBigMemoryScope memory;
    TBigVector totals(int64_t{Listing.N} + 1);
    CountConstrainedInto(totals, Listing);
    std::vector<std::string> counts;
    counts.reserve(static_cast<size_t>(Listing.N - First + 1));
    for (int64_t n = First; n <= Listing.N; ++n)
        counts.push_back(Decimal(totals[n]));
    return counts;
}

std::string BigListingCount(const TListing& Listing)
{
    if (Listing.N < 1 || Listing.N > BigListingMaxN(Listing) || Listing.K < 0)
        ThrowRangeError();
    const TBigMemoryScope memory;
    if (IsDistinctOrOddCount(Listing))
        return BigDistinctCount(Listing.N);
    const int32_t N = Listing.N;
    const TPartRule& rule = Listing.Rule;
    if (Listing.HasBounds())
        return CountConstrained(Listing);
    switch (Listing.Mode) {
    case TListingMode::All:
        if (rule.IsDefault())
            return PartitionCount(N);
        return CountBySizes(N, AllowedSizes(rule, N), rule.Distinct());
    case TListingMode::WithKParts:
        if (Listing.K < 1 || Listing.K > N)
            return "0";
        return CountWithParts(Listing);
    case TListingMode::WithMaxPartK:
        if (Listing.K < 1 || Listing.K > N || !rule.Allows(Listing.K))
            return "0";
        // Largest part K: K parts by conjugation, when every size may repeat.
        if (rule.IsDefault())
            return PartsAtMost(int64_t{N} - Listing.K, Listing.K);
        return CountBySizes(int64_t{N} - Listing.K,
                            AllowedSizes(rule, rule.Distinct() ? Listing.K - 1 : Listing.K), rule.Distinct());
    }
    ThrowRangeError();
}
