// SPDX-License-Identifier: MIT
// Counts whose parts are bounded, at any N: the partitions of N into parts
// from a finite list of sizes, each any number of times or at most a given
// number. Their generating function is a rational function P(x) / Q(x),
// Q = prod (1 - x^s) over the sizes without a limit and P the product of
// (1 + x^s + ... + x^(c s)) over those with one, so the count of N is the
// coefficient of x^N, a quasi-polynomial in N. It is read by halving N:
// with Q(x) Q(-x) = V(x^2) and P(x) Q(-x) = E(x^2) + x O(x^2), the
// coefficient of x^N in P / Q is that of x^(N/2) in E / V for N even, of
// x^((N-1)/2) in O / V for N odd (Bostan and Mori's method), one
// multiplication of polynomials of degree deg Q a binary digit of N.
// Where N is far beyond the least common multiple L of those sizes, the
// count on N's residue class mod L is a polynomial, read off at a few points
// near L instead. For N = 100 into parts 1, 2 and 5: "541"; into 1, 2 and
// at most one 5: "99".
#pragma once

#include "Listing.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A part size and the most times it may appear; a negative Most: any number
// of times.
struct TSizeBound {
    int32_t Size = 1;
    int64_t Most = -1;
};

// N is written with at most this many decimal digits: a count into 20
// sizes of N = 10^1000 has some 19,000 digits and takes ~3,300 halvings.
inline constexpr int32_t MaxBoundedDigits = 1'000;
// The sum of the sizes without a limit, deg Q: the length of the
// polynomials each halving multiplies (210 for the sizes 1 .. 20).
inline constexpr int64_t MaxBoundedDegree = 5'000;
// The sum of c s over the sizes with a limit, deg P.
inline constexpr int64_t MaxBoundedNumerator = 1'000'000;
// The work of a count, (deg Q + 1) x d x b^2 for d sizes without a limit
// and b binary digits of the numbers halved (N's, or those of the points a
// residue class is interpolated from, d times): about 10^9 a second.
inline constexpr int64_t MaxBoundedWork = 2'000'000'000;

// The number of partitions of N (decimal digits alone, at most
// MaxBoundedDigits of them, 0 allowed) into parts from Sizes (any order, no
// size twice, each >= 1, the sums of both kinds within their limits), in
// decimal. Anything else throws ERangeError, as does a count whose work
// (BoundedWork) passes MaxBoundedWork.
[[nodiscard]] std::string BoundedCount(std::string_view N, std::span<const TSizeBound> Sizes);

// The work of that count, by the cheaper of the two ways; Sizes as above.
[[nodiscard]] int64_t BoundedWork(std::string_view N, std::span<const TSizeBound> Sizes);

// True when Listing's count at any N is a short sum of counts into finite
// lists of sizes its mode and rule fix:
//   - parts from a set, or a largest part bounded above (K, or A-B), with
//     any rule on the sizes and their repeats and any smallest part: those
//     with every part from A to D, less those up to C - 1 for the largest
//     part from C to D, and so again for the smallest part;
//   - a number of parts bounded (K, or A-B), any or odd sizes, distinct or
//     not, any smallest part: by conjugation for plain parts, else K parts
//     at a time, each a count into parts of at most K.
// Exactly K parts from a set, or both the number of parts and the largest
// part bounded, are not among them (there N is at most their product).
[[nodiscard]] bool IsBoundedListing(const TListing& Listing);

// The sums deg Q and deg P that the count of Listing's partitions of any N
// sweeps; both 0 for a listing that is not bounded.
struct TBoundedDegrees {
    int64_t Unlimited = 0;
    int64_t Limited = 0;
};
[[nodiscard]] TBoundedDegrees BoundedDegrees(const TListing& Listing);

// The number of partitions of N (decimal, 1 to MaxBoundedDigits digits,
// not 0) that a bounded listing like Listing holds, its own N ignored;
// the same as BigListingCount wherever both answer. A listing that is not
// bounded, or beyond the limits above, throws ERangeError.
[[nodiscard]] std::string BoundedListingCount(const TListing& Listing, std::string_view N);
// True when K is above N (or below 1) in a listing by K: no partition, at
// no cost, whatever the limits.
[[nodiscard]] bool BoundedListingHasNone(const TListing& Listing, std::string_view N);
// The work of that count; 0 where the count of N needs none (no partition).
[[nodiscard]] int64_t BoundedListingWork(const TListing& Listing, std::string_view N);

// A table of a bounded listing's counts sweeps one row by each of the sizes
// of its counts, for every N at once: at most this many rows of sizes.
inline constexpr int64_t MaxBoundedTableSizes = 2'000;

// The sizes those rows take for Listing (a term into no sizes counts as
// one); -1 for a listing that is not bounded, or whose sizes sum to more
// than MaxBoundedDegree.
[[nodiscard]] int64_t BoundedTableSizes(const TListing& Listing);

// The counts of a bounded listing like Listing for every N from First to
// Last (1 <= First <= Last), its own N ignored, in decimal: the rows of its
// counts into sizes swept once to Last and read at each N. A listing beyond
// BoundedTableSizes' limits throws ERangeError.
[[nodiscard]] std::vector<std::string> BoundedListingCounts(const TListing& Listing, int32_t First, int32_t Last);
