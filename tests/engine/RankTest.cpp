// SPDX-License-Identifier: MIT
#include "BruteForce.h"
#include "UIntegerpartition.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <limits>
#include <numeric>
#include <random>

namespace {

using BruteForce::Partition;

// Checks ranking and unranking of integer partitions against brute force, where rank 1 is {N} and
// the last rank is N ones. Small N are compared with a full listing; 375 and 405 are compared with
// ranks summed from a table of counts, ways[rest][cap]. The shared IntPartition leaves its answer
// in Parts and PartCount, which CurrentPartition copies out and RankOfPartition ranks, so both
// must run before the next unranking. Tests that care whether the engine swept or used its kept
// table build their own TIntPartition or TCountTables, because a shared engine carries state from
// earlier calls.
Partition CurrentPartition()
{
    const auto parts = IntPartition.Parts.First(IntPartition.PartCount);
    return {parts.begin(), parts.end()};
}

// Exhaustive up to 22, where p(22) = 1002 still keeps the listing short. Both directions are
// compared with the listing's index and not only with each other, so a matching error in rank and
// unrank would still show.
TEST(Rank, every_rank_of_small_n_matches_the_listing)
{
    for (int32_t n = 1; n <= 22; ++n) {
        const auto all = BruteForce::AllPartitions(n);
        for (size_t i = 0; i < all.size(); ++i) {
            // Ranks count from 1 and the listing's index from 0: all[0] is {n}, at rank 1.
            const int64_t rank = int64_t(i) + 1;
            IntPartition.PartitionAtRank(n, rank);
            ASSERT_EQ(CurrentPartition(), all[i]) << "N = " << n << ", rank " << rank;
            // Takes no argument: it ranks the partition that PartitionAtRank has just left in the
            // engine. The free function on the next line is given only the parts, so N has to come
            // from their sum.
            ASSERT_EQ(IntPartition.RankOfPartition(), rank);
            ASSERT_EQ(RankInAllPartitions(all[i]), rank);
        }
    }
}

// A fixed value in the middle of a listing too long to enumerate here. The 17 parts add up to 100:
// 51 + 13 + 9 + 7 + 4 + 3 + 2 + 2 and nine ones.
TEST(Rank, rank_one_million_of_100)
{
    IntPartition.PartitionAtRank(100, 1'000'000);
    EXPECT_EQ(CurrentPartition(), (Partition{51, 13, 9, 7, 4, 3, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(IntPartition.RankOfPartition(), 1'000'000);
}

TEST(Rank, ends_and_samples_of_375)
{
    // The number of partitions of 375, hence also the rank of the last one, as the check at rank
    // total confirms.
    constexpr int64_t total = 1'406'207'446'561'484'054;
    IntPartition.PartitionAtRank(375, 1);
    EXPECT_EQ(CurrentPartition(), Partition{375});
    IntPartition.PartitionAtRank(375, 2);
    EXPECT_EQ(CurrentPartition(), (Partition{374, 1}));
    IntPartition.PartitionAtRank(375, total);
    // The parentheses matter: Partition(375, 1) is 375 ones, while braces would make the two parts
    // 375 and 1.
    EXPECT_EQ(CurrentPartition(), Partition(375, 1));
    IntPartition.PartitionAtRank(375, total - 1);
    // Second to last comes one 2 followed by 373 ones: 374 parts with the sum 2 + 373 = 375.
    Partition twoThenOnes(374, 1);
    twoThenOnes[0] = 2;
    EXPECT_EQ(CurrentPartition(), twoThenOnes);

    // Neighbouring ranks give neighbouring partitions: valid, in strictly
    // decreasing order, and each one's rank round-trips.
    std::mt19937_64 random(2026);
    // Stops at total - 1 because the loop also unranks rank + 1, which must still be in the
    // listing.
    std::uniform_int_distribution<int64_t> anyRank(1, total - 1);
    for (int sample = 0; sample < 200; ++sample) {
        const int64_t rank = anyRank(random);
        IntPartition.PartitionAtRank(375, rank);
        // A copy is needed here: the unranking of rank + 1 below replaces the engine's current
        // partition, and the two are then compared.
        const Partition here = CurrentPartition();
        ASSERT_EQ(std::accumulate(here.begin(), here.end(), 0), 375);
        ASSERT_TRUE(std::is_sorted(here.begin(), here.end(), std::greater<>()));
        // Has to come before the unranking of rank + 1, or it would rank the neighbour instead.
        ASSERT_EQ(IntPartition.RankOfPartition(), rank);
        IntPartition.PartitionAtRank(375, rank + 1);
        ASSERT_GT(here, CurrentPartition()) << "rank " << rank;
    }
}

TEST(Rank, the_first_of_each_block_follows_the_block_sizes)
{
    // The block of largest part L starts after all partitions whose largest
    // part exceeds L, so its first member {L, ...} has rank 1 + their count.
    const auto ways = BruteForce::PartsAtMost(375);
    // Holds the count of partitions whose largest part is above the current one, so before + 1 is
    // the first rank of the current block.
    int64_t before = 0;
    for (int32_t largest = 375; largest >= 1; --largest) {
        IntPartition.PartitionAtRank(375, before + 1);
        ASSERT_EQ(IntPartition.Parts[0], largest);
        // Taking away the largest part leaves 375 - largest to split into parts no larger than it,
        // which gives the block's size. Blocks 375 and 374 hold one partition each, so block 373
        // starts at rank 3. The addition follows the check because the block must not count
        // itself.
        before += static_cast<int64_t>(ways[375 - largest][largest]);
    }
}

// The rank of a partition counted from the parts-at-most table: before it
// come those that agree up to some part and then have a larger one d there,
// ways[rest - d][d] for each such d.
int64_t RankByPartsAtMost(const std::vector<std::vector<BruteForce::Int128>>& ways, const Partition& parts)
{
    // Summed in 128 bits, the table's own type, and narrowed only at the end; the result must fit
    // in 64 bits, as it does for N up to 405.
    BruteForce::Int128 before = 0;
    int32_t rest = std::accumulate(parts.begin(), parts.end(), 0);
    int32_t cap = rest;
    for (const int32_t part : parts) {
        // A part may exceed neither the one before it (cap) nor what is left (rest); the second
        // bound also keeps rest - d from going negative as an index. For {2, 1, 1} of 4, the first
        // part adds ways[0][4] = 1 and ways[1][3] = 1, the second adds ways[0][2] = 1, and the
        // third adds nothing, so the rank is 3 + 1 = 4.
        for (int32_t d = std::min(cap, rest); d > part; --d)
            before += ways[size_t(rest - d)][size_t(d)];
        rest -= part;
        cap = part;
    }
    return static_cast<int64_t>(before + 1);
}

TEST(Rank, a_sweep_ranks_and_unranks_every_partition_of_small_n)
{
    const TCountTables counts;
    // Room for the longest case, 22 ones. The buffer is reused for each unranking, so only the
    // first `length` entries belong to the current answer.
    TCheckedArray<int32_t> parts(22);
    for (int32_t n = 1; n <= 22; ++n) {
        const auto all = BruteForce::AllPartitions(n);
        for (size_t i = 0; i < all.size(); ++i) {
            const int64_t rank = int64_t(i) + 1;
            const int32_t length = UnrankBySweep(counts, n, rank, parts.Whole());
            const auto found = parts.First(length);
            ASSERT_EQ(Partition(found.begin(), found.end()), all[i]) << "N = " << n << ", rank " << rank;
            ASSERT_EQ(RankBySweep(counts, n, all[i]), rank) << "N = " << n;
        }
    }
    EXPECT_FALSE(counts.KeepsByParts()) << "a sweep keeps only the totals";
}

// At 375 and at 405, where p(N) nears 2^63, partitions of every shape and
// ranks spread over the listing, against ranks counted from the table of
// parts at most k.
TEST(Rank, a_sweep_at_375_and_405_agrees_with_the_ranks_counted_by_largest_part)
{
    // Built once for 405; its smaller rows and caps serve 375 as well.
    const auto ways = BruteForce::PartsAtMost(405);
    const TCountTables counts;
    TCheckedArray<int32_t> parts(405);
    std::mt19937_64 random(375);
    for (const int32_t n : {375, 405}) {
        Partition twos(size_t(n / 2), 2);
        if (n % 2 == 1)
            twos.push_back(1);
        Partition staircase;
        // Takes 1, 2, 3 and so on, the last part being whatever is left. For 375, 1 to 26 make 351
        // and the remaining 24 is added, so 24 appears twice.
        for (int32_t part = 1, rest = n; rest > 0; ++part) {
            staircase.insert(staircase.begin(), std::min(part, rest));
            rest -= std::min(part, rest);
        }
        // The leftover was inserted in front, and for 375 that puts 24 before 26; a partition must
        // be non-increasing before it can be ranked.
        std::sort(staircase.begin(), staircase.end(), std::greater<>());
        // The shapes cover both ends of the listing, few large parts, two near halves (188 and 187
        // for 375), many equal parts and many different ones. Writing n - n / 2 first keeps the
        // larger half in front when n is odd.
        for (const Partition& shape : {Partition{n}, Partition(size_t(n), 1), Partition{n - 75, 50, 25},
                                       Partition{n - n / 2, n / 2}, twos, staircase}) {
            const int64_t rank = RankByPartsAtMost(ways, shape);
            EXPECT_EQ(RankBySweep(counts, n, shape), rank) << "N = " << n << ", " << shape.size() << " parts";
            const int32_t length = UnrankBySweep(counts, n, rank, parts.Whole());
            const auto found = parts.First(length);
            EXPECT_EQ(Partition(found.begin(), found.end()), shape) << "N = " << n << ", rank " << rank;
        }
        // With the cap equal to n the cap excludes nothing, so this entry is p(n), the last valid
        // rank.
        const auto total = static_cast<int64_t>(ways[size_t(n)][size_t(n)]);
        std::uniform_int_distribution<int64_t> anyRank(1, total);
        for (int sample = 0; sample < 100; ++sample) {
            // The first sample is forced to the last rank, which a random draw would hardly ever
            // hit.
            const int64_t rank = (sample == 0) ? total : anyRank(random);
            const int32_t length = UnrankBySweep(counts, n, rank, parts.Whole());
            const auto found = parts.First(length);
            const Partition here(found.begin(), found.end());
            ASSERT_EQ(std::accumulate(here.begin(), here.end(), 0), n);
            ASSERT_TRUE(std::is_sorted(here.begin(), here.end(), std::greater<>()));
            // The rank is recomputed from the brute-force table first, so an error shared by both
            // sweeps cannot pass as a successful round trip.
            ASSERT_EQ(RankByPartsAtMost(ways, here), rank) << "N = " << n;
            ASSERT_EQ(RankBySweep(counts, n, here), rank) << "N = " << n;
        }
    }
    // p(12) = 77, so 78 is the first rank past the end, and 0 below is just before the start.
    EXPECT_THROW((void)UnrankBySweep(counts, 12, 78, parts.Whole()), ERangeError);
    EXPECT_THROW((void)UnrankBySweep(counts, 12, 0, parts.Whole()), ERangeError);
    // N is passed separately from the parts, so a sum of 11 for N = 12 has to be noticed.
    EXPECT_THROW((void)RankBySweep(counts, 12, Partition{6, 5}), ERangeError) << "parts summing below N";
}

// A fresh engine answers its first rank or unrank by a sweep and fills the
// table for the second; both descents give the same answers.
TEST(Rank, a_fresh_engine_sweeps_once_then_keeps_the_table)
{
    const auto ways = BruteForce::PartsAtMost(375);
    // A new engine rather than the shared IntPartition, whose earlier use would already count as
    // its first descent.
    TIntPartition engine;
    const Partition shape{300, 50, 25};
    const int64_t rank = RankByPartsAtMost(ways, shape);
    EXPECT_EQ(engine.RankOf(shape), rank);
    EXPECT_FALSE(engine.KeptCounts().KeepsByParts()) << "the first descent is a sweep";
    engine.PartitionAtRank(375, rank);
    EXPECT_TRUE(engine.KeptCounts().KeepsByParts()) << "the second fills the table";
    const auto found = engine.Parts.First(engine.PartCount);
    EXPECT_EQ(Partition(found.begin(), found.end()), shape);
    // Now that the table is kept, the same rank must come out as from the sweep above.
    EXPECT_EQ(engine.RankOf(shape), rank);

    // The other order: an unranking that comes first is also answered by a sweep and leaves the
    // table unfilled.
    TIntPartition other;
    other.PartitionAtRank(375, rank);
    EXPECT_FALSE(other.KeptCounts().KeepsByParts());
    const auto swept = other.Parts.First(other.PartCount);
    EXPECT_EQ(Partition(swept.begin(), swept.end()), shape);
}

// The partitions at Ranks, as PartitionsAtRanks hands them over.
std::vector<Partition> AtRanks(const TIntPartition& Engine, int32_t N, const std::vector<int64_t>& Ranks)
{
    std::vector<Partition> found;
    // The callback returns true to ask for the next partition, so the call itself must report true
    // for an uninterrupted run. EXPECT is used because the ASSERT macros return void and cannot
    // stand in a function with a result.
    EXPECT_TRUE(Engine.PartitionsAtRanks(N, Ranks, [&](std::span<const int32_t> Parts) {
        found.emplace_back(Parts.begin(), Parts.end());
        return true;
    }));
    return found;
}

// Partitions found together, by one sweep on a fresh engine and from the
// table on one that keeps it: ranks out of order, repeated and at both ends.
TEST(Rank, partitions_at_many_ranks_come_in_the_order_of_the_ranks)
{
    TIntPartition swept;
    // ByParts() is called on this engine only for its effect, filling the table before the first
    // request; the other engine must not get that call, or both would take the same path.
    TIntPartition tabled;
    (void)tabled.KeptCounts().ByParts();
    for (const int32_t n : {1, 2, 3, 9, 22}) {
        const auto all = BruteForce::AllPartitions(n);
        const auto last = int64_t(all.size());
        // For n = 9 this gives 30, 1, 15, 1, 30. For n = 1 the five ranks are the same one.
        std::vector<int64_t> ranks{last, 1, (last + 1) / 2, 1, last};
        for (int64_t rank = 1; rank <= last; rank += 7)
            ranks.push_back(rank);
        for (const TIntPartition* engine : {&swept, &tabled}) {
            const auto found = AtRanks(*engine, n, ranks);
            ASSERT_EQ(found.size(), ranks.size());
            for (size_t i = 0; i < ranks.size(); ++i)
                ASSERT_EQ(found[i], all[size_t(ranks[i] - 1)]) << "N = " << n << ", rank " << ranks[i];
        }
    }
    // Unlike repeated single unrankings, repeated batch calls do not fill the table.
    EXPECT_FALSE(swept.KeptCounts().KeepsByParts()) << "a sweep keeps only the totals";
    EXPECT_TRUE(AtRanks(swept, 5, {}).empty());
    // Take's false ends the calls, on both paths.
    for (const TIntPartition* engine : {&swept, &tabled}) {
        int calls = 0;
        // The callback answers true for rank 5 and false for rank 6, so ranks 7 and 8 are not
        // handed over.
        EXPECT_FALSE(engine->PartitionsAtRanks(12, std::vector<int64_t>{5, 6, 7, 8},
                                               [&](std::span<const int32_t>) { return ++calls < 2; }));
        EXPECT_EQ(calls, 2);
    }
    const auto none = [](std::span<const int32_t>) { return true; };
    // The bad rank comes second, so a valid first rank must not hide it.
    EXPECT_THROW((void)swept.PartitionsAtRanks(5, std::vector<int64_t>{3, 0}, none), ERangeError);
    EXPECT_THROW((void)tabled.PartitionsAtRanks(5, std::vector<int64_t>{8}, none), ERangeError) << "p(5) = 7";
    // N is checked even when there are no ranks to find.
    EXPECT_THROW((void)swept.PartitionsAtRanks(406, {}, none), EIntOverflow);

    const auto ways = BruteForce::PartsAtMost(405);
    std::mt19937_64 random(405);
    std::uniform_int_distribution<int64_t> anyRank(1, static_cast<int64_t>(ways[405][405]));
    Partition staircase; // 27 distinct parts, the most a partition of 405 has: 1 + .. + 27 = 378
    for (int32_t part = 27; part >= 1; --part)
        staircase.push_back(part);
    // The 27 left over goes to the first part, making it 54; the parts stay distinct and in
    // decreasing order.
    staircase.front() += 405 - 378;
    // The staircase stands third, which is why found[2] is compared with it below.
    std::vector<int64_t> ranks{1, static_cast<int64_t>(ways[405][405]), RankByPartsAtMost(ways, staircase)};
    for (int i = 0; i < 300; ++i)
        ranks.push_back(anyRank(random));
    const auto found = AtRanks(swept, 405, ranks);
    ASSERT_EQ(found.size(), ranks.size());
    EXPECT_EQ(found[2], staircase);
    for (size_t i = 0; i < ranks.size(); ++i) {
        ASSERT_EQ(std::accumulate(found[i].begin(), found[i].end(), 0), 405);
        ASSERT_TRUE(std::is_sorted(found[i].begin(), found[i].end(), std::greater<>()));
        ASSERT_EQ(RankByPartsAtMost(ways, found[i]), ranks[i]);
    }
}

// The block of largest part K: each member at its rank and back, and a
// listing from a rank, on a fresh engine (its first descent sweeps) and on
// one that keeps the table, against the enumeration's members whose first
// part is K.
TEST(Rank, the_block_of_largest_part_k_at_every_rank_of_small_n)
{
    TIntPartition tabled;
    (void)tabled.KeptCounts().ByParts();
    for (int32_t n = 1; n <= 16; ++n) {
        const auto all = BruteForce::AllPartitions(n);
        for (int32_t k = 1; k <= n; ++k) {
            // Filtering keeps the listing's order, so the position within the block gives the
            // expected rank. For n = 5 and k = 2 the block is {2, 2, 1}, then {2, 1, 1, 1}.
            std::vector<Partition> block;
            for (const Partition& p : all)
                if (p.front() == k)
                    block.push_back(p);
            TListing listing;
            listing.N = n;
            listing.Mode = TListingMode::WithMaxPartK;
            listing.K = k;
            for (size_t i = 0; i < block.size(); ++i) {
                const int64_t rank = int64_t(i) + 1;
                // Built anew for each rank, since a second descent on the same engine could use
                // the table instead of a sweep.
                TIntPartition fresh;
                for (TIntPartition* engine : {&fresh, &tabled}) {
                    engine->PartitionAtListingRank(listing, rank);
                    const auto found = engine->Parts.First(engine->PartCount);
                    ASSERT_EQ(Partition(found.begin(), found.end()), block[i]) << n << " largest " << k << " rank " << rank;
                }
                // A separate engine again: `fresh` has already spent its first descent on the
                // unranking.
                TIntPartition ranked;
                ASSERT_EQ(ranked.ListingRankOf(listing, block[i]), rank) << n << " largest " << k;
                ASSERT_EQ(tabled.ListingRankOf(listing, block[i]), rank) << n << " largest " << k;
            }
            TIntPartition walker;
            // Starts in the middle, rounded up: rank 1 for a block of one or two, rank 3 for five.
            // No block is empty, because k followed by ones is a partition of n, so the start is
            // at least 1.
            const int64_t from = int64_t(block.size() + 1) / 2;
            std::vector<Partition> walked;
            walker.GenerateListingFrom(listing, from, [&] {
                const auto parts = walker.Parts.First(walker.PartCount);
                walked.emplace_back(parts.begin(), parts.end());
                return true;
            });
            ASSERT_EQ(walked, std::vector<Partition>(block.begin() + (from - 1), block.end())) << n << " largest " << k;
            TIntPartition outside;
            EXPECT_THROW(outside.PartitionAtListingRank(listing, int64_t(block.size()) + 1), ERangeError);
        }
    }
}

// At 375 and 405: the rank within the block is the rank among all partitions
// less the partitions whose largest part is above K.
TEST(Rank, the_block_of_largest_part_k_at_375_and_405_agrees_with_the_counts_by_largest_part)
{
    const auto ways = BruteForce::PartsAtMost(405);
    for (const int32_t n : {375, 405}) {
        Partition halves{n / 2, n / 2};
        if (n % 2 == 1)
            halves.push_back(1);
        Partition twoThenOnes(size_t(n - 1), 1);
        twoThenOnes[0] = 2;
        for (const Partition& parts : {Partition{n - 75, 50, 25}, Partition{n - 250, 125, 125}, halves,
                                       twoThenOnes, Partition(size_t(n), 1), Partition{n}}) {
            const int32_t k = parts.front();
            // For k = n the loop adds nothing, and {n} gets rank 1 in its own block.
            BruteForce::Int128 above = 0;
            for (int32_t d = n; d > k; --d)
                above += ways[size_t(n - d)][size_t(d)];
            const int64_t rank = RankByPartsAtMost(ways, parts) - static_cast<int64_t>(above);
            TListing listing;
            listing.N = n;
            listing.Mode = TListingMode::WithMaxPartK;
            listing.K = k;
            TIntPartition fresh;
            EXPECT_EQ(fresh.ListingRankOf(listing, parts), rank) << n << " largest " << k;
            // Another new engine, so that the unranking is a first descent too; the check on
            // KeepsByParts below confirms that it swept.
            TIntPartition other;
            other.PartitionAtListingRank(listing, rank);
            const auto found = other.Parts.First(other.PartCount);
            EXPECT_EQ(Partition(found.begin(), found.end()), parts) << n << " largest " << k;
            EXPECT_FALSE(other.KeptCounts().KeepsByParts());
        }
    }
}

// The same for the blocks of one largest part: every rank of every block at
// N <= 14 on both paths, and spread ranks of blocks at 405.
TEST(Rank, partitions_at_many_ranks_of_one_largest_part)
{
    TIntPartition swept;
    TIntPartition tabled;
    (void)tabled.KeptCounts().ByParts();
    // The last argument, k, limits the call to partitions with that largest part, and the ranks
    // then count from 1 within that block.
    const auto collect = [](const TIntPartition& engine, int32_t n, int32_t k, const std::vector<int64_t>& ranks) {
        std::vector<Partition> found;
        EXPECT_TRUE(engine.PartitionsAtRanks(
            n, ranks,
            [&](std::span<const int32_t> parts) {
                found.emplace_back(parts.begin(), parts.end());
                return true;
            },
            k));
        return found;
    };
    for (int32_t n = 1; n <= 14; ++n) {
        const auto all = BruteForce::AllPartitions(n);
        for (int32_t k = 1; k <= n; ++k) {
            std::vector<Partition> block;
            for (const Partition& p : all)
                if (p.front() == k)
                    block.push_back(p);
            std::vector<int64_t> ranks;
            // Ranks run from last to first and rank 1 is then asked for again, so results must
            // follow the request rather than the listing.
            for (int64_t rank = int64_t(block.size()); rank >= 1; --rank)
                ranks.push_back(rank);
            ranks.push_back(1);
            for (const TIntPartition* engine : {&swept, &tabled}) {
                const auto found = collect(*engine, n, k, ranks);
                ASSERT_EQ(found.size(), ranks.size());
                for (size_t i = 0; i < ranks.size(); ++i)
                    ASSERT_EQ(found[i], block[size_t(ranks[i] - 1)]) << n << " largest " << k << " rank " << ranks[i];
            }
            const auto none = [](std::span<const int32_t>) { return true; };
            EXPECT_THROW((void)swept.PartitionsAtRanks(n, std::vector<int64_t>{int64_t(block.size()) + 1}, none, k),
                         ERangeError);
        }
    }
    EXPECT_FALSE(swept.KeptCounts().KeepsByParts());
    const auto ways = BruteForce::PartsAtMost(405);
    std::mt19937_64 random(100);
    // After a part of 203 the remaining 202 can be split freely, while after 202 the remaining 203
    // is still capped. The blocks of 1 and 405 hold a single partition each, so every rank drawn
    // there is 1.
    for (const int32_t k : {1, 2, 100, 202, 203, 405}) {
        const auto count = static_cast<int64_t>(ways[size_t(405 - k)][size_t(k)]);
        std::uniform_int_distribution<int64_t> anyRank(1, count);
        std::vector<int64_t> ranks{1, count};
        for (int i = 0; i < 50; ++i)
            ranks.push_back(anyRank(random));
        BruteForce::Int128 above = 0;
        for (int32_t d = 405; d > k; --d)
            above += ways[size_t(405 - d)][size_t(d)];
        const auto found = collect(swept, 405, k, ranks);
        ASSERT_EQ(found.size(), ranks.size());
        for (size_t i = 0; i < ranks.size(); ++i) {
            ASSERT_EQ(found[i].front(), k);
            ASSERT_EQ(std::accumulate(found[i].begin(), found[i].end(), 0), 405);
            ASSERT_TRUE(std::is_sorted(found[i].begin(), found[i].end(), std::greater<>()));
            // The brute-force rank counts from the start of the whole listing; taking off the
            // partitions with a larger first part turns it into a rank within the block.
            ASSERT_EQ(RankByPartsAtMost(ways, found[i]) - static_cast<int64_t>(above), ranks[i]) << "largest " << k;
        }
    }
}

TEST(Rank, ranks_outside_the_listing_are_range_errors)
{
    // 78 is p(12) + 1. The two extremes matter because arithmetic such as rank - 1 or rank + 1
    // done before the range check would overflow on them.
    for (const int64_t rank : {int64_t{0}, int64_t{-3}, int64_t{78}, std::numeric_limits<int64_t>::min(),
                               std::numeric_limits<int64_t>::max()})
        EXPECT_THROW(IntPartition.PartitionAtRank(12, rank), ERangeError) << "rank " << rank;
    // N = 0 is refused even at rank 1.
    EXPECT_THROW(IntPartition.PartitionAtRank(0, 1), ERangeError);
}

TEST(Rank, only_partitions_have_a_rank)
{
    // No parts, increasing parts, a zero and a negative part. {3, 0} and {2, -1} are in decreasing
    // order with a positive sum, so checking order and sum alone would let them through.
    for (const Partition& notOne : {Partition{}, Partition{1, 2}, Partition{3, 0}, Partition{2, -1}})
        EXPECT_THROW((void)RankInAllPartitions(notOne), ERangeError);
    // {406} is a proper partition, but its N is above 405, so the error is the overflow one and
    // not the range one.
    EXPECT_THROW((void)RankInAllPartitions(Partition{406}), EIntOverflow);
}

} // namespace
