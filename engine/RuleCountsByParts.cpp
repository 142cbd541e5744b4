// SPDX-License-Identifier: MIT
#include "RuleCountsByParts.h"

#include "CountTables.h"

#include <vector>

namespace {

void CheckCountable(int32_t N)
{
    if (N < 0)
        ThrowRangeError();
    // Every count here is at most p(N), which fits 64 bits up to N = 405.
    if (N > MaxCountableN)
        throw EIntOverflow();
}

// The sizes up to N that Rule allows, largest first.
std::vector<int32_t> SizesDownFrom(int32_t N, const TPartRule& Rule)
{
    std::vector<int32_t> sizes;
    if (Rule.Sizes() == TPartRule::TSizes::FromSet) {
        // The set is kept decreasing.
        for (const int32_t s : Rule.Set())
            if (s <= N)
                sizes.push_back(s);
        return sizes;
    }
    for (int32_t s = N; s >= 1; --s)
        if (Rule.Allows(s))
            sizes.push_back(s);
    return sizes;
}

} // namespace

TCheckedArray<int64_t> RuleCountsByParts(int32_t N, const TPartRule& Rule)
{
    CheckCountable(N);
    const int64_t width = int64_t{N} + 1;
    // Row j, entry r: the ways to make r from j parts among the sizes taken
    // so far, each used as the rule allows.
    TCheckedArray<int64_t> ways(width * width);
    int64_t* const table = ways.Whole().Stretch(0, ways.Length());
    table[0] = 1;
    const bool distinct = Rule.Distinct();
    int64_t taken = 0;
    for (const int32_t s : SizesDownFrom(N, Rule)) {
        ++taken;
        // The least j parts of at least s hold, and the most parts that fit.
        const auto least = [&](int64_t j) { return distinct ? j * s + j * (j - 1) / 2 : j * s; };
        int64_t most = 0;
        while (most < (distinct ? taken : N) && least(most + 1) <= N)
            ++most;
        // Ways(j, r) += Ways(j - 1, r - s), a part s placed on j - 1 parts:
        // rows upwards when s may repeat (row j - 1 already holds s), downwards
        // when it may not (row j - 1 still without it).
        for (int64_t step = 0; step < most; ++step) {
            const int64_t j = distinct ? most - step : step + 1;
            int64_t* const row = table + j * width;
            const int64_t* const below = table + (j - 1) * width;
            for (int64_t r = least(j); r <= N; ++r)
                row[r] = CheckedAdd(row[r], below[r - s]);
        }
    }
    TCheckedArray<int64_t> byParts(width);
    for (int64_t k = 0; k <= N; ++k)
        byParts[k] = table[k * width + N];
    return byParts;
}

TCheckedArray<int64_t> RuleCountsUpTo(int32_t N, const TPartRule& Rule)
{
    CheckCountable(N);
    TCheckedArray<int64_t> counts(int64_t{N} + 1);
    int64_t* const ways = counts.Whole().Stretch(0, counts.Length());
    ways[0] = 1;
    for (const int32_t s : SizesDownFrom(N, Rule)) {
        // Coin change: upwards a size may repeat, downwards it is used once.
        if (Rule.Distinct()) {
            for (int32_t r = N; r >= s; --r)
                ways[r] = CheckedAdd(ways[r], ways[r - s]);
        } else {
            for (int32_t r = s; r <= N; ++r)
                ways[r] = CheckedAdd(ways[r], ways[r - s]);
        }
    }
    return counts;
}
