// SPDX-License-Identifier: MIT
// The walk of the details window through the listing a partition came from:
// the full listing of N, the partitions with K parts or largest part K, each
// under the rule on the parts. It steps by unranking, so it reaches every
// partition of the listing, also far beyond the lines the results box shows.
//
// The conjugate of a partition with K parts has largest part K, and it may
// break the rule: the walk then goes on in the listing that holds it, the
// first of the listing it came from, the other mode's listing with the same K,
// those two without the rule, and the full listing of N. For {3,1,1}, shown
// among the partitions of 5 with 3 parts, the conjugate {3,1,1} is the same
// partition; for {2,2,1} it is {3,2}, 2nd of 2 with largest part 3.
#pragma once

#include "Listing.h"

#include <QLocale>
#include <QString>

#include <cstdint>
#include <random>
#include <span>
#include <vector>

class TIntPartition;

class TDetailsWalk {
public:
    // Counts, ranks and unranks with `engine`, which outlives the walk.
    explicit TDetailsWalk(TIntPartition& engine) : Engine(engine) {}

    // Starts at `parts` (a partition, non-increasing) in `origin`, the listing
    // of the results it was shown in.
    void Start(const TListing& origin, std::vector<int32_t> parts);

    [[nodiscard]] const std::vector<int32_t>& Parts() const { return Current; }
    // The listing walked, the 1-based place in it and its length.
    [[nodiscard]] const TListing& Walked() const { return Listing; }
    [[nodiscard]] int64_t Place() const { return At; }
    [[nodiscard]] int64_t Count() const { return Length; }
    // The listing of the results the walk started in.
    [[nodiscard]] const TListing& StartedIn() const { return Origin; }

    [[nodiscard]] bool HasPrevious() const { return At > 1; }
    [[nodiscard]] bool HasNext() const { return At < Length; }
    // Steps one partition back or on; nothing at the ends.
    void Previous();
    void Next();
    // Goes to the conjugate, in the listing that holds it.
    void Conjugate();
    // Goes to a partition of the listing walked drawn uniformly, by a rank
    // drawn uniformly from 1 .. Count().
    void Random(std::mt19937_64& random);

private:
    void MoveTo(int64_t place);
    void Find(std::vector<int32_t> parts);

    TIntPartition& Engine;
    TListing Origin;
    TListing Listing;
    std::vector<int32_t> Current;
    int64_t At = 0;
    int64_t Length = 0;
};

// Whether `parts` is a member of `listing`: a partition of its N, keeping its
// rule, with K parts or largest part K where the mode asks it.
[[nodiscard]] bool ListingHolds(const TListing& listing, std::span<const int32_t> parts);

// Where the walk stands, in words: "9th of all 77" in the full listing,
// "8th of 13 with 5 parts", "2nd of 2 with largest part 3", and under a rule
// "3rd of 4 into distinct parts", "1st of 2 into odd parts with 2 parts".
// Where the walk left the results' rule, it says so: the conjugate of {8,4}
// among the partitions of 12 into distinct parts is "73rd of all 77 (not a
// partition into distinct parts)".
[[nodiscard]] QString PlaceText(const TDetailsWalk& walk, const QLocale& locale = QLocale());

// 1st, 2nd, 3rd, 4th, 11th, 12th, 13th, 21st, 112th: the number grouped as
// the locale groups totals.
[[nodiscard]] QString Ordinal(int64_t number, const QLocale& locale = QLocale());
