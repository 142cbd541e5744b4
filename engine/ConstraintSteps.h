// SPDX-License-Identifier: MIT
// The steps the walks and ranks under constraints share, whatever the width
// of their counts: Counts is TConstraintCounts (64-bit counts) or
// TWideConstraintCounts (192-bit), each with the same reading of a
// completion (Completions(I, T, R)) and of the sizes. A 64-bit difference of
// two completions from the same place is never negative and is taken as it
// is; a wide one is checked, as every wide sum.
#pragma once

#include "Checked.h"
#include "WideCount.h"

#include <algorithm>
#include <cstdint>
#include <span>

// Where a block of equal parts starts: the index of its size, its times,
// the parts placed before it and what it and the blocks after it hold.
struct TWalkBlock {
    int32_t Index = 0;
    int32_t Times = 0;
    int32_t Placed = 0;
    int32_t Rest = 0;
};

// A less B, where B <= A.
[[nodiscard]] inline int64_t CountLess(int64_t A, int64_t B)
{
    return A - B;
}
[[nodiscard]] inline TWideCount CountLess(const TWideCount& A, const TWideCount& B)
{
    return CheckedSub(A, B);
}

// The most times S[L] may appear in a block from Placed, Rest: its cap, what
// the rest holds (a division only when the rest holds fewer), the parts left.
template <typename TCounts>
[[nodiscard]] int32_t MostTimesOf(const TCounts& Counts, int32_t L, int32_t Placed, int32_t Rest)
{
    const int32_t s = Counts.Size(L);
    int32_t most = Counts.Most(L);
    if (int64_t{most} * s > Rest)
        most = Rest / s;
    return std::min(most, Counts.MostParts() - Placed);
}

// The fewest times S[L] must appear (1 at least) for the sizes below it,
// which hold Hold together, to hold the rest.
[[nodiscard]] inline int32_t FewestTimesOf(int32_t Size, int64_t Hold, int32_t Rest)
{
    const int64_t over = Rest - Hold;
    return over <= 0 ? 1 : int32_t(std::max<int64_t>((over + Size - 1) / Size, 1));
}

// The rank of Parts (largest part first) among the members Counts count: 1
// for the first. A part that is not a size, or not below the size of the
// block before it, throws ERangeError; the parts are to sum to N at most.
template <typename TCount, typename TCounts>
[[nodiscard]] TCount BlockRankOf(const TCounts& Counts, std::span<const int32_t> Parts)
{
    TCount rank{1};
    int32_t placed = 0;
    int32_t rest = Counts.N();
    int32_t before = Counts.SizeCount();
    for (size_t at = 0; at < Parts.size();) {
        size_t end = at + 1;
        while (end < Parts.size() && Parts[end] == Parts[at])
            ++end;
        const int32_t times = int32_t(end - at);
        const int32_t l = Counts.IndexOf(Parts[at]);
        const int32_t s = Parts[at];
        if (l < 0 || l >= before) [[unlikely]]
            ThrowRangeError();
        // The members from here whose next block is of a larger size, then
        // those with more parts of this one.
        const int32_t upTo = std::min(before, Counts.SizesUpTo(rest));
        rank = CheckedAdd(rank, CountLess(Counts.Completions(upTo, placed, rest), Counts.Completions(l + 1, placed, rest)));
        const int32_t most = std::min({Counts.Most(l), rest / s, Counts.MostParts() - placed});
        for (int32_t more = times + 1; more <= most; ++more)
            rank = CheckedAdd(rank, Counts.Completions(l, placed + more, rest - more * s));
        placed += times;
        rest -= times * s;
        before = l;
        at = end;
    }
    return rank;
}
