// SPDX-License-Identifier: MIT
// Counts past the 64-bit range, exact at any size (FLINT's fmpz), written as
// decimal text: p(N) for N up to 10^12, and the counts of a listing (exactly
// K parts, largest part K, any rule on the parts) for N up to 10,000. For
// N = 1000: p(N) = "24061467864032622473692149727991", and with exactly
// 2 parts "500".
//
// Every function checks its arguments before it sizes anything: N outside
// its range throws ERangeError, as does a negative K.
#pragma once

#include "Listing.h"

#include <cstdint>
#include <string>
#include <vector>

// p(10^12), 1,113,996 digits, takes FLINT's Hardy-Ramanujan-Rademacher sum
// about 7 s and 30 MB; p(10^9) about 80 ms.
inline constexpr int64_t MaxBigPartitionN = 1'000'000'000'000;
// The counts of a listing sweep a row of big integers once per allowed part
// size: some N^2 / 4 additions, a second at most for N = 10,000.
inline constexpr int32_t MaxBigListingN = 10'000;
// A listing with exactly K parts under a set of sizes keeps a table of K + 1
// rows and sweeps it once per size: the sizes times the table's entries may
// not pass this (about two seconds).
inline constexpr int64_t MaxBigSetSteps = 200'000'000;

// The number of partitions of N, 0 <= N <= MaxBigPartitionN (1 for N = 0).
[[nodiscard]] std::string BigPartitionCount(int64_t N);

// The number of partitions in Listing (Listing.h), 1 <= N <= BigListingMaxN;
// "0" when K is above N or the rule allows none. A listing with exactly K
// parts under a set of sizes, or one with bounds or limits on repeats,
// whose sweeps would pass MaxBigSetSteps throws ERangeError; BigSetSteps
// tells beforehand.
[[nodiscard]] std::string BigListingCount(const TListing& Listing);

// The counts of a listing with bounds or limits on repeats for every N from
// First to Listing.N (1 <= First <= N <= MaxBigListingN), in decimal: the
// tables its count of N sweeps hold the counts of every N below it too.
// Past MaxBigSetSteps, or for a listing without bounds, throws ERangeError.
[[nodiscard]] std::vector<std::string> BigConstrainedCounts(const TListing& Listing, int32_t First);

// The largest N whose count BigListingCount answers for a listing like this
// one: MaxBigDistinctN for all partitions into distinct parts or into odd
// parts, which take the pentagonal series over p (DistinctSeries.h), and
// MaxBigListingN for every other listing.
[[nodiscard]] int64_t BigListingMaxN(const TListing& Listing);

// The steps BigListingCount takes for a listing with exactly K parts under
// a set of sizes, or with bounds or limits on repeats (PartRule.h: up to
// four sweeps of a table of sums by parts placed, one row without bounds on
// the number of parts); 0 for every other listing, which never passes the
// limit.
[[nodiscard]] int64_t BigSetSteps(const TListing& Listing);
