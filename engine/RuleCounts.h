// SPDX-License-Identifier: MIT
// The counts by which a listing under a rule on the parts is counted, ranked
// and walked without enumerating it. The allowed sizes up to N are taken in
// increasing order S[0] < S[1] < ... < S[m-1]; Ways(I, J, R) is the number of
// ways to make R from sizes among S[0 .. I-1] (each size at most once for a
// distinct rule), with exactly J parts when the listing fixes the number of
// parts. For the odd parts of 6 (S = 1, 3, 5): Ways(3, -, 6) = 4, the
// partitions {5,1}, {3,3}, {3,1,1,1}, {1,1,1,1,1,1}.
//
// The tables follow the recurrence over the largest size used, one size at a
// time: Ways(I, J, R) = Ways(I-1, J, R) + Ways(I', J-1, R - S[I-1]), where I'
// is I when sizes repeat and I-1 when they do not. Only the entries a walk or
// a descent from N can reach are kept. Without a number of parts, a state
// below the root has placed a part of at least S[I-1], so R <= N - S[I-1];
// below R = S[I] every size that fits is among S[0 .. I-1], so Ways(I, R) is
// the count over all sizes, kept once in a row of N + 1; and distinct sizes
// make no more than S[0] + ... + S[I-1]. That leaves about 28,000 entries
// (220 KB) for the distinct parts of 375 and 18,000 for the odd ones, where
// the whole table holds 141,000. With a fixed number K of parts: with t =
// K - J parts placed, each at least S[I-1], R + t * S[I-1] <= N, which the
// recurrence's own reads keep too; about N^2 ln(N) / 2 entries (3.7 MB) at
// N = 375 for any K.
#pragma once

#include "Checked.h"
#include "PartRule.h"
#include "TableMemory.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>

// The partitions of N into exactly K parts of any size, or of odd sizes,
// distinct or not, match one to one and in the same order the partitions W
// of a smaller M into exactly K parts: part i (from 0) is
// Scale * (W[i] + Step * (K - 1 - i)) - (Scale - 1), Scale 2 for odd sizes
// and 1 for any, Step 1 for distinct parts and 0 when they may repeat. Odd
// parts give 2 W[i] - 1 and distinct ones add the staircase K - 1, ..., 1, 0.
// The distinct parts of 10 into 3: M = 7, and {5,1,1}, {4,2,1}, {3,3,1},
// {3,2,2} give {7,2,1}, {6,3,1}, {5,4,1}, {5,3,2}. So they are listed,
// counted and ranked as the partitions of M, with no table of their own.
struct TPartsShift {
    int32_t K = 0;
    int32_t Scale = 1;
    int32_t Step = 0;
    // Below K when there are none (the sum left for W is too small, or an odd
    // number of odd parts cannot make an even N).
    int64_t M = 0;

    // The shift for N (>= 0) under Rule with exactly K >= 1 parts; none for a
    // rule whose sizes come from a set.
    [[nodiscard]] static std::optional<TPartsShift> Of(int32_t N, const TPartRule& Rule, int32_t K);
    [[nodiscard]] bool HasMembers() const { return M >= K; }
    [[nodiscard]] int32_t PartOf(int32_t I, int32_t W) const { return Scale * (W + Step * (K - 1 - I)) - (Scale - 1); }
    [[nodiscard]] int32_t WOf(int32_t I, int32_t Part) const { return (Part + Scale - 1) / Scale - Step * (K - 1 - I); }
};

class TRuleCounts {
public:
    // The counts for the partitions of N (0 <= N <= 405) under Rule, with
    // exactly Parts parts, or any number when Parts is negative. N above 405
    // throws EIntOverflow and a negative N ERangeError, before anything is
    // sized.
    //
    // With TKeep::Reach, for any number of parts of any size (distinct or
    // not) or of odd sizes that repeat, Ways is 1 where the completions
    // exist and 0 where they do not, with no table: the distinct sizes up to
    // S[I-1] make every R up to their sum, and with a size 1 every R can be
    // made. That is all a walk from the first member reads; its Total() is
    // 1 (some member) and it serves no count, rank or unranking. Other rules
    // and numbers of parts keep counts whatever is asked.
    enum class TKeep { Counts, Reach };
    TRuleCounts(int32_t N, const TPartRule& Rule, int32_t Parts, TKeep Keep = TKeep::Counts);
    // True when TKeep::Reach keeps no counts for Rule and Parts.
    [[nodiscard]] static bool ReachesWithoutCounts(const TPartRule& Rule, int32_t Parts);
    // The lookups read the tables through pointers into them.
    TRuleCounts(const TRuleCounts&) = delete;
    TRuleCounts& operator=(const TRuleCounts&) = delete;

    // The number of partitions of N under Rule with exactly Parts parts (any
    // number when Parts is negative) and, when Largest is positive, largest
    // part Largest: what Total() or a block of largest part Largest would
    // count, with no table kept. It runs one row of N + 1 counts over the
    // sizes, or, with a number of parts, counts the shifted partitions of M
    // (TPartsShift) on a row of M; a set with a number of parts keeps a row
    // for each number of parts up to Parts. The same refusals as the
    // constructor.
    [[nodiscard]] static int64_t CountOf(int32_t N, const TPartRule& Rule, int32_t Parts, int32_t Largest = 0);

    // True when these are the counts the constructor makes from the same
    // arguments.
    [[nodiscard]] bool CountsFor(int32_t N, const TPartRule& Rule, int32_t Parts) const;

    [[nodiscard]] int32_t N() const { return Whole; }
    [[nodiscard]] bool FixedParts() const { return PartsWanted >= 0; }
    // True when these serve a walk from the first member of the same
    // listing: counts, or where completions exist.
    [[nodiscard]] bool ReachFor(int32_t N, const TPartRule& Rule, int32_t Parts) const;
    // True when Ways says only whether completions exist (TKeep::Reach).
    [[nodiscard]] bool ReachOnly() const { return KeepsReach; }
    [[nodiscard]] int32_t Parts() const { return PartsWanted; }
    [[nodiscard]] bool Distinct() const { return NoRepeats; }
    // m, the number of allowed sizes up to N.
    [[nodiscard]] int32_t SizeCount() const { return SizeTotal; }
    [[nodiscard]] int32_t Size(int32_t L) const
    {
        if (static_cast<uint32_t>(L) >= static_cast<uint32_t>(SizeTotal)) [[unlikely]]
            ThrowRangeError();
        return SizeAt[L];
    }
    // How many sizes the parts after a part S[L] may take: L + 1, or L for a
    // distinct rule.
    [[nodiscard]] int32_t Below(int32_t L) const { return NoRepeats ? L : L + 1; }
    // The number of allowed sizes up to Value (any Value >= 0).
    [[nodiscard]] int32_t SizesUpTo(int32_t Value) const
    {
        if (Value < 0) [[unlikely]]
            ThrowRangeError();
        return (Value >= Whole) ? SizeTotal : UpToAt[Value];
    }
    // The index of Size among the allowed sizes, or -1 when it is not one.
    [[nodiscard]] int32_t IndexOf(int32_t Size) const;
    // True when J parts (any number without a fixed number) of at most
    // S[L], different for a distinct rule, can hold R: a bound from the
    // sizes alone, not a promise that they make R. It holds for every L
    // above one where it holds.
    [[nodiscard]] bool CanHold(int32_t L, int32_t J, int32_t R) const
    {
        if (static_cast<uint32_t>(L) >= static_cast<uint32_t>(SizeTotal)) [[unlikely]]
            ThrowRangeError();
        if (!FixedParts())
            return !NoRepeats || SumAt[L + 1] >= R;
        if (!NoRepeats)
            return int64_t{J} * SizeAt[L] >= R;
        // The J largest sizes up to S[L], each once.
        return L + 1 >= J && SumAt[L + 1] - SumAt[L + 1 - J] >= R;
    }
    // The greatest first part for R in J parts: R less the least the other
    // J - 1 parts can hold. R itself without a fixed number of parts.
    [[nodiscard]] int32_t LargestStart(int32_t J, int32_t R) const
    {
        if (!FixedParts())
            return R;
        if (J <= 0 || SizeTotal == 0)
            return 0;
        const int64_t least = NoRepeats ? ((J - 1 > SizeTotal) ? int64_t{R} + 1 : SumAt[J - 1])
                                        : int64_t{J - 1} * SizeAt[0];
        return (least > R) ? 0 : int32_t(R - least);
    }

    // Ways(I, J, R) as above; J is read only with a fixed number of parts,
    // where a negative J has no ways. Only the entries a walk from N
    // reaches are kept; any other throws ERangeError.
    [[nodiscard]] int64_t Ways(int32_t I, int32_t J, int32_t R) const
    {
        if (static_cast<uint32_t>(I) > static_cast<uint32_t>(SizeTotal) ||
            static_cast<uint32_t>(R) > static_cast<uint32_t>(Whole)) [[unlikely]]
            ThrowRangeError();
        if (!FixedParts()) {
            const TAnyRow& row = AnyRowAt[I];
            if (R < row.Kept) [[likely]] {
                // A choice of base rather than a branch: the walks read both
                // sides in no order a predictor follows.
                const int64_t* const base = (R < row.Low) ? FullAt : TableAt + row.Offset;
                return base[R];
            }
            if (R > row.Reach) [[unlikely]]
                ThrowRangeError();
            return 0;
        }
        if (J < 0)
            return 0;
        if (I == 0)
            return (J == 0 && R == 0) ? 1 : 0;
        const int64_t t = int64_t{PartsWanted} - J;
        const int64_t first = FirstRowAt[I];
        if (t < 0 || t >= FirstRowAt[I + 1] - first) [[unlikely]]
            ThrowRangeError();
        const TFixedRow& row = FixedRowAt[first + t];
        if (R < row.Kept) [[likely]] {
            if (R < row.Low) [[unlikely]]
                ThrowRangeError();
            return TableAt[row.Offset + R];
        }
        if (R > row.Reach) [[unlikely]]
            ThrowRangeError();
        return 0;
    }
    // At the root (every size, Parts parts or any number, N): the members
    // whose first part is S[L] or larger, and the index of the first part of
    // the member Target (0-based), Target lowered by the members before its
    // block; a search over the blocks' sums, where a descent adds them up.
    [[nodiscard]] int64_t RootFrom(int32_t L) const
    {
        if (static_cast<uint32_t>(L) > static_cast<uint32_t>(SizeTotal)) [[unlikely]]
            ThrowRangeError();
        return RootFromAt[L];
    }
    [[nodiscard]] int32_t RootBlock(int64_t& Target) const;

    // The number of partitions of N under the rule (with Parts parts).
    [[nodiscard]] int64_t Total() const { return Ways(SizeCount(), PartsWanted, Whole); }

private:
    void FillAnyNumber();
    void FillReach();
    void FillFixedNumber();

    int32_t Whole = 0;
    int32_t PartsWanted = -1;
    bool NoRepeats = false;
    bool KeepsReach = false;
    TPartRule Rule;
    TCheckedArray<int32_t> Sizes;
    // UpTo[v]: the number of allowed sizes up to v, for 0 <= v < N.
    TCheckedArray<int32_t> UpTo;
    // Sums[x]: S[0] + ... + S[x-1], the least x distinct parts can hold.
    TCheckedArray<int64_t> Sums;
    // Any number of parts: Full[R] = Ways(m, R) for R = 0 .. N, which row I
    // reads below its Low (S[I]; N + 1 for I = m); row I (0 < I < m) keeps
    // R = Low to below Kept at Offset + R; past Kept, up to Reach (N -
    // S[I-1]), the ways are 0.
    // A fixed number: row t of layer I (I >= 1), at FixedRow[FirstRow[I] + t]
    // (layer I has FirstRow[I+1] - FirstRow[I] rows), keeps R = Low .. Kept - 1
    // at Offset + R. It reaches R = N - t * S[I-1]; past Kept, the J = K - t
    // parts cannot hold R (more than J times S[I-1], or than the J largest
    // sizes up to it for distinct sizes) and the ways are 0. Row 0, no part
    // placed, is read at the root alone: it keeps R = N.
    // Every entry is written before it is read, so the table is not cleared.
    struct TAnyRow {
        int64_t Offset = 0;
        int32_t Low = 0;
        int32_t Kept = 0;
        int32_t Reach = 0;
    };
    TCheckedArray<int64_t> Full;
    TCheckedArray<TAnyRow> AnyRows;
    TZeroedBlock<int64_t> Table;
    // RootFrom[L] for L = 0 .. m.
    TCheckedArray<int64_t> RootFroms;
    struct TFixedRow {
        int64_t Offset = 0;
        int32_t Low = 0;
        int32_t Kept = 0;
        int64_t Reach = 0;
    };
    TCheckedArray<int64_t> FirstRow;
    TCheckedArray<TFixedRow> FixedRows;
    // The arrays above, whole, once filled: the lookups check their
    // arguments against the tables' shape once instead of each read.
    int32_t SizeTotal = 0;
    const int32_t* SizeAt = nullptr;
    const int32_t* UpToAt = nullptr;
    const int64_t* SumAt = nullptr;
    const int64_t* FullAt = nullptr;
    const TAnyRow* AnyRowAt = nullptr;
    const int64_t* TableAt = nullptr;
    const int64_t* RootFromAt = nullptr;
    const int64_t* FirstRowAt = nullptr;
    const TFixedRow* FixedRowAt = nullptr;
};
