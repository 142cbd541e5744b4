// SPDX-License-Identifier: MIT
#include "RuleCounts.h"

#include "CountTables.h"
#include "TableMemory.h"

#include <algorithm>
#include <utility>

namespace {

void CheckCountable(int32_t N)
{
    if (N < 0)
        ThrowRangeError();
    // Every count here is at most p(N), which fits 64 bits up to N = 405.
    if (N > MaxCountableN)
        throw EIntOverflow();
}

// The partitions of M into exactly K >= 1 parts: take 1 from each part, and
// what is left is a partition of M - K into at most K parts, as many as
// those of M - K into parts of at most K (one row, a size at a time).
int64_t ExactlyKParts(int64_t M, int32_t K)
{
    if (M < K)
        return 0;
    const int64_t rest = M - K;
    TCheckedArray<int64_t> ways(rest + 1, 1); // parts of at most 1: one way each
    int64_t* const w = ways.Whole().Stretch(0, rest + 1);
    for (int64_t size = 2; size <= std::min<int64_t>(K, rest); ++size)
        for (int64_t x = size; x <= rest; ++x)
            w[x] = CheckedAdd(w[x], w[x - size]);
    return w[rest];
}

// The allowed sizes up to N, increasing.
TCheckedArray<int32_t> AllowedSizes(int32_t N, const TPartRule& Rule)
{
    TCheckedArray<int32_t> sizes;
    switch (Rule.Sizes()) {
    case TPartRule::TSizes::Any:
        sizes.SetLength(N);
        for (int32_t s = 1; s <= N; ++s)
            sizes[s - 1] = s;
        break;
    case TPartRule::TSizes::Odd:
        sizes.SetLength((int64_t{N} + 1) / 2);
        for (int32_t s = 1; s <= N; s += 2)
            sizes[s / 2] = s;
        break;
    case TPartRule::TSizes::FromSet: {
        // The set is kept decreasing; sizes above N are never used.
        const std::vector<int32_t>& set = Rule.Set();
        int64_t used = 0;
        for (const int32_t s : set)
            used += (s <= N) ? 1 : 0;
        sizes.SetLength(used);
        int64_t at = used;
        for (const int32_t s : set)
            if (s <= N)
                sizes[--at] = s;
        break;
    }
    }
    return sizes;
}

} // namespace

std::optional<TPartsShift> TPartsShift::Of(int32_t N, const TPartRule& Rule, int32_t K)
{
    if (Rule.Sizes() == TPartRule::TSizes::FromSet || Rule.HasBounds() || K < 1)
        return std::nullopt;
    TPartsShift shift;
    shift.K = K;
    shift.Scale = (Rule.Sizes() == TPartRule::TSizes::Odd) ? 2 : 1;
    shift.Step = Rule.Distinct() ? 1 : 0;
    const int64_t stairs = shift.Step * (int64_t{K} * (K - 1) / 2);
    if (shift.Scale == 1)
        shift.M = N - stairs;
    else // K odd parts make a sum of K's parity.
        shift.M = ((int64_t{N} + K) % 2 == 0) ? (int64_t{N} + K) / 2 - stairs : -1;
    return shift;
}

int64_t TRuleCounts::CountOf(int32_t N, const TPartRule& ARule, int32_t Parts, int32_t Largest)
{
    CheckCountable(N);
    if (Parts == 0)
        return (N == 0) ? 1 : 0;
    if (Parts > 0) {
        if (const std::optional<TPartsShift> shift = TPartsShift::Of(N, ARule, Parts))
            return shift->HasMembers() ? ExactlyKParts(shift->M, Parts) : 0;
        // A set: row j holds the ways with j parts, for j up to Parts, sizes
        // added one at a time (rows upwards when a size may repeat, so row
        // j - 1 already holds it; downwards when it may not).
        const TCheckedArray<int32_t> sizes = AllowedSizes(N, ARule);
        const int64_t m = sizes.Length();
        if (m == 0 || int64_t{Parts} * sizes[0] > N || (ARule.Distinct() && Parts > m))
            return 0;
        const int64_t width = int64_t{N} + 1;
        const TZeroedBlock<int64_t> block(CheckedMul<int64_t>(int64_t{Parts} + 1, width));
        int64_t* const table = block.Data();
        table[0] = 1;
        for (int64_t i = 0; i < m; ++i) {
            const int32_t s = sizes[i];
            for (int64_t step = 1; step <= Parts; ++step) {
                const int64_t j = ARule.Distinct() ? Parts + 1 - step : step;
                int64_t* const row = table + j * width;
                const int64_t* const below = row - width;
                for (int64_t r = s; r <= N; ++r)
                    row[r] = CheckedAdd(row[r], below[r - s]);
            }
        }
        return table[int64_t{Parts} * width + N];
    }
    const TCheckedArray<int32_t> sizes = AllowedSizes(N, ARule);
    int64_t used = sizes.Length();
    int32_t target = N;
    if (Largest > 0) {
        const int64_t at = std::lower_bound(sizes.First(used).begin(), sizes.First(used).end(), Largest) -
                           sizes.First(used).begin();
        if (at == used || sizes[at] != Largest)
            return 0;
        used = ARule.Distinct() ? at : at + 1;
        target = N - Largest;
    }
    // Coin change on one row: upwards a size may repeat, downwards it is
    // used once.
    TCheckedArray<int64_t> counts(int64_t{target} + 1);
    int64_t* const ways = counts.Whole().Stretch(0, counts.Length());
    ways[0] = 1;
    for (int64_t i = 0; i < used; ++i) {
        const int32_t s = sizes[i];
        if (ARule.Distinct()) {
            for (int32_t r = target; r >= s; --r)
                ways[r] = CheckedAdd(ways[r], ways[r - s]);
        } else {
            for (int32_t r = s; r <= target; ++r)
                ways[r] = CheckedAdd(ways[r], ways[r - s]);
        }
    }
    return ways[target];
}

bool TRuleCounts::ReachesWithoutCounts(const TPartRule& ARule, int32_t Parts)
{
    if (Parts >= 0 || ARule.HasBounds())
        return false;
    return ARule.Sizes() == TPartRule::TSizes::Any || (ARule.Sizes() == TPartRule::TSizes::Odd && !ARule.Distinct());
}

TRuleCounts::TRuleCounts(int32_t N, const TPartRule& ARule, int32_t Parts, TKeep Keep)
    : Whole(N), PartsWanted(Parts < 0 ? -1 : Parts), NoRepeats(ARule.Distinct()),
      KeepsReach(Keep == TKeep::Reach && ReachesWithoutCounts(ARule, Parts)), Rule(ARule)
{
    CheckCountable(N);
    Sizes = AllowedSizes(N, Rule);
    SizeTotal = int32_t(Sizes.Length());
    Sums.SetLength(Sizes.Length() + 1);
    for (int64_t x = 0; x < Sizes.Length(); ++x)
        Sums[x + 1] = Sums[x] + Sizes[x];
    UpTo.SetLength(N);
    for (int32_t v = 0, upTo = 0; v < N; ++v) {
        while (upTo < SizeTotal && Sizes[upTo] <= v)
            ++upTo;
        UpTo[v] = upTo;
    }
    if (FixedParts())
        FillFixedNumber();
    else if (KeepsReach)
        FillReach();
    else
        FillAnyNumber();
    const auto whole = [](const auto& array) { return std::as_const(array).Whole().Stretch(0, array.Length()); };
    SizeAt = whole(Sizes);
    UpToAt = whole(UpTo);
    SumAt = whole(Sums);
    FullAt = whole(Full);
    AnyRowAt = whole(AnyRows);
    TableAt = Table.Data();
    FirstRowAt = whole(FirstRow);
    FixedRowAt = whole(FixedRows);
    // The root's blocks, from the largest first part down.
    RootFroms.SetLength(int64_t{SizeTotal} + 1);
    for (int32_t l = SizeTotal - 1; l >= 0; --l)
        RootFroms[l] = CheckedAdd(RootFroms[l + 1], Ways(Below(l), PartsWanted - 1, N - Sizes[l]));
    RootFromAt = whole(RootFroms);
}

int32_t TRuleCounts::RootBlock(int64_t& Target) const
{
    // RootFrom falls as L grows: the largest L whose RootFrom passes Target.
    if (SizeTotal == 0 || Target < 0 || Target >= RootFromAt[0]) [[unlikely]]
        ThrowRangeError();
    int32_t low = 0;
    int32_t high = SizeTotal - 1;
    while (low < high) {
        const int32_t middle = low + (high - low + 1) / 2;
        if (RootFromAt[middle] > Target)
            low = middle;
        else
            high = middle - 1;
    }
    Target -= RootFromAt[low + 1];
    return low;
}

bool TRuleCounts::CountsFor(int32_t N, const TPartRule& ARule, int32_t Parts) const
{
    return !KeepsReach && N == Whole && (Parts < 0 ? -1 : Parts) == PartsWanted && ARule == Rule;
}

bool TRuleCounts::ReachFor(int32_t N, const TPartRule& ARule, int32_t Parts) const
{
    return N == Whole && (Parts < 0 ? -1 : Parts) == PartsWanted && ARule == Rule;
}

int32_t TRuleCounts::IndexOf(int32_t Size) const
{
    if (Size < 1)
        return -1;
    const int32_t upTo = SizesUpTo(Size);
    return (upTo > 0 && Sizes[upTo - 1] == Size) ? upTo - 1 : -1;
}

void TRuleCounts::FillAnyNumber()
{
    const int32_t m = SizeCount();
    const int32_t n = Whole;
    // Ways(m, R) for every R: coin change on one row (upwards a size may
    // repeat, downwards it is used once).
    Full.SetLength(int64_t{n} + 1);
    int64_t* const full = Full.Whole().Stretch(0, Full.Length());
    full[0] = 1;
    for (int32_t i = 0; i < m; ++i) {
        const int32_t s = Sizes[i];
        if (NoRepeats) {
            for (int32_t r = n; r >= s; --r)
                full[r] = CheckedAdd(full[r], full[r - s]);
        } else {
            for (int32_t r = s; r <= n; ++r)
                full[r] = CheckedAdd(full[r], full[r - s]);
        }
    }
    // Row I keeps R = S[I] .. min(N - S[I-1], S[0] + ... + S[I-1] for
    // distinct sizes); an empty row keeps nothing.
    AnyRows.SetLength(int64_t{m} + 1);
    int64_t entries = 0;
    for (int32_t i = 0; i <= m; ++i) {
        TAnyRow& row = AnyRows[i];
        row.Low = (i < m) ? Sizes[i] : n + 1;
        row.Reach = (i > 0) ? n - Sizes[i - 1] : n;
        int64_t high = (i > 0 && i < m) ? row.Reach : row.Low - 1;
        if (NoRepeats)
            high = std::min(high, Sums[i]);
        row.Kept = (high >= row.Low) ? int32_t(high + 1) : row.Low;
        row.Offset = entries - row.Low;
        entries += row.Kept - row.Low;
    }
    Table = TZeroedBlock<int64_t>(entries);
    int64_t* const table = Table.Data();
    const TAnyRow* const rows = AnyRows.Whole().Stretch(0, AnyRows.Length());
    // Ways(I, R) as the lookup reads it, for a row already filled up to R.
    const auto ways = [&](int32_t i, int32_t r) -> int64_t {
        if (r < rows[i].Low)
            return full[r];
        return (r < rows[i].Kept) ? table[rows[i].Offset + r] : 0;
    };
    for (int32_t i = 1; i < m; ++i) {
        const int32_t s = Sizes[i - 1];
        const int32_t after = NoRepeats ? i - 1 : i;
        int64_t* const out = table + rows[i].Offset;
        for (int32_t r = Sizes[i]; r < rows[i].Kept; ++r)
            out[r] = CheckedAdd(ways(i - 1, r), ways(after, r - s));
    }
}

void TRuleCounts::FillReach()
{
    // Full holds 1 everywhere (some partition of every R), and row I reads
    // it below its Low and 0 from there: at S[0] + ... + S[I-1] + 1 for
    // distinct sizes, past N when a size 1 repeats (and at 1 for I = 0, no
    // size at all). Nothing else is kept.
    const int32_t m = SizeCount();
    const int32_t n = Whole;
    Full.SetLength(int64_t{n} + 1, 1);
    AnyRows.SetLength(int64_t{m} + 1);
    for (int32_t i = 0; i <= m; ++i) {
        TAnyRow& row = AnyRows[i];
        if (NoRepeats)
            row.Low = int32_t(std::min<int64_t>(int64_t{n} + 1, Sums[i] + 1));
        else
            row.Low = (i == 0 && m > 0) ? 1 : n + 1;
        row.Kept = row.Low;
        row.Reach = (i > 0) ? n - Sizes[i - 1] : n;
    }
}

void TRuleCounts::FillFixedNumber()
{
    const int32_t m = SizeCount();
    const int64_t k = PartsWanted;
    const int64_t n = Whole;
    // Layer I keeps rows t = 0 .. min(K, N / S[I-1]).
    FirstRow.SetLength(int64_t{m} + 2);
    for (int32_t i = 1; i <= m; ++i)
        FirstRow[i + 1] = FirstRow[i] + std::min<int64_t>(k, n / Sizes[i - 1]) + 1;
    FixedRows.SetLength(FirstRow[m + 1]);
    int64_t entries = 0;
    for (int32_t i = 1; i <= m; ++i) {
        const int64_t s = Sizes[i - 1];
        for (int64_t t = 0; t < FirstRow[i + 1] - FirstRow[i]; ++t) {
            const int64_t j = k - t;
            TFixedRow& row = FixedRows[FirstRow[i] + t];
            row.Reach = n - t * s;
            row.Low = (t == 0) ? int32_t(n) : 0;
            // The most j parts of at most S[I-1] hold.
            const int64_t most = !NoRepeats ? j * s : (i >= j) ? Sums[i] - Sums[i - j] : -1;
            const int64_t high = std::min(row.Reach, most);
            row.Kept = (high >= row.Low) ? int32_t(high + 1) : row.Low;
            row.Offset = entries - row.Low;
            entries += row.Kept - row.Low;
        }
    }
    Table = TZeroedBlock<int64_t>(entries);
    int64_t* const table = Table.Data();
    const TFixedRow* const rows = FixedRows.Whole().Stretch(0, FixedRows.Length());
    // Ways(I, K - t, R) for a row already filled, R within its reach.
    const auto ways = [&](int32_t i, int64_t t, int64_t r) -> int64_t {
        const TFixedRow& row = rows[FirstRow[i] + t];
        return (r < row.Kept) ? table[row.Offset + r] : 0;
    };
    for (int32_t i = 1; i <= m; ++i) {
        const int64_t s = Sizes[i - 1];
        // Row t reads row t + 1 (one part fewer to place) of this layer or
        // the one before, so the rows are filled from the last.
        for (int64_t t = FirstRow[i + 1] - FirstRow[i] - 1; t >= 0; --t) {
            const int64_t j = k - t;
            const TFixedRow& row = rows[FirstRow[i] + t];
            int64_t* const out = table + row.Offset;
            if (i == 1) {
                // The one size S[0]: j parts of it make exactly j * S[0],
                // once or, for a distinct rule, only when j <= 1.
                for (int64_t r = row.Low; r < row.Kept; ++r)
                    out[r] = (r == j * s && (!NoRepeats || j <= 1)) ? 1 : 0;
                continue;
            }
            // A part S[I-1] on j - 1 parts: row t + 1 of this layer, or of
            // the one before for distinct sizes, which holds every r - s.
            const int32_t after = NoRepeats ? i - 1 : i;
            for (int64_t r = row.Low; r < row.Kept; ++r) {
                const int64_t with = (j == 0 || r < s) ? 0 : ways(after, t + 1, r - s);
                out[r] = CheckedAdd(ways(i - 1, t, r), with);
            }
        }
    }
}
