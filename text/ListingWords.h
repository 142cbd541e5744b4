// SPDX-License-Identifier: MIT
// A listing in words, for every text the program writes of one itself: the
// command line's messages, the details window's place, the chart's titles and
// the export's file name. One order throughout: N, the rule on the parts,
// then what the mode fixes.
//   partitions of 12
//   partitions of 12 into distinct parts
//   partitions of 12 into odd parts with 3 parts
//   partitions of 12 with largest part 5
// (The window's stored headers, "There are 77 partitions of 12 with 4
// elements", keep their own words.)
#pragma once

#include "Listing.h"

#include <cstdint>
#include <optional>
#include <string>

// The rule's words with the blank before them, " into distinct parts";
// empty for the default rule.
[[nodiscard]] std::string RuleWords(const TPartRule& Rule);

// What the mode fixes, with the blank before it: " with 3 parts",
// " with 1 part", " with largest part 5"; empty for all partitions.
[[nodiscard]] std::string ModeWords(const TListing& Listing);

// "partitions of 12 into odd parts with 3 parts": the rule's words and the
// mode's after N, which is Listing.N unless given (a count reads N beyond
// 32 bits).
[[nodiscard]] std::string ListingWords(const TListing& Listing, std::optional<int64_t> N = {});

// The listing's words as the name of a file, without its extension: letters
// and digits kept, each run of anything else one hyphen,
// "partitions-of-16-into-parts-from-1-2-5-10-with-largest-part-5".
[[nodiscard]] std::string ListingFileStem(const TListing& Listing);
