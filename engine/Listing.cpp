// SPDX-License-Identifier: MIT
// The listing entry points of TIntPartition.
#include "UIntegerpartition.h"

int64_t TIntPartition::CountListing(const TListing& Listing)
{
    if (!Listing.Rule.IsDefault())
        throw ERangeError();
    return CountPartitions(Listing.N, Listing.Mode == TListingMode::All ? 0 : Listing.K);
}

void TIntPartition::GenerateListing(const TListing& Listing, TPartitionEvent Callback)
{
    if (!Listing.Rule.IsDefault())
        throw ERangeError();
    if (Listing.Mode == TListingMode::WithMaxPartK)
        GenerateByMaxPart(Listing.N, Listing.K, std::move(Callback));
    else
        Generate(Listing.N, Listing.Mode == TListingMode::All ? 0 : Listing.K, std::move(Callback));
}

void TIntPartition::PartitionAtListingRank(const TListing& Listing, int64_t Rank)
{
    if (!Listing.Rule.IsDefault() || Listing.Mode != TListingMode::All)
        throw ERangeError();
    PartitionAtRank(Listing.N, Rank);
}

int64_t TIntPartition::ListingRankOf(const TListing& Listing, std::span<const int32_t> Parts) const
{
    if (!Listing.Rule.IsDefault() || Listing.Mode != TListingMode::All)
        throw ERangeError();
    return RankOf(Parts);
}

std::shared_ptr<const TRuleCounts> TIntPartition::RuleCountsFor(const TListing&) const
{
    return nullptr;
}
