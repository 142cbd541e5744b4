// SPDX-License-Identifier: MIT
#include "RuleCountsByParts.h"

#include "CountTables.h"

#include <algorithm>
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

// The most times a part s may appear under Rule that can matter for N;
// none below N / s + 1.
int64_t TimesOf(int32_t N, const TPartRule& Rule, int32_t s)
{
    return std::min<int64_t>(Rule.MostOf(s), N / s + 1);
}

// By parts under a rule that limits repeats: each size taken any number of
// times (rows upwards), then as many as its limit allows, the ways with
// c + 1 parts s or more taken away (rows downwards, reading rows not yet
// lowered): times 1 / (1 - y x^s), then times 1 - (y x^s)^(c+1).
TCheckedArray<int64_t> LimitedByParts(int32_t N, const TPartRule& Rule)
{
    const int64_t width = int64_t{N} + 1;
    TCheckedArray<int64_t> ways(width * width);
    int64_t* const table = ways.Whole().Stretch(0, ways.Length());
    table[0] = 1;
    for (const int32_t s : SizesDownFrom(N, Rule)) {
        for (int64_t j = 1; j <= N; ++j) {
            int64_t* const row = table + j * width;
            const int64_t* const below = table + (j - 1) * width;
            for (int64_t r = s; r <= N; ++r)
                row[r] = CheckedAdd(row[r], below[r - s]);
        }
        const int64_t beyond = TimesOf(N, Rule, s) + 1;
        if (beyond * s > N)
            continue;
        for (int64_t j = N; j >= beyond; --j) {
            int64_t* const row = table + j * width;
            const int64_t* const below = table + (j - beyond) * width;
            for (int64_t r = beyond * s; r <= N; ++r)
                row[r] = CheckedSub(row[r], below[r - beyond * s]);
        }
    }
    TCheckedArray<int64_t> byParts(width);
    for (int64_t k = 0; k <= N; ++k)
        byParts[k] = table[k * width + N];
    return byParts;
}

} // namespace

TCheckedArray<int64_t> RuleCountsByParts(int32_t N, const TPartRule& Rule)
{
    CheckCountable(N);
    if (Rule.LimitsRepeats())
        return LimitedByParts(N, Rule);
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
        if (Rule.LimitsRepeats()) {
            // Any number of times, then the ways with more than its limit
            // taken away (downwards, reading entries not yet lowered).
            for (int32_t r = s; r <= N; ++r)
                ways[r] = CheckedAdd(ways[r], ways[r - s]);
            const int64_t beyond = (TimesOf(N, Rule, s) + 1) * s;
            for (int64_t r = N; r >= beyond; --r)
                ways[r] = CheckedSub(ways[r], ways[r - beyond]);
            continue;
        }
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
