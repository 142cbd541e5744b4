// SPDX-License-Identifier: MIT
// A listing cut into shards: hand-worked cuts, the sizes and the cover for
// every count and number of shards up to a bound, and the shards of real
// listings walked one after another against the brute-force listing.
#include "BruteForce.h"
#include "Shards.h"
#include "UIntegerpartition.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using BruteForce::Partition;

// Shards lists the expected shard for each number from 1 to M, as the rank it starts at, counted
// from 1, and how many ranks it holds. An empty shard past the end starts at Count + 1.
struct TCutRow {
    const char* Name;
    int64_t Count;
    int64_t M;
    std::vector<TListingShard> Shards;
};

TEST(Shards, cut_a_count_as_worked_out_by_hand)
{
    constexpr int64_t most = std::numeric_limits<int64_t>::max();
    // 2^63 - 1 = 2 * 4611686018427387903 + 1.
    const TCutRow rows[] = {
        {"7 in 3: 3, 2, 2", 7, 3, {{1, 3}, {4, 2}, {6, 2}}},
        {"7 in 9: the last two empty, one past the end",
         7, 9, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 0}, {8, 0}}},
        {"12 in 4: even", 12, 4, {{1, 3}, {4, 3}, {7, 3}, {10, 3}}},
        {"10 in 1: the whole", 10, 1, {{1, 10}}},
        {"nothing in 3", 0, 3, {{1, 0}, {1, 0}, {1, 0}}},
        {"1 in 2", 1, 2, {{1, 1}, {2, 0}}},
        {"the largest count in 2", most, 2, {{1, 4611686018427387904}, {4611686018427387905, 4611686018427387903}}},
    };
    for (const TCutRow& row : rows) {
        SCOPED_TRACE(row.Name);
        // The loop runs over the expected shards rather than up to M, so a row has to spell out
        // all M of them or the rest go unchecked. Shards are numbered from 1, hence i + 1.
        for (size_t i = 0; i < row.Shards.size(); ++i)
            EXPECT_EQ(ShardOfCount(row.Count, int64_t(i) + 1, row.M), row.Shards[i]) << "shard " << i + 1;
    }
    // Each of the 2^63 - 1 shards holds one rank: the last one its last.
    EXPECT_EQ(ShardOfCount(most, most, most), (TListingShard{most, 1}));
    // With one rank fewer than shards, the last shard is empty and starts at Count + 1, which is
    // still the largest value an int64_t can hold.
    EXPECT_EQ(ShardOfCount(most - 1, most, most), (TListingShard{most, 0}));
}

TEST(Shards, cover_every_rank_once_in_order_with_sizes_within_one)
{
    // Going past 40 shards gives each count, 0 included, some cuts with more shards than ranks.
    for (int64_t count = 0; count <= 40; ++count) {
        for (int64_t m = 1; m <= 45; ++m) {
            SCOPED_TRACE(std::to_string(count) + " in " + std::to_string(m));
            // The rank the next shard must start at, so a gap or an overlap fails at once. For 7
            // in 3 it goes 1, 4, 6 and ends at 8, which is count + 1.
            int64_t next = 1;
            int64_t smallest = count;
            int64_t largest = 0;
            // No shard can hold more than count ranks, so the first one passes the order check
            // whatever its size.
            int64_t previous = count + 1;
            for (int64_t i = 1; i <= m; ++i) {
                const TListingShard shard = ShardOfCount(count, i, m);
                ASSERT_EQ(shard.Start, next);
                ASSERT_GE(shard.Limit, 0);
                // The larger shards come first.
                ASSERT_LE(shard.Limit, previous);
                previous = shard.Limit;
                smallest = std::min(smallest, shard.Limit);
                largest = std::max(largest, shard.Limit);
                next += shard.Limit;
            }
            EXPECT_EQ(next, count + 1);
            EXPECT_LE(largest - smallest, 1);
        }
    }
}

TEST(Shards, refuse_a_shard_outside_one_to_m)
{
    // Each row breaks one bound on its own, except that no shard number can fit an M of 0 or
    // below.
    const struct {
        const char* Name;
        int64_t Count, I, M;
    } rows[] = {
        {"shard 0", 10, 0, 3},
        {"shard past M", 10, 4, 3},
        {"negative shard", 10, -1, 3},
        {"no shards", 10, 1, 0},
        {"negative M", 10, 1, -2},
        {"negative count", -1, 1, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_THROW((void)ShardOfCount(row.Count, row.I, row.M), ERangeError);
    }
    TListing listing;
    listing.N = 10;
    TIntPartition engine;
    // The same bounds must hold when the count comes from a listing instead of being passed in.
    EXPECT_THROW((void)ListingShard(engine, listing, 0, 3), ERangeError);
    EXPECT_THROW((void)ListingShard(engine, listing, 1, 0), ERangeError);
}

// The partitions of Shard, walked from its start by the engine.
std::vector<Partition> Walk(TIntPartition& engine, const TListing& listing, const TListingShard& shard)
{
    std::vector<Partition> walked;
    // The callback below takes a member before it looks at the limit, so an empty shard would
    // still yield one, and its start may lie past the last rank.
    if (shard.Limit == 0)
        return walked;
    engine.GenerateListingFrom(listing, shard.Start, [&] {
        const auto parts = engine.Parts.First(engine.PartCount);
        walked.emplace_back(parts.begin(), parts.end());
        // Returning false ends the walk. With a limit of 3 the sizes 1 and 2 go on and 3 stops, so
        // the last shard must stop by this count too.
        return int64_t(walked.size()) < shard.Limit;
    });
    return walked;
}

TEST(Shards, of_listings_under_rules_walked_in_turn_are_the_listing)
{
    const auto odd = [](const Partition& p) {
        return std::all_of(p.begin(), p.end(), [](int32_t s) { return s % 2 == 1; });
    };
    // Looking at neighbours is enough because parts are listed in descending order, which puts
    // equal parts side by side. The p[0] tests below rely on the same order to read the largest
    // part.
    const auto distinct = [](const Partition& p) { return std::adjacent_find(p.begin(), p.end()) == p.end(); };
    const auto coins = [](const Partition& p) {
        return std::all_of(p.begin(), p.end(), [](int32_t s) { return s == 1 || s == 2 || s == 5 || s == 10; });
    };
    // Each row states one constraint twice: Mode, K and Rule for the engine, and Keep as a plain
    // test on the brute-force partitions. Change both together, or the two listings differ.
    const struct {
        const char* Name;
        TListingMode Mode;
        int32_t K;
        TPartRule Rule;
        std::function<bool(const Partition&)> Keep;
    } rows[] = {
        {"all", TListingMode::All, 0, TPartRule(), [](const Partition&) { return true; }},
        {"4 parts", TListingMode::WithKParts, 4, TPartRule(), [](const Partition& p) { return p.size() == 4; }},
        {"largest part 5", TListingMode::WithMaxPartK, 5, TPartRule(), [](const Partition& p) { return p[0] == 5; }},
        {"distinct", TListingMode::All, 0, TPartRule::DistinctParts(), distinct},
        {"odd, 6 parts", TListingMode::WithKParts, 6, TPartRule::Odd(),
         [&](const Partition& p) { return odd(p) && p.size() == 6; }},
        {"coins, largest part 5", TListingMode::WithMaxPartK, 5, TPartRule::FromSet({1, 2, 5, 10}),
         [&](const Partition& p) { return coins(p) && p[0] == 5; }},
        {"distinct odd", TListingMode::All, 0, TPartRule::Odd(true), [&](const Partition& p) { return odd(p) && distinct(p); }},
        {"none: 30 parts", TListingMode::WithKParts, 30, TPartRule(), [](const Partition&) { return false; }},
    };
    // Small enough to list by brute force, and below 30, so the row asking for 30 parts has no
    // members.
    constexpr int32_t n = 18;
    const std::vector<Partition> all = BruteForce::AllPartitions(n);
    // One engine serves all rows and shards, so anything wrongly carried over from an earlier
    // listing or walk would show up as a mismatch.
    TIntPartition engine;
    for (const auto& row : rows) {
        TListing listing;
        listing.N = n;
        listing.Mode = row.Mode;
        listing.K = row.K;
        listing.Rule = row.Rule;
        const std::vector<Partition> expected = BruteForce::Where(all, row.Keep);
        const int64_t size = int64_t(expected.size());
        // Cutting into size shards leaves one member in each, and size + 5 adds five empty shards
        // at the end.
        for (const int64_t m : {int64_t{1}, int64_t{2}, int64_t{3}, int64_t{7}, int64_t{16}, size, size + 5}) {
            // size is 0 for the row without members, and there is no cut into 0 shards.
            if (m < 1)
                continue;
            SCOPED_TRACE(std::string(row.Name) + " in " + std::to_string(m));
            std::vector<Partition> joined;
            // These are unsigned, but m is at least 1 here, so after the loop smallest is no
            // larger than largest and their difference cannot wrap.
            size_t smallest = expected.size();
            size_t largest = 0;
            for (int64_t i = 1; i <= m; ++i) {
                const std::vector<Partition> part = Walk(engine, listing, ListingShard(engine, listing, i, m));
                smallest = std::min(smallest, part.size());
                largest = std::max(largest, part.size());
                joined.insert(joined.end(), part.begin(), part.end());
            }
            // Comparing the joined lists checks the order as well as the members, so a shard that
            // starts one rank off fails even if its size is right.
            EXPECT_EQ(joined, expected);
            EXPECT_LE(largest - smallest, 1u);
        }
    }
}

} // namespace
