// SPDX-License-Identifier: MIT
// A listing cut into M shards of consecutive ranks for M processes or
// machines: shard I (1 <= I <= M) holds the lines from rank Start on, Limit
// of them. The sizes differ by at most one, the larger ones first, and the M
// shards one after another are the whole listing. The 7 partitions of 5 in 3
// shards:
//   shard 1: Start 1, Limit 3     {5} {4,1} {3,2}
//   shard 2: Start 4, Limit 2     {3,1,1} {2,2,1}
//   shard 3: Start 6, Limit 2     {2,1,1,1} {1,1,1,1,1}
// and in 9 shards the last two are empty (Start 8, one past the end, and
// Limit 0). A shard is found from the listing's count alone: no partition is
// walked.
#pragma once

#include "Listing.h"

#include <cstdint>

class TIntPartition;

struct TListingShard {
    // The 1-based rank of the shard's first line in the listing; one past
    // the listing's last rank for an empty shard.
    int64_t Start = 1;
    // The number of lines of the shard.
    int64_t Limit = 0;

    friend bool operator==(const TListingShard&, const TListingShard&) = default;
};

// Shard I of M of a listing of Count members. M below 1, I outside 1 .. M or
// a negative Count throws ERangeError.
[[nodiscard]] TListingShard ShardOfCount(int64_t Count, int64_t I, int64_t M);

// Shard I of M of Listing, counted by Engine (TIntPartition::CountListing,
// whose errors pass through: N above 405 throws EIntOverflow).
[[nodiscard]] TListingShard ListingShard(TIntPartition& Engine, const TListing& Listing, int64_t I, int64_t M);
