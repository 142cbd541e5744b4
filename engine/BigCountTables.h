// SPDX-License-Identifier: MIT
// The counts of one listing for every N in a range, from one sweep instead
// of one count each: for the partitions of 1 .. 6 into distinct parts
// "1", "1", "2", "2", "3", "4".
//   - All partitions: p(0 .. B) by FLINT's power series.
//   - Into distinct parts or into odd parts: those p and the pentagonal
//     series (DistinctSeries.h), q(n) = sum over j of (-1)^j p(n - j(3j-1)).
//   - Any other rule on the sizes, with exactly K parts or largest part K
//     too: the row of counts by sum that the count of B sweeps, read at
//     every n; exactly K parts from a set read the table's row K.
//   - Bounds on the parts, the largest or the smallest part, limits on
//     repeats: the tables by parts placed that the count of B sweeps, read
//     at every n (BigConstrainedCounts).
//   - Any listing beyond these (fields this file does not know): one count
//     each, for a shorter range.
#pragma once

#include "Listing.h"

#include <cstdint>
#include <string>
#include <vector>

// p(0 .. 10^5) takes FLINT about 1.6 s, and their 11 million digits the
// printing as long again.
inline constexpr int32_t MaxBigTableN = 100'000;
// A listing this file does not know, counted one N at a time: B^3 / 12
// additions at most.
inline constexpr int32_t MaxBigTableByEachN = 2'000;

// True when Listing holds nothing beyond N, its mode, K and a rule on the
// sizes and their repeats: the listings that the sweeps here and the
// bounded counts (BoundedCounts.h) know.
[[nodiscard]] bool HasOnlyModeAndRule(const TListing& Listing);

// The largest last N of a table of counts of listings like Listing.
[[nodiscard]] int64_t BigTableMaxN(const TListing& Listing);

// The counts of Listing with N = First, First + 1, ..., Listing.N in
// decimal, 1 <= First <= Listing.N <= BigTableMaxN(Listing); "0" where K is
// above N or the rule allows none. Anything else throws ERangeError, as does
// a table of exactly K parts from a set whose last count passes the steps
// BigSetSteps allows.
[[nodiscard]] std::vector<std::string> BigListingCounts(const TListing& Listing, int32_t First);
