// SPDX-License-Identifier: MIT
#include "BruteForce.h"
#include "UIntegerpartition.h"

#include <gtest/gtest.h>

#include <limits>
#include <numeric>

namespace {

using BruteForce::Partition;

// Runs listings of the shared IntPartition engine and compares what they emit with brute-force
// lists, written-out expectations or general ordering properties. Collect drives a listing through
// a callback that copies the engine's current parts on each call and returns false to stop it.
// Generated and ByMaxPart adapt the engine's two listing methods to that shape. Many tests then
// read the fields the last run left in the engine, so those checks must come before the next
// listing call overwrites them.
Partition CurrentPartition()
{
    const auto parts = IntPartition.Parts.First(IntPartition.PartCount);
    return {parts.begin(), parts.end()};
}

// Runs a listing and collects what it emits, stopping after `stopAfter` calls.
template <typename Listing>
std::vector<Partition> Collect(Listing listing, int64_t stopAfter = std::numeric_limits<int64_t>::max())
{
    // The copy is stored before the limit is tested, so the partition that triggers the stop is
    // included: stopAfter = 1 returns one partition. Returning true asks the engine to go on.
    std::vector<Partition> seen;
    listing([&] {
        seen.push_back(CurrentPartition());
        return static_cast<int64_t>(seen.size()) < stopAfter;
    });
    return seen;
}

// K = 0 asks for every partition of N; a positive K asks for exactly K parts.
std::vector<Partition> Generated(int32_t n, int32_t k, int64_t stopAfter = std::numeric_limits<int64_t>::max())
{
    return Collect([&](TPartitionEvent callback) { IntPartition.Generate(n, k, std::move(callback)); }, stopAfter);
}

std::vector<Partition> ByMaxPart(int32_t n, int32_t maxPart,
                                 int64_t stopAfter = std::numeric_limits<int64_t>::max())
{
    return Collect([&](TPartitionEvent callback) { IntPartition.GenerateByMaxPart(n, maxPart, std::move(callback)); },
                   stopAfter);
}

TEST(Generate, lists_the_partitions_of_6_in_reverse_lexicographic_order)
{
    const std::vector<Partition> expected = {{6},       {5, 1},       {4, 2},          {4, 1, 1},
                                             {3, 3},    {3, 2, 1},    {3, 1, 1, 1},    {2, 2, 2},
                                             {2, 2, 1, 1}, {2, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}};
    EXPECT_EQ(Generated(6, 0), expected);
    // Count and PartCount belong to the run just made. It ended at six ones, hence 6 parts, and
    // the next Generated call replaces both.
    EXPECT_EQ(IntPartition.Count, 11);
    EXPECT_EQ(IntPartition.PartCount, 6);
    EXPECT_EQ(Generated(6, 2), (std::vector<Partition>{{5, 1}, {4, 2}, {3, 3}}));
    EXPECT_EQ(Generated(1, 0), (std::vector<Partition>{{1}}));
}

TEST(Generate, full_and_filtered_listings_match_brute_force)
{
    for (int32_t n = 1; n <= 22; ++n) {
        const auto all = BruteForce::AllPartitions(n);
        ASSERT_EQ(Generated(n, 0), all) << "N = " << n;
        ASSERT_EQ(IntPartition.Count, static_cast<int64_t>(all.size()));
        // Going to n + 1 includes one K that no partition can meet, so the empty listing is
        // compared too.
        for (int32_t k = 1; k <= n + 1; ++k) {
            const auto expected = BruteForce::Where(all, [k](const Partition& p) { return p.size() == size_t(k); });
            ASSERT_EQ(Generated(n, k), expected) << "N = " << n << ", K = " << k;
            EXPECT_EQ(IntPartition.Count, static_cast<int64_t>(expected.size()));
            EXPECT_EQ(IntPartition.Count, IntPartition.CountWithParts(n, k));
            if (!expected.empty()) {
                EXPECT_EQ(IntPartition.PartCount, k) << "N = " << n << ", K = " << k;
            }
        }
    }
}

TEST(Generate, stopping_on_the_jth_call_keeps_the_jth_partition)
{
    const auto all = BruteForce::AllPartitions(12);
    const auto fiveParts = BruteForce::Where(all, [](const Partition& p) { return p.size() == 5; });
    // 12 has 13 partitions into 5 parts, so j = 13 stops on the very last of those but in the
    // middle of the full listing.
    for (const int64_t j : {1, 2, 7, 13}) {
        EXPECT_EQ(Generated(12, 0, j).size(), size_t(j));
        // Read from the engine after the run has returned, which shows that a stop does not
        // advance to the next partition. The index is j - 1 because j counts from 1.
        EXPECT_EQ(CurrentPartition(), all[j - 1]) << "j = " << j;
        EXPECT_EQ(IntPartition.Count, j);
        EXPECT_EQ(Generated(12, 5, j).size(), size_t(j));
        EXPECT_EQ(CurrentPartition(), fiveParts[j - 1]) << "j = " << j;
        EXPECT_EQ(IntPartition.Count, j);
    }
}

// Properties that hold for any listing of N: parts sum to N and never
// increase, and each partition comes strictly before the next.
void ExpectOrderedPartitionsOf(int32_t n, const std::vector<Partition>& listing)
{
    for (size_t i = 0; i < listing.size(); ++i) {
        const Partition& p = listing[i];
        // For a positive n an empty partition fails here, its sum being 0, so back() below is not
        // reached on an empty vector.
        ASSERT_EQ(std::accumulate(p.begin(), p.end(), int64_t{0}), n) << "at " << i;
        ASSERT_TRUE(std::is_sorted(p.begin(), p.end(), std::greater<>())) << "at " << i;
        // The parts are already known not to increase, so the last is the smallest and this one
        // check covers them all.
        ASSERT_GE(p.back(), 1);
        if (i > 0) {
            // Vectors compare lexicographically, and the strict comparison also rules out
            // duplicates.
            ASSERT_GT(listing[i - 1], p) << "at " << i;
        }
    }
}

TEST(Generate, parts_near_n_reach_the_end_of_the_order_directly)
{
    // 375 into 370 parts: 370 ones plus a partition of 5 spread over them.
    const auto listing = Generated(375, 370);
    // The 5 left over after one per part has 7 partitions, and all of them fit on 370 parts.
    ASSERT_EQ(listing.size(), 7U);
    ExpectOrderedPartitionsOf(375, listing);
    Partition first(370, 1);
    first[0] = 6;
    Partition last(370, 1);
    std::fill_n(last.begin(), 5, 2);
    EXPECT_EQ(listing.front(), first);
    EXPECT_EQ(listing.back(), last);
    for (const int32_t k : {3, 187, 374, 375}) {
        const auto some = Generated(375, k, 1000);
        ExpectOrderedPartitionsOf(375, some);
        // The cap matters only for large counts: K = 374 and K = 375 allow one partition each,
        // while K = 3 allows 11,719 and stops at 1000.
        EXPECT_EQ(some.size(), size_t(std::min<int64_t>(1000, IntPartition.CountWithParts(375, k))));
        for (const Partition& p : some)
            ASSERT_EQ(p.size(), size_t(k));
    }
}

TEST(Generate, k_above_n_leaves_fields_describing_this_call)
{
    (void)Generated(30, 0);
    bool called = false;
    IntPartition.Generate(5, 7, [&called] { return called = true; });
    EXPECT_FALSE(called);
    EXPECT_EQ(IntPartition.N, 5);
    EXPECT_FALSE(IntPartition.AllSizes);
    EXPECT_EQ(IntPartition.Count, 0);
    // PartCount takes K even though nothing was listed. It exceeds the 5 entries of Parts, so
    // CurrentPartition must not be used in this state.
    EXPECT_EQ(IntPartition.PartCount, 7);
    ASSERT_EQ(IntPartition.Work.Length(), 5);
    EXPECT_EQ(IntPartition.M, 0);
    EXPECT_EQ(IntPartition.H, 0);
    const auto work = IntPartition.Work.First(5);
    // Work is set to the start of the order, N followed by ones, and no longer has the length of
    // the run for 30.
    EXPECT_EQ(Partition(work.begin(), work.end()), (Partition{5, 1, 1, 1, 1}));
    EXPECT_EQ(IntPartition.Parts.Length(), 5);
}

// Work and M, H describe where the walk ended: the partition, then ones.
TEST(Generate, work_holds_the_partition_the_walk_ended_at)
{
    struct Row {
        int32_t n;
        int32_t k;
        int64_t stopAfter;
    };
    for (const Row row : {Row{12, 0, 1}, Row{12, 0, 9}, Row{12, 0, 77}, Row{12, 5, 4}, Row{12, 5, 13}, Row{1, 0, 1}}) {
        const auto listing = Generated(row.n, row.k, row.stopAfter);
        ASSERT_FALSE(listing.empty());
        Partition expected = listing.back();
        // M is the zero-based index of the last part, so a one-part partition leaves M = 0.
        EXPECT_EQ(IntPartition.M + 1, int32_t(expected.size())) << row.n << ", " << row.k << ", " << row.stopAfter;
        // A partition of n has at most n parts, so this only pads: {12} becomes 12 followed by
        // eleven ones.
        expected.resize(size_t(row.n), 1);
        const auto work = IntPartition.Work.First(row.n);
        EXPECT_EQ(Partition(work.begin(), work.end()), expected) << row.n << ", " << row.k << ", " << row.stopAfter;
    }
}

// 93,000 into 46,500 parts: one each, and the partitions of the other 46,500
// on top, {46500}, {46499,1}, {46498,2}, {46498,1,1}, ...
TEST(Generate, half_as_many_parts_as_93000_lists)
{
    const auto listing = Generated(93'000, 46'500, 4);
    ASSERT_EQ(listing.size(), 4U);
    const Partition onTop[] = {{46'500}, {46'499, 1}, {46'498, 2}, {46'498, 1, 1}};
    for (size_t i = 0; i < listing.size(); ++i) {
        // Starting from ones and adding onTop gives the real parts: {46498, 2} becomes 46499, 3
        // and then ones.
        Partition expected(46'500, 1);
        for (size_t j = 0; j < onTop[i].size(); ++j)
            expected[j] += onTop[i][j];
        EXPECT_EQ(listing[i], expected) << "at " << i;
    }
    EXPECT_EQ(IntPartition.Count, 4);
}

TEST(Generate, rejects_n_below_1_and_negative_k)
{
    const TPartitionEvent never = [] { return true; };
    EXPECT_THROW(IntPartition.Generate(0, 0, never), ERangeError);
    EXPECT_THROW(IntPartition.Generate(12, -1, never), ERangeError);
}

TEST(GenerateByMaxPart, lists_partitions_of_7_with_largest_part_3)
{
    EXPECT_EQ(ByMaxPart(7, 3), (std::vector<Partition>{{3, 3, 1}, {3, 2, 2}, {3, 2, 1, 1}, {3, 1, 1, 1, 1}}));
    EXPECT_EQ(ByMaxPart(7, 7), (std::vector<Partition>{{7}}));
    EXPECT_EQ(ByMaxPart(7, 1), (std::vector<Partition>{Partition(7, 1)}));
    // A largest part that cannot occur gives an empty listing, not an error, unlike a negative K
    // in Generate.
    EXPECT_TRUE(ByMaxPart(7, 8).empty());
    EXPECT_TRUE(ByMaxPart(7, 0).empty());
    EXPECT_TRUE(ByMaxPart(7, -2).empty());
}

TEST(GenerateByMaxPart, blocks_match_the_full_listing)
{
    for (int32_t n = 1; n <= 22; ++n) {
        const auto all = BruteForce::AllPartitions(n);
        for (int32_t maxPart = -1; maxPart <= n + 1; ++maxPart) {
            const auto expected = BruteForce::Where(all, [maxPart](const Partition& p) { return p[0] == maxPart; });
            ASSERT_EQ(ByMaxPart(n, maxPart), expected) << "N = " << n << ", MaxPart = " << maxPart;
            // Transposing a partition swaps its largest part with its number of parts, so
            // CountWithParts also gives the size of a largest-part block.
            ASSERT_EQ(int64_t(expected.size()), maxPart < 0 ? 0 : IntPartition.CountWithParts(n, maxPart));
            if (expected.empty()) {
                EXPECT_EQ(IntPartition.PartCount, 0) << "N = " << n << ", MaxPart = " << maxPart;
            }
        }
    }
}

TEST(GenerateByMaxPart, leaves_count_and_the_stored_callback_alone)
{
    IntPartition.Generate(6, 0, [] { return true; });
    bool storedRan = false;
    IntPartition.OnPartition = [&storedRan] { return storedRan = true; };
    // 42 differs from the 6 partitions listed next, so a run that reset or advanced Count would
    // show.
    IntPartition.Count = 42;
    EXPECT_EQ(ByMaxPart(9, 4).size(), 6U);
    EXPECT_EQ(IntPartition.Count, 42);
    ASSERT_TRUE(IntPartition.OnPartition);
    IntPartition.OnPartition();
    EXPECT_TRUE(storedRan);
}

// Each stop inside each block of 16 leaves exactly that partition.
TEST(GenerateByMaxPart, stopping_anywhere_in_any_block_keeps_that_partition)
{
    const auto all = BruteForce::AllPartitions(16);
    for (int32_t maxPart = 1; maxPart <= 16; ++maxPart) {
        const auto block = BruteForce::Where(all, [maxPart](const Partition& p) { return p[0] == maxPart; });
        for (size_t j = 1; j <= block.size(); ++j) {
            ASSERT_EQ(ByMaxPart(16, maxPart, int64_t(j)).size(), j);
            ASSERT_EQ(CurrentPartition(), block[j - 1]) << "MaxPart = " << maxPart << ", j = " << j;
        }
    }
}

TEST(GenerateByMaxPart, a_million_ones_list_without_deep_recursion)
{
    // The single result has a million parts, so recursion of one level per part would go a million
    // calls deep.
    const auto ones = ByMaxPart(1'000'000, 1);
    ASSERT_EQ(ones.size(), 1U);
    EXPECT_EQ(ones[0], Partition(1'000'000, 1));

    // Largest part 2: half a million twos, then one 2 at a time turns into 1 + 1.
    const auto twos = ByMaxPart(1'000'000, 2, 3);
    ASSERT_EQ(twos.size(), 3U);
    for (size_t i = 0; i < twos.size(); ++i) {
        // Each step trades one 2 for two ones: i = 1 gives 499,999 twos and 2 ones, still a
        // million in total.
        Partition expected(500'000 - i, 2);
        expected.resize(expected.size() + 2 * i, 1);
        EXPECT_EQ(twos[i], expected) << "at " << i;
    }
}

TEST(GenerateByMaxPart, stopping_on_the_jth_call_keeps_the_jth_partition)
{
    const auto block = BruteForce::Where(BruteForce::AllPartitions(12), [](const Partition& p) { return p[0] == 5; });
    // The block has 13 partitions, those of the remaining 7 into parts of at most 5, so the last j
    // stops at its end.
    for (const int64_t j : {1, 2, 6, 13}) {
        EXPECT_EQ(ByMaxPart(12, 5, j).size(), size_t(j));
        EXPECT_EQ(CurrentPartition(), block[j - 1]) << "j = " << j;
    }
}

TEST(GenerateByMaxPart, large_n_lists_in_order)
{
    // 1, 374 and 375 give a single partition and 2 gives 187, so these run to their end, while 100
    // and 187 reach the cap of 1000.
    for (const int32_t maxPart : {1, 2, 100, 187, 374, 375}) {
        const auto some = ByMaxPart(375, maxPart, 1000);
        ExpectOrderedPartitionsOf(375, some);
        EXPECT_EQ(some.size(), size_t(std::min<int64_t>(1000, IntPartition.CountWithParts(375, maxPart))));
        for (const Partition& p : some)
            ASSERT_EQ(p[0], maxPart);
    }
}

} // namespace
