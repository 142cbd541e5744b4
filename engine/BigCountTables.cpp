// SPDX-License-Identifier: MIT
#include "BigCountTables.h"

#include "BigCounts.h"
#include "BigIntegers.h"
#include "BigMemory.h"
#include "BoundedCounts.h"
#include "Cancellation.h"
#include "Checked.h"
#include "CountTables.h"

#include <flint/arith.h>
#include <flint/flint.h>
#include <flint/fmpz.h>
#include <flint/fmpz_vec.h>

#include <algorithm>
#include <type_traits>

namespace {

bool IsAllOrDistinctOrOdd(const TListing& Listing)
{
    const TPartRule& rule = Listing.Rule;
    return Listing.Mode == TListingMode::All && HasOnlyModeAndRule(Listing) &&
           (rule.IsDefault() || (rule.Sizes() == TPartRule::TSizes::Any && rule.Distinct()) ||
            (rule.Sizes() == TPartRule::TSizes::Odd && !rule.Distinct()));
}

// What the count of n reads: entry (n - Offset) / Step of the row of counts
// by sum into Sizes (each at most once when Distinct), 0 where that is no
// whole index >= 0.
struct TRowRead {
    std::vector<int32_t> Sizes;
    bool Distinct = false;
    int64_t Offset = 0;
    int64_t Step = 1;
};

std::vector<int32_t> SizesUpTo(const TPartRule& Rule, int64_t Largest)
{
    std::vector<int32_t> sizes;
    for (int64_t size = 1; size <= Largest; ++size)
        if (Rule.Allows(static_cast<int32_t>(size)))
            sizes.push_back(static_cast<int32_t>(size));
    return sizes;
}

std::vector<int32_t> OneTo(int64_t Largest)
{
    return SizesUpTo(TPartRule(), Largest);
}

// The reductions of the counts to one row: taking 1 from each of K parts
// leaves parts of at most K by conjugation; K distinct parts lose K - i
// more from the i-th; an odd part 2b + 1 leaves b.
TRowRead RowReadOf(const TListing& Listing)
{
    const TPartRule& rule = Listing.Rule;
    const int64_t K = Listing.K;
    const int64_t B = Listing.N;
    switch (Listing.Mode) {
    case TListingMode::All:
        return {SizesUpTo(rule, B), rule.Distinct(), 0, 1};
    case TListingMode::WithKParts:
        if (rule.Sizes() == TPartRule::TSizes::Any)
            return {OneTo(std::min(K, B)), false, K + (rule.Distinct() ? K * (K - 1) / 2 : 0), 1};
        return {OneTo(std::min(K, B)), false, K + (rule.Distinct() ? K * (K - 1) : 0), 2};
    case TListingMode::WithMaxPartK:
        break;
    }
    if (!rule.Allows(static_cast<int32_t>(std::min<int64_t>(K, INT32_MAX))))
        return {{}, false, B + 1, 1};
    return {SizesUpTo(rule, std::min(rule.Distinct() ? K - 1 : K, B)), rule.Distinct(), K, 1};
}

// A table that ends at MaxCountableN or below is swept in 64 bits, without
// loading FLINT: none of its counts passes p(405) < 2^63, nor any sum that
// makes one (each is a count of partitions of some n <= N under a looser
// rule), and every addition is checked all the same. The same sweeps serve
// both, through these overloads (FLINT's fmpz is itself a machine word, so
// the 64-bit count has a type of its own).
struct TNarrow {
    int64_t Value = 0;
};

class TNarrowVector {
public:
    explicit TNarrowVector(int64_t Length) : Count(Length), Items(std::max<int64_t>(Length, 1)) {}

    [[nodiscard]] int64_t Length() const { return Count; }
    [[nodiscard]] TNarrow* operator[](int64_t Index)
    {
        if (static_cast<uint64_t>(Index) >= static_cast<uint64_t>(Count)) [[unlikely]]
            ThrowRangeError();
        return Items.Whole().Stretch(Index, 1);
    }
    [[nodiscard]] TNarrow* Stretch(int64_t First, int64_t Length)
    {
        if (First < 0 || Length < 0 || First > Count - Length) [[unlikely]]
            ThrowRangeError();
        return Items.Whole().Stretch(First, Length);
    }

private:
    int64_t Count;
    TCheckedArray<TNarrow> Items;
};

void SetOne(fmpz* Value)
{
    fmpz_one(Value);
}
void SetOne(TNarrow* Value)
{
    Value->Value = 1;
}
void SetSmall(fmpz* Value, int64_t Small)
{
    fmpz_set_si(Value, Small);
}
void SetSmall(TNarrow* Value, int64_t Small)
{
    Value->Value = Small;
}
void Add(fmpz* Sum, const fmpz* A, const fmpz* B)
{
    fmpz_add(Sum, A, B);
}
void Add(TNarrow* Sum, const TNarrow* A, const TNarrow* B)
{
    Sum->Value = CheckedAdd(A->Value, B->Value);
}
void Subtract(fmpz* Difference, const fmpz* A, const fmpz* B)
{
    fmpz_sub(Difference, A, B);
}
void Subtract(TNarrow* Difference, const TNarrow* A, const TNarrow* B)
{
    Difference->Value = CheckedSub(A->Value, B->Value);
}
using ::Decimal;
std::string Decimal(const TNarrow* Value)
{
    return std::to_string(Value->Value);
}

template <typename TVector>
std::vector<std::string> ReadRow(TVector& Row, int64_t Offset, int64_t Step, int32_t First, int32_t Last)
{
    std::vector<std::string> counts;
    counts.reserve(static_cast<size_t>(Last - First + 1));
    for (int64_t n = First; n <= Last; ++n) {
        const int64_t shifted = n - Offset;
        if (shifted < 0 || shifted % Step != 0 || shifted / Step >= Row.Length())
            counts.emplace_back("0");
        else
            counts.push_back(Decimal(Row[shifted / Step]));
    }
    return counts;
}

template <typename TVector>
std::vector<std::string> SweptRow(const TListing& Listing, int32_t First)
{
    const TRowRead read = RowReadOf(Listing);
    const int64_t length = std::max<int64_t>((Listing.N - read.Offset) / read.Step + 1, 1);
    TVector row(length);
    SetOne(row[0]);
    auto* const sums = row.Stretch(0, length);
    for (const int32_t size : read.Sizes) {
        ThrowIfCancelled();
        if (size >= length)
            break;
        // Upwards, a size already used may be used again; downwards, not.
        if (read.Distinct) {
            for (int64_t n = length - 1; n >= size; --n)
                Add(sums + n, sums + n, sums + n - size);
        } else {
            for (int64_t n = size; n < length; ++n)
                Add(sums + n, sums + n, sums + n - size);
        }
    }
    return ReadRow(row, read.Offset, read.Step, First, Listing.N);
}

// Exactly K parts from a set: entry [k][t] counts k parts summing to
// k m + t, m the smallest size, as the count of B sweeps it; row K holds
// every n = K m + t.
template <typename TVector>
std::vector<std::string> SweptSetWithParts(const TListing& Listing, int32_t First)
{
    if (BigSetSteps(Listing) > MaxBigSetSteps)
        ThrowRangeError();
    const int64_t K = Listing.K;
    std::vector<int32_t> sizes(Listing.Rule.Set().rbegin(), Listing.Rule.Set().rend());
    if (sizes.empty() || K * sizes.front() > Listing.N)
        return std::vector<std::string>(static_cast<size_t>(Listing.N - First + 1), "0");
    const int64_t smallest = sizes.front();
    const int64_t width = Listing.N - K * smallest + 1;
    TVector table((K + 1) * width);
    SetOne(table[0]);
    for (const int32_t size : sizes) {
        ThrowIfCancelled();
        const int64_t shift = size - smallest;
        if (shift >= width)
            break;
        for (int64_t step = 1; step <= K; ++step) {
            const int64_t k = Listing.Rule.Distinct() ? K + 1 - step : step;
            auto* const row = table.Stretch(k * width, width);
            const auto* const below = table.Stretch((k - 1) * width, width);
            for (int64_t t = width - 1; t >= shift; --t)
                Add(row + t, row + t, below + t - shift);
        }
    }
    std::vector<std::string> counts;
    for (int64_t n = First; n <= Listing.N; ++n) {
        const int64_t t = n - K * smallest;
        counts.push_back(t < 0 ? std::string("0") : Decimal(table[K * width + t]));
    }
    return counts;
}

// p(0 .. B) by FLINT's power series, for a table of all partitions.
std::vector<std::string> PartitionCounts(int32_t First, int32_t Last)
{
    TBigVector p(int64_t{Last} + 1);
    arith_number_of_partitions_vec(p.Data(), Last + 1);
    std::vector<std::string> counts;
    counts.reserve(static_cast<size_t>(Last - First + 1));
    for (int64_t n = First; n <= Last; ++n)
        counts.push_back(Decimal(p[n]));
    return counts;
}

// p(0 .. B) in 64 bits by Euler's recurrence, p(n) = sum over k >= 1 of
// (-1)^(k+1) (p(n - k(3k-1)/2) + p(n - k(3k+1)/2)): 1.6 sqrt(n) additions a
// count, no table beyond the row.
std::vector<std::string> NarrowPartitionCounts(int32_t First, int32_t Last)
{
    TCheckedArray<int64_t> p(int64_t{Last} + 1);
    const TCheckedSpan<int64_t> row = p.Whole();
    row[0] = 1;
    for (int64_t n = 1; n <= Last; ++n) {
        int64_t sum = 0;
        for (int64_t k = 1; k * (3 * k - 1) / 2 <= n; ++k) {
            const int64_t g = k * (3 * k - 1) / 2;
            const int64_t pair = CheckedAdd(row[n - g], g + k <= n ? row[n - g - k] : int64_t{0});
            sum = k % 2 == 1 ? CheckedAdd(sum, pair) : CheckedSub(sum, pair);
        }
        row[n] = sum;
    }
    std::vector<std::string> counts;
    counts.reserve(static_cast<size_t>(Last - First + 1));
    for (int64_t n = First; n <= Last; ++n)
        counts.push_back(std::to_string(row[n]));
    return counts;
}

// q(0 .. B) for a table into distinct or odd parts. With E(x) = prod (1 - x^k)
// = sum over j of (-1)^j x^(j(3j-1)/2), Euler's pentagonal series, the
// product of the q is E(x^2) / E(x); so q(n) is the coefficient of x^n in
// E(x^2) less the sum over j != 0 of (-1)^j q(n - j(3j-1)/2): some
// 1.6 sqrt(n) additions each.
template <typename TVector>
std::vector<std::string> DistinctCounts(int32_t First, int32_t Last)
{
    // The offsets g = j(3j-1)/2 of E for j = 1, -1, 2, -2, ..., increasing.
    std::vector<int64_t> offsets;
    for (int64_t j = 1; j * (3 * j - 1) / 2 <= Last; ++j) {
        offsets.push_back(j * (3 * j - 1) / 2);
        offsets.push_back(j * (3 * j + 1) / 2);
    }
    TVector q(int64_t{Last} + 1);
    auto* const row = q.Stretch(0, int64_t{Last} + 1);
    int64_t nextSquare = 0; // the next n = j(3j-1) of E(x^2), j = 0, 1, -1, ...
    int64_t squareIndex = 0;
    for (int64_t n = 0; n <= Last; ++n) {
        ThrowIfCancelled();
        if (n == nextSquare) {
            // Index 0 is j = 0; then j = 1, -1 (sign -), 2, -2 (sign +), ...
            const int64_t j = (squareIndex + 1) / 2;
            SetSmall(row + n, j % 2 == 0 ? 1 : -1);
            ++squareIndex;
            const int64_t k = (squareIndex + 1) / 2;
            nextSquare = squareIndex % 2 == 1 ? k * (3 * k - 1) : k * (3 * k + 1);
        }
        for (size_t i = 0; i < offsets.size() && offsets[i] <= n; ++i) {
            // Offsets 2i and 2i + 1 belong to j = i / 2 + 1, of sign (-1)^j:
            // subtracting (-1)^j q(n - g) adds it for odd j.
            if ((i / 2) % 2 == 0)
                Add(row + n, row + n, row + n - offsets[i]);
            else
                Subtract(row + n, row + n, row + n - offsets[i]);
        }
    }
    std::vector<std::string> counts;
    counts.reserve(static_cast<size_t>(Last - First + 1));
    for (int64_t n = First; n <= Last; ++n)
        counts.push_back(Decimal(row + n));
    return counts;
}

// A listing of N, its mode, K and a rule on the sizes alone, in the numbers
// of TVector.
template <typename TVector>
std::vector<std::string> SweptCounts(const TListing& Listing, int32_t First)
{
    if (IsAllOrDistinctOrOdd(Listing)) {
        if (!Listing.Rule.IsDefault())
            return DistinctCounts<TVector>(First, Listing.N);
        return std::is_same_v<TVector, TNarrowVector> ? NarrowPartitionCounts(First, Listing.N)
                                                      : PartitionCounts(First, Listing.N);
    }
    if (Listing.Mode != TListingMode::All && (Listing.K < 1))
        return std::vector<std::string>(static_cast<size_t>(Listing.N - First + 1), "0");
    if (Listing.Mode == TListingMode::WithKParts && Listing.Rule.Sizes() == TPartRule::TSizes::FromSet)
        return SweptSetWithParts<TVector>(Listing, First);
    return SweptRow<TVector>(Listing, First);
}

} // namespace

bool HasOnlyModeAndRule(const TListing& Listing)
{
    // The listing rebuilt from what is known of it: one that carries
    // anything more is not equal to it.
    TListing known;
    known.N = Listing.N;
    known.Mode = Listing.Mode;
    known.K = Listing.K;
    const TPartRule& rule = Listing.Rule;
    switch (rule.Sizes()) {
    case TPartRule::TSizes::Any:
        known.Rule = rule.Distinct() ? TPartRule::DistinctParts() : TPartRule();
        break;
    case TPartRule::TSizes::Odd:
        known.Rule = TPartRule::Odd(rule.Distinct());
        break;
    case TPartRule::TSizes::FromSet:
        known.Rule = TPartRule::FromSet(rule.Set(), rule.Distinct());
        break;
    }
    return known == Listing;
}

int64_t BigTableMaxN(const TListing& Listing)
{
    if (IsAllOrDistinctOrOdd(Listing))
        return MaxBigTableN;
    // Rows swept by a few sizes (those of a bounded count's terms, which
    // sum to a few thousand at most): as far as the table of all partitions.
    const int64_t sizes = BoundedTableSizes(Listing);
    if (sizes >= 0 && sizes <= MaxBoundedTableSizes)
        return MaxBigTableN;
    return HasOnlyModeAndRule(Listing) || Listing.HasBounds() ? MaxBigListingN : MaxBigTableByEachN;
}

std::vector<std::string> BigListingCounts(const TListing& Listing, int32_t First)
{
    if (First < 1 || First > Listing.N || Listing.N > BigTableMaxN(Listing) || Listing.K < 0)
        ThrowRangeError();
    if (Listing.N <= MaxCountableN && HasOnlyModeAndRule(Listing)) {
        try {
            return SweptCounts<TNarrowVector>(Listing, First);
        } catch (const EIntOverflow&) {
            // Not reached (see TNarrowVector); FLINT's sweep answers all the same.
        }
    }
    const TBigMemoryScope memory;
    // Bounds and limits on repeats where the parts stay bounded: the rows of
    // the bounded count's terms; elsewhere, the tables the count of B sweeps
    // hold every count below it.
    if (Listing.HasBounds()) {
        const int64_t sizes = BoundedTableSizes(Listing);
        if (sizes >= 0 && sizes <= MaxBoundedTableSizes)
            return BoundedListingCounts(Listing, First, Listing.N);
        return BigConstrainedCounts(Listing, First);
    }
    if (!HasOnlyModeAndRule(Listing)) {
        std::vector<std::string> counts;
        TListing each = Listing;
        for (int32_t n = First; n <= Listing.N; ++n) {
            each.N = n;
            counts.push_back(BigListingCount(each));
        }
        return counts;
    }
    return SweptCounts<TBigVector>(Listing, First);
}
