// SPDX-License-Identifier: MIT
// What a listing holds: the partitions of N under a rule on their parts, all
// of them, those with exactly K parts, or those whose largest part is K, in
// reverse lexicographic order. For N = 6 with distinct parts:
//   All:                  {6}, {5,1}, {4,2}, {3,2,1}
//   WithKParts, K = 2:    {5,1}, {4,2}
//   WithMaxPartK, K = 3:  {3,2,1}
// The mode and K are the window's; exactly K parts is also a rule with
// Parts() = {K, K}, and largest part K one with Largest() = {K, K}, which
// front ends without the mode use (PartRule.h).
#pragma once

#include "PartRule.h"

#include <cstdint>

// Which partitions of N a listing holds, beside its rule.
enum class TListingMode { All = 0, WithKParts = 1, WithMaxPartK = 2 };

struct TListing {
    int32_t N = 1;
    TListingMode Mode = TListingMode::All;
    int32_t K = 0; // read by WithKParts and WithMaxPartK only
    TPartRule Rule;

    // True when the rule bounds the number of parts, the largest or the
    // smallest part, or limits repeats beyond distinct parts: the listing is
    // then counted and walked over its constraints (Constraints.h).
    [[nodiscard]] bool HasBounds() const { return Rule.HasBounds(); }

    friend bool operator==(const TListing&, const TListing&) = default;
};
