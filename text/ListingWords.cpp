// SPDX-License-Identifier: MIT
#include "ListingWords.h"

std::string RuleWords(const TPartRule& Rule)
{
    if (Rule.IsDefault())
        return {};
    return ' ' + Rule.Describe();
}

// Only the mode that fixes the number of parts needs a singular: K = 1 gives " with 1 part", K = 3
// gives " with 3 parts". The mode for all partitions breaks out of the switch to the empty return.
std::string ModeWords(const TListing& Listing)
{
    switch (Listing.Mode) {
    case TListingMode::All:
        break;
    case TListingMode::WithKParts:
        return Listing.K == 1 ? std::string(" with 1 part") : " with " + std::to_string(Listing.K) + " parts";
    case TListingMode::WithMaxPartK:
        return " with largest part " + std::to_string(Listing.K);
    }
    return {};
}

std::string ListingWords(const TListing& Listing, std::optional<int64_t> N)
{
    return "partitions of " + std::to_string(N.value_or(Listing.N)) + RuleWords(Listing.Rule) + ModeWords(Listing);
}

std::string ListingFileStem(const TListing& Listing)
{
    std::string stem;
    for (const char c : ListingWords(Listing)) {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        // A character that is not kept adds a hyphen only after a kept one, so a run such as ", "
        // becomes one hyphen and the stem never starts with one.
        if (kept)
            stem += c;
        else if (!stem.empty() && stem.back() != '-')
            stem += '-';
    }
    // Text that ends in a character not kept leaves one hyphen at the end, which is dropped here.
    while (!stem.empty() && stem.back() == '-')
        stem.pop_back();
    return stem;
}
