// SPDX-License-Identifier: MIT
#include "Shards.h"

#include "Checked.h"
#include "UIntegerpartition.h"

#include <algorithm>

TListingShard ShardOfCount(int64_t Count, int64_t I, int64_t M)
{
    if (M < 1 || I < 1 || I > M || Count < 0)
        ThrowRangeError();
    // The first Count % M shards take one line more than the others. No
    // product passes Count: (I - 1) * (Count / M) <= Count.
    const int64_t each = Count / M;
    const int64_t longer = Count % M;
    const int64_t before = I - 1;
    return {1 + before * each + std::min(before, longer), each + (before < longer ? 1 : 0)};
}

TListingShard ListingShard(TIntPartition& Engine, const TListing& Listing, int64_t I, int64_t M)
{
    if (M < 1 || I < 1 || I > M)
        ThrowRangeError();
    return ShardOfCount(Engine.CountListing(Listing), I, M);
}
