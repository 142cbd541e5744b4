// SPDX-License-Identifier: MIT
#include "BruteForce.h"
#include "PartitionFacts.h"
#include "PartitionLine.h"
#include "UIntegerpartition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <optional>
#include <set>

namespace {

using BruteForce::Partition;

// Checks conjugation, the facts reported for a partition, and the reading of a partition from its
// printed line. Small N are covered completely against brute-force lists, while bad input and line
// formats are given as cases by hand. The expected rank is a position in the brute-force list, so
// that list and the engine must keep the same order.
TEST(Facts, conjugation_swaps_number_of_parts_and_largest_part)
{
    for (int32_t n = 1; n <= 18; ++n) {
        const auto all = BruteForce::AllPartitions(n);
        for (const Partition& p : all) {
            const Partition conjugate = ConjugateOf(p);
            ASSERT_EQ(ConjugateOf(conjugate), p);
            // The first column of the diagram has one cell per part: {4,1,1} becomes {3,1,1,1},
            // which starts with 3.
            ASSERT_EQ(conjugate.front(), int32_t(p.size()));
            ASSERT_EQ(std::accumulate(conjugate.begin(), conjugate.end(), 0), n);
        }
        for (int32_t k = 1; k <= n; ++k) {
            // Sets are compared because conjugation changes the order. For N = 4, K = 2, {3,1} and
            // {2,2} become {2,1,1} and {2,2}, the partitions with largest part 2.
            std::set<Partition> conjugates;
            for (const Partition& p : BruteForce::Where(all, [k](const Partition& q) { return q.size() == size_t(k); }))
                conjugates.insert(ConjugateOf(p));
            const auto largestK = BruteForce::Where(all, [k](const Partition& q) { return q[0] == k; });
            ASSERT_EQ(conjugates, std::set<Partition>(largestK.begin(), largestK.end()))
                << "N = " << n << ", K = " << k;
        }
    }
}

TEST(Facts, only_partitions_have_a_conjugate_or_facts)
{
    // One case each for increasing parts, a zero after a valid part, a negative part, and a lone
    // zero or negative.
    for (const Partition& notOne : {Partition{1, 2}, Partition{3, 0}, Partition{2, -1}, Partition{0}, Partition{-5}}) {
        EXPECT_THROW((void)ConjugateOf(notOne), ERangeError);
        EXPECT_THROW((void)FactsOf(notOne), ERangeError);
    }
    EXPECT_THROW((void)FactsOf({}), ERangeError);
    EXPECT_TRUE(ConjugateOf({}).empty()) << "the partition of 0 is its own conjugate";
    // Round brackets make five parts of 1, not the partition {5,1}.
    EXPECT_EQ(ConjugateOf(Partition{5}), Partition(5, 1));
}

TEST(Facts, of_every_small_partition_match_brute_force)
{
    for (int32_t n = 1; n <= 16; ++n) {
        const auto all = BruteForce::AllPartitions(n);
        for (size_t i = 0; i < all.size(); ++i) {
            const TPartitionFacts facts = FactsOf(all[i]);
            // Ranks start at 1. For 6 the list begins {6}, {5,1}, {4,2}, {4,1,1}, which gives the
            // rank 4 expected below.
            ASSERT_EQ(facts.Rank, int64_t(i) + 1);
            ASSERT_EQ(facts.Total, int64_t(all.size()));
            ASSERT_EQ(facts.N, n);
            ASSERT_EQ(facts.Distinct, std::set<int32_t>(all[i].begin(), all[i].end()).size() == all[i].size());
            ASSERT_EQ(facts.AllOdd, std::all_of(all[i].begin(), all[i].end(), [](int32_t x) { return x % 2 != 0; }));
        }
    }
    const TPartitionFacts facts = FactsOf({4, 1, 1});
    EXPECT_EQ(facts.Conjugate, (Partition{3, 1, 1, 1}));
    EXPECT_EQ(facts.Rank, 4);
    EXPECT_EQ(facts.Total, 11);
    EXPECT_FALSE(facts.Distinct);
    EXPECT_FALSE(facts.AllOdd);
}

TEST(Facts, partition_lines_read_back_exactly)
{
    struct Row {
        const char* line;
        std::optional<Partition> parts;
    };
    const Row rows[] = {
        {"{4,1,1}", Partition{4, 1, 1}},
        {"{12}", Partition{12}},
        {"{375}", Partition{375}},
        {"{376}", std::nullopt},          // beyond the limit asked for
        {"{200,176}", std::nullopt},      // sum beyond the limit
        {"{1,2}", std::nullopt},          // increasing
        {"{0}", std::nullopt},            // not positive
        {"{04,1}", std::nullopt},         // leading zero
        {"{4, 1}", std::nullopt},         // space
        {" {4,1}", std::nullopt},         // text around it
        {"{4,1}x", std::nullopt},
        {"{+4}", std::nullopt},
        {"{-4}", std::nullopt},
        {"{4,,1}", std::nullopt},
        {"{4,}", std::nullopt},
        {"{,4}", std::nullopt},
        {"{}", std::nullopt},
        {"{", std::nullopt},
        {"", std::nullopt},
        {"{99999999999}", std::nullopt},
        {"There are 13 partitions of 12 with 5 elements", std::nullopt},
        {"-------------------------------------", std::nullopt},
    };
    // The limit of 375 applies to the sum as well as to a single part: in {200,176} both parts are
    // below it but add up to 376. A line that is not exactly a partition gives no value instead of
    // an exception.
    for (const Row& row : rows)
        EXPECT_EQ(ParsePartitionLine(row.line, 375), row.parts) << row.line;
}

} // namespace
