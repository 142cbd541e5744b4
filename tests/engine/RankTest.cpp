// SPDX-License-Identifier: MIT
#include "BruteForce.h"
#include "UIntegerpartition.h"

#include <gtest/gtest.h>

#include <limits>
#include <numeric>
#include <random>

namespace {

using BruteForce::Partition;

Partition CurrentPartition()
{
    const auto parts = IntPartition.Parts.First(IntPartition.PartCount);
    return {parts.begin(), parts.end()};
}

TEST(Rank, every_rank_of_small_n_matches_the_listing)
{
    for (int32_t n = 1; n <= 22; ++n) {
        const auto all = BruteForce::AllPartitions(n);
        for (size_t i = 0; i < all.size(); ++i) {
            const int64_t rank = int64_t(i) + 1;
            IntPartition.PartitionAtRank(n, rank);
            ASSERT_EQ(CurrentPartition(), all[i]) << "N = " << n << ", rank " << rank;
            ASSERT_EQ(IntPartition.RankOfPartition(), rank);
            ASSERT_EQ(RankInAllPartitions(all[i]), rank);
        }
    }
}

TEST(Rank, rank_one_million_of_100)
{
    IntPartition.PartitionAtRank(100, 1'000'000);
    EXPECT_EQ(CurrentPartition(), (Partition{51, 13, 9, 7, 4, 3, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(IntPartition.RankOfPartition(), 1'000'000);
}

TEST(Rank, ends_and_samples_of_375)
{
    constexpr int64_t total = 1'406'207'446'561'484'054;
    IntPartition.PartitionAtRank(375, 1);
    EXPECT_EQ(CurrentPartition(), Partition{375});
    IntPartition.PartitionAtRank(375, 2);
    EXPECT_EQ(CurrentPartition(), (Partition{374, 1}));
    IntPartition.PartitionAtRank(375, total);
    EXPECT_EQ(CurrentPartition(), Partition(375, 1));
    IntPartition.PartitionAtRank(375, total - 1);
    Partition twoThenOnes(374, 1);
    twoThenOnes[0] = 2;
    EXPECT_EQ(CurrentPartition(), twoThenOnes);

    // Neighbouring ranks give neighbouring partitions: valid, in strictly
    // decreasing order, and each one's rank round-trips.
    std::mt19937_64 random(2026);
    std::uniform_int_distribution<int64_t> anyRank(1, total - 1);
    for (int sample = 0; sample < 200; ++sample) {
        const int64_t rank = anyRank(random);
        IntPartition.PartitionAtRank(375, rank);
        const Partition here = CurrentPartition();
        ASSERT_EQ(std::accumulate(here.begin(), here.end(), 0), 375);
        ASSERT_TRUE(std::is_sorted(here.begin(), here.end(), std::greater<>()));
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
    int64_t before = 0;
    for (int32_t largest = 375; largest >= 1; --largest) {
        IntPartition.PartitionAtRank(375, before + 1);
        ASSERT_EQ(IntPartition.Parts[0], largest);
        before += static_cast<int64_t>(ways[375 - largest][largest]);
    }
}

TEST(Rank, ranks_outside_the_listing_are_range_errors)
{
    for (const int64_t rank : {int64_t{0}, int64_t{-3}, int64_t{78}, std::numeric_limits<int64_t>::min(),
                               std::numeric_limits<int64_t>::max()})
        EXPECT_THROW(IntPartition.PartitionAtRank(12, rank), ERangeError) << "rank " << rank;
    EXPECT_THROW(IntPartition.PartitionAtRank(0, 1), ERangeError);
}

TEST(Rank, only_partitions_have_a_rank)
{
    for (const Partition& notOne : {Partition{}, Partition{1, 2}, Partition{3, 0}, Partition{2, -1}})
        EXPECT_THROW((void)RankInAllPartitions(notOne), ERangeError);
    EXPECT_THROW((void)RankInAllPartitions(Partition{406}), EIntOverflow);
}

} // namespace
