// SPDX-License-Identifier: MIT
// Listings under mixed constraints (bounds on the number of parts, the
// largest and the smallest part, each part at most M times, per-size limits
// in a set, with distinct, odd and a set), against the full listing filtered
// by the constraints as this test reads them: counts, the listing, the rank
// of every member and the member at every rank, the listing from a rank; and
// counts at 150 and 375 against a count by multiplicities written here.
#include "BruteForce.h"
#include "BigCounts.h"
#include "Constraints.h"
#include "RuleCountsByParts.h"
#include "UIntegerpartition.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using BruteForce::Int128;
using BruteForce::Partition;

constexpr int32_t Any = std::numeric_limits<int32_t>::max();

Partition CurrentPartition()
{
    const auto parts = IntPartition.Parts.First(IntPartition.PartCount);
    return {parts.begin(), parts.end()};
}

// One combination: the listing as the engine takes it, and the same
// constraints as plain numbers and functions for the filter.
struct TCombination {
    const char* Name;
    TPartRule Rule;
    TBounds Parts;
    TBounds Largest;
    TBounds Smallest;
    // The most times a part s may appear: 0 when not allowed, Any for any.
    std::function<int32_t(int32_t)> MostOf;
    TListingMode Mode = TListingMode::All;
    int32_t K = 0;
};

const auto anySize = [](int32_t) { return Any; };
const auto oddOnly = [](int32_t s) { return s % 2 == 1 ? Any : 0; };
const auto once = [](int32_t) { return 1; };
const auto times = [](int32_t m) { return [m](int32_t) { return m; }; };

TPartRule Limited(std::vector<TPartRule::TSizeLimit> items, bool distinct = false)
{
    return TPartRule::FromSetWithLimits(std::move(items), distinct);
}

const TBounds AnyBounds;

const TCombination Combinations[] = {
    {"parts 2 to 4", TPartRule(), {2, 4}, AnyBounds, AnyBounds, anySize},
    {"largest 3 to 5", TPartRule(), AnyBounds, {3, 5}, AnyBounds, anySize},
    {"smallest 2 to 3", TPartRule(), AnyBounds, AnyBounds, {2, 3}, anySize},
    {"smallest at most 1", TPartRule(), AnyBounds, AnyBounds, {0, 1}, anySize},
    {"largest at least 10", TPartRule(), AnyBounds, {10, Any}, AnyBounds, anySize},
    {"each at most 2 times", TPartRule().WithTimes(2), AnyBounds, AnyBounds, AnyBounds, times(2)},
    {"each at most once is distinct", TPartRule().WithTimes(1), AnyBounds, AnyBounds, AnyBounds, once},
    {"3 times, 3 to 6 parts", TPartRule().WithTimes(3), {3, 6}, AnyBounds, AnyBounds, times(3)},
    {"from 1:3,2:2,5", Limited({{1, 3}, {2, 2}, {5, 0}}), AnyBounds, AnyBounds, AnyBounds,
     [](int32_t s) { return s == 1 ? 3 : s == 2 ? 2 : s == 5 ? Any : 0; }},
    {"from 1-10:2,15", Limited({{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2}, {9, 2}, {10, 2}, {15, 0}}),
     AnyBounds, AnyBounds, AnyBounds, [](int32_t s) { return s <= 10 ? 2 : s == 15 ? Any : 0; }},
    {"from 2:1,3:2, 2 to 3 parts", Limited({{3, 2}, {2, 1}}), {2, 3}, AnyBounds, AnyBounds,
     [](int32_t s) { return s == 2 ? 1 : s == 3 ? 2 : 0; }},
    {"distinct, 2 to 3 parts, smallest 2 to 9", TPartRule::DistinctParts(), {2, 3}, AnyBounds, {2, 9}, once},
    {"odd, 2 times, largest 5 to 9", TPartRule::Odd().WithTimes(2), AnyBounds, {5, 9}, AnyBounds,
     [](int32_t s) { return s % 2 == 1 ? 2 : 0; }},
    {"distinct odd, 1 to 3 parts, smallest 1 to 3", TPartRule::Odd(true), {1, 3}, AnyBounds, {1, 3},
     [](int32_t s) { return s % 2 == 1 ? 1 : 0; }},
    {"exactly 3 parts as bounds", TPartRule(), TBounds::Exactly(3), AnyBounds, AnyBounds, anySize},
    {"4 parts by the mode, 2 times", TPartRule().WithTimes(2), AnyBounds, AnyBounds, AnyBounds, times(2),
     TListingMode::WithKParts, 4},
    {"largest 6 by the mode, smallest 2 up", TPartRule(), AnyBounds, AnyBounds, {2, Any}, anySize,
     TListingMode::WithMaxPartK, 6},
    {"mode and bounds that disagree", TPartRule(), {1, 2}, AnyBounds, AnyBounds, anySize, TListingMode::WithKParts, 3},
    {"only ones", TPartRule(), AnyBounds, {1, 1}, AnyBounds, anySize},
    {"smallest 5, 1 to 2 parts", TPartRule(), {1, 2}, AnyBounds, TBounds::Exactly(5), anySize},
    {"a range that runs downwards", TPartRule(), {5, 3}, AnyBounds, AnyBounds, anySize},
    {"odd from a set with limits, many bounds", Limited({{1, 4}, {3, 2}, {4, 0}, {7, 1}, {9, 0}}), {2, 7}, {3, 9},
     {1, 4}, [](int32_t s) { return s == 1 ? 4 : s == 3 ? 2 : s == 4 ? Any : s == 7 ? 1 : s == 9 ? Any : 0; }},
};

bool Keeps(const TCombination& c, const Partition& p)
{
    std::map<int32_t, int32_t> timesOf;
    for (const int32_t part : p)
        ++timesOf[part];
    for (const auto& [size, count] : timesOf)
        if (count > c.MostOf(size))
            return false;
    const int64_t parts = int64_t(p.size());
    if (parts < c.Parts.Low || parts > c.Parts.High || p.front() < c.Largest.Low || p.front() > c.Largest.High ||
        p.back() < c.Smallest.Low || p.back() > c.Smallest.High)
        return false;
    if (c.Mode == TListingMode::WithKParts && parts != c.K)
        return false;
    return c.Mode != TListingMode::WithMaxPartK || p.front() == c.K;
}

TListing ListingOf(const TCombination& c, int32_t n)
{
    TListing listing;
    listing.N = n;
    listing.Mode = c.Mode;
    listing.K = c.K;
    listing.Rule = c.Rule.WithParts(c.Parts).WithLargest(c.Largest).WithSmallest(c.Smallest);
    return listing;
}

std::vector<Partition> Listed(const TListing& listing, int64_t firstRank = 1)
{
    std::vector<Partition> seen;
    IntPartition.GenerateListingFrom(listing, firstRank, [&] {
        seen.push_back(CurrentPartition());
        return true;
    });
    return seen;
}

class ConstraintListingOfN : public testing::TestWithParam<int32_t> {};

TEST_P(ConstraintListingOfN, every_combination_matches_the_filtered_full_listing)
{
    const int32_t n = GetParam();
    const auto all = BruteForce::AllPartitions(n);
    for (const TCombination& c : Combinations) {
        SCOPED_TRACE(std::string(c.Name) + ", N = " + std::to_string(n));
        const TListing listing = ListingOf(c, n);
        const auto expected = BruteForce::Where(all, [&](const Partition& p) { return Keeps(c, p); });
        const auto count = int64_t(expected.size());
        // The count alone (no table kept), the table's, and the count once
        // a walk has kept the table.
        ASSERT_EQ(IntPartition.CountListing(listing), count);
        ASSERT_EQ(TConstraintCounts(listing).Total(), count);
        ASSERT_EQ(Listed(listing), expected);
        ASSERT_EQ(IntPartition.Count, count);
        ASSERT_EQ(IntPartition.CountListing(listing), count);
        for (int64_t rank = 1; rank <= count; ++rank) {
            ASSERT_EQ(IntPartition.ListingRankOf(listing, expected[size_t(rank - 1)]), rank);
            IntPartition.PartitionAtListingRank(listing, rank);
            ASSERT_EQ(CurrentPartition(), expected[size_t(rank - 1)]) << "rank " << rank;
        }
        EXPECT_THROW(IntPartition.PartitionAtListingRank(listing, count + 1), ERangeError);
        EXPECT_THROW(IntPartition.PartitionAtListingRank(listing, 0), ERangeError);
        for (const int64_t start : {int64_t{2}, count / 2, count, count + 1}) {
            if (start < 2)
                continue;
            const std::vector<Partition> rest(expected.begin() + std::min<int64_t>(start - 1, count), expected.end());
            ASSERT_EQ(Listed(listing, start), rest) << "from " << start;
        }
        // Every other partition of N has no rank in the listing.
        for (const Partition& p : all) {
            if (!Keeps(c, p)) {
                ASSERT_THROW((void)IntPartition.ListingRankOf(listing, p), ERangeError);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(N, ConstraintListingOfN, testing::Values(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 17, 20, 23, 26, 30));

// The count of the partitions of n that c keeps, over multiplicities: sizes
// taken from 1 upwards, each a number of times from 0 to its limit, with the
// number of parts so far when it is bounded (up to its bound), whether a
// part was taken yet and whether the first one (the smallest) was at most
// the smallest part's bound, and whether a size of at least the largest
// part's bound was taken.
Int128 CountByMultiplicities(const TCombination& c, int32_t n)
{
    const bool track = c.Parts.Low > 1 || c.Parts.High < n;
    const int32_t partsKept = track ? std::min(c.Parts.High, n) : 0;
    // State [parts][sum][smallest: 0 none yet, 1 kept, 2 too large][large enough].
    const auto at = [&](int32_t j, int32_t r, int32_t small, int32_t large) {
        return ((size_t(j) * size_t(n + 1) + size_t(r)) * 3 + size_t(small)) * 2 + size_t(large);
    };
    std::vector<Int128> ways(size_t(partsKept + 1) * size_t(n + 1) * 6, 0);
    ways[at(0, 0, 0, 0)] = 1;
    for (int32_t s = 1; s <= n; ++s) {
        if (s < c.Smallest.Low || s > c.Largest.High)
            continue;
        const int32_t most = std::min(c.MostOf(s), n / s);
        if (most == 0)
            continue;
        std::vector<Int128> next = ways;
        for (int32_t j = 0; j <= partsKept; ++j)
            for (int32_t r = 0; r <= n; ++r)
                for (int32_t small = 0; small < 3; ++small)
                    for (int32_t large = 0; large < 2; ++large) {
                        const Int128 from = ways[at(j, r, small, large)];
                        if (from == 0)
                            continue;
                        for (int32_t k = 1; k <= most && r + k * s <= n && (!track || j + k <= partsKept); ++k) {
                            const int32_t nowSmall = small != 0 ? small : (s <= c.Smallest.High ? 1 : 2);
                            const int32_t nowLarge = (large != 0 || s >= c.Largest.Low) ? 1 : 0;
                            next[at(track ? j + k : 0, r + k * s, nowSmall, nowLarge)] += from;
                        }
                    }
        ways = std::move(next);
    }
    if (!track)
        return ways[at(0, n, 1, 1)];
    Int128 total = 0;
    for (int32_t j = std::max(c.Parts.Low, 1); j <= partsKept; ++j)
        total += ways[at(j, n, 1, 1)];
    return total;
}

// Counts at 150 and 375 against the count by multiplicities: the
// combinations of the table, and the two the command line's speed is
// measured on.
TEST(ConstraintCounts, counts_at_150_and_375_match_a_count_by_multiplicities)
{
    const TCombination wide[] = {
        {"10 to 40 parts, 3 times, smallest 2 to 9", TPartRule().WithTimes(3), {10, 40}, AnyBounds, {2, 9}, times(3)},
        {"distinct, 20 parts", TPartRule::DistinctParts(), TBounds::Exactly(20), AnyBounds, AnyBounds, once},
        {"2 times, largest 40 to 90", TPartRule().WithTimes(2), AnyBounds, {40, 90}, AnyBounds, times(2)},
        {"from 1-10:2,15, smallest at most 3", Limited({{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2},
                                                        {9, 2}, {10, 2}, {15, 0}}),
         AnyBounds, AnyBounds, {1, 3}, [](int32_t s) { return s <= 10 ? 2 : s == 15 ? Any : 0; }},
    };
    for (const int32_t n : {150, 375}) {
        for (const TCombination& c : wide) {
            const auto expected = int64_t(CountByMultiplicities(c, n));
            EXPECT_EQ(IntPartition.CountListing(ListingOf(c, n)), expected) << c.Name << ", N = " << n;
            EXPECT_EQ(TConstraintCounts(ListingOf(c, n)).Total(), expected) << c.Name << ", N = " << n;
        }
    }
    for (const TCombination& c : Combinations) {
        if (c.Mode != TListingMode::All)
            continue;
        EXPECT_EQ(IntPartition.CountListing(ListingOf(c, 150)), int64_t(CountByMultiplicities(c, 150)))
            << c.Name;
    }
}

// Exactly K parts and largest part K, as bounds, answer as today's modes.
TEST(ConstraintCounts, bounds_of_one_value_answer_as_the_modes)
{
    for (const TPartRule& rule : {TPartRule(), TPartRule::DistinctParts(), TPartRule::Odd(), TPartRule::FromSet({1, 2, 5, 10})}) {
        for (const int32_t k : {1, 3, 20, 99}) {
            TListing byMode{375, TListingMode::WithKParts, k, rule};
            TListing byBounds{375, TListingMode::All, 0, rule.WithParts(TBounds::Exactly(k))};
            EXPECT_EQ(IntPartition.CountListing(byBounds), IntPartition.CountListing(byMode)) << rule.Describe() << k;
            byMode.Mode = TListingMode::WithMaxPartK;
            byBounds.Rule = rule.WithLargest(TBounds::Exactly(k));
            EXPECT_EQ(IntPartition.CountListing(byBounds), IntPartition.CountListing(byMode)) << rule.Describe() << k;
        }
    }
}

} // namespace

namespace {

// The words of a header, for each kind of constraint and some mixes.
TEST(ConstraintWords, each_constraint_is_worded_after_the_sizes)
{
    const std::pair<TPartRule, const char*> rows[] = {
        {TPartRule().WithTimes(2), "with each part at most 2 times"},
        {TPartRule().WithTimes(1), "with each part at most once"},
        {TPartRule::Odd().WithTimes(3), "into odd parts, each at most 3 times"},
        {TPartRule::DistinctParts().WithTimes(3), "into distinct parts"},
        {Limited({{1, 3}, {2, 2}, {5, 0}}), "into parts from {1:3,2:2,5}"},
        {Limited({{1, 2}, {2, 2}, {3, 2}, {4, 0}, {5, 0}, {15, 0}}), "into parts from {1-3:2,4,5,15}"},
        {Limited({{1, 2}, {2, 0}, {3, 2}}, true), "into distinct parts from {1:2,2,3:2}"},
        {TPartRule().WithParts({2, 4}), "with 2 to 4 parts"},
        {TPartRule().WithParts(TBounds::Exactly(1)), "with 1 part"},
        {TPartRule().WithLargest({10, Any}), "with largest part at least 10"},
        {TPartRule().WithSmallest({0, 3}), "with smallest part at most 3"},
        {TPartRule::DistinctParts().WithParts({10, 40}).WithSmallest({2, 9}),
         "into distinct parts, with 10 to 40 parts, smallest part 2 to 9"},
        {TPartRule().WithTimes(3).WithParts(TBounds::Exactly(4)).WithLargest(TBounds::Exactly(7)),
         "with each part at most 3 times, with 4 parts, largest part 7"},
    };
    for (const auto& [rule, words] : rows)
        EXPECT_EQ(rule.Describe(), words);
}

// The exact counts past 64 bits agree with the 64-bit ones where both
// count, and with values worked out by hand or by other means past them.
TEST(ConstraintCounts, big_counts_agree_with_the_64_bit_counts_and_known_values)
{
    for (const int32_t n : {150, 375}) {
        for (const TCombination& c : Combinations) {
            const TListing listing = ListingOf(c, n);
            EXPECT_EQ(BigListingCount(listing), std::to_string(IntPartition.CountListing(listing))) << c.Name << ", N = " << n;
        }
    }
    TListing listing{10000, TListingMode::All, 0, TPartRule().WithParts({2, 3})};
    // 5,000 ways in 2 parts, round(10,000^2 / 12) in 3.
    EXPECT_EQ(BigListingCount(listing), "8338333");
    listing.Rule = TPartRule().WithTimes(1);
    EXPECT_EQ(BigListingCount(listing), BigListingCount(TListing{10000, TListingMode::All, 0, TPartRule::DistinctParts()}));
    listing.Rule = TPartRule().WithParts({1, 10000});
    EXPECT_EQ(BigListingCount(listing), BigPartitionCount(10000));
    // Parts of at most 3 with no part 1: n = 2a + 3b, b of the parity of n
    // and at most n / 3: 1,667 ways for 10,000.
    listing.Rule = TPartRule().WithLargest({1, 3}).WithSmallest({2, Any});
    EXPECT_EQ(BigListingCount(listing), "1667");
    // Odd parts, each at most twice, the largest at least 9,991: a largest
    // part L leaves 1, 3, 5, 7 or 9 to odd parts each at most twice:
    // {1}; {3}; {5}, {3,1,1}; {7}, {5,1,1}, {3,3,1}; {9}, {7,1,1}, {5,3,1}.
    listing.Rule = TPartRule::Odd().WithTimes(2).WithLargest({9991, Any});
    EXPECT_EQ(BigListingCount(listing), std::to_string(1 + 1 + 2 + 3 + 3));
}

} // namespace

namespace {

// A row of counts in one run (the chart's) under limits on repeats, by
// number of parts and for every n, against the filtered enumeration.
TEST(ConstraintCounts, rows_in_one_run_under_limits_on_repeats_match_the_enumeration)
{
    for (const TCombination& c : Combinations) {
        if (c.Mode != TListingMode::All || !c.Parts.IsAny() || !c.Largest.IsAny() || !c.Smallest.IsAny() ||
            !c.Rule.LimitsRepeats())
            continue;
        for (const int32_t n : {1, 7, 16, 24}) {
            SCOPED_TRACE(std::string(c.Name) + ", N = " + std::to_string(n));
            std::vector<int64_t> byParts(size_t(n) + 1, 0);
            for (const Partition& p : BruteForce::AllPartitions(n))
                if (Keeps(c, p))
                    ++byParts[p.size()];
            const TCheckedArray<int64_t> row = RuleCountsByParts(n, c.Rule);
            const auto inOneRun = row.First(row.Length());
            EXPECT_EQ(std::vector<int64_t>(inOneRun.begin(), inOneRun.end()), byParts);
            const TCheckedArray<int64_t> everyN = RuleCountsUpTo(n, c.Rule);
            for (int32_t m = 1; m <= n; ++m) {
                const auto kept = BruteForce::Where(BruteForce::AllPartitions(m), [&](const Partition& p) { return Keeps(c, p); });
                EXPECT_EQ(everyN[m], int64_t(kept.size())) << "n = " << m;
            }
        }
    }
}

// The counts of every n from A to B under each combination, read from the
// one table of B: against the enumeration of each n, and at 150 and 375
// against the count by multiplicities; A outside 1 .. B is refused.
TEST(ConstraintCounts, counts_of_every_n_from_one_table_match_the_enumeration)
{
    for (const TCombination& c : Combinations) {
        for (const auto& [first, last] : {std::pair{1, 1}, std::pair{1, 9}, std::pair{5, 24}}) {
            SCOPED_TRACE(std::string(c.Name) + ", " + std::to_string(first) + "-" + std::to_string(last));
            const std::vector<int64_t> counts = TConstraintCounts::CountsUpTo(ListingOf(c, last), first);
            ASSERT_EQ(counts.size(), size_t(last - first + 1));
            for (int32_t m = first; m <= last; ++m) {
                const auto kept = BruteForce::Where(BruteForce::AllPartitions(m), [&](const Partition& p) { return Keeps(c, p); });
                EXPECT_EQ(counts[size_t(m - first)], int64_t(kept.size())) << "n = " << m;
            }
        }
        EXPECT_THROW((void)TConstraintCounts::CountsUpTo(ListingOf(c, 9), 0), ERangeError);
        EXPECT_THROW((void)TConstraintCounts::CountsUpTo(ListingOf(c, 9), 10), ERangeError);
    }
    const TCombination wide[] = {
        {"10 to 40 parts, 3 times, smallest 2 to 9", TPartRule().WithTimes(3), {10, 40}, AnyBounds, {2, 9}, times(3)},
        {"from 1-10:2,15, 3 to 30 parts", Limited({{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2},
                                                   {9, 2}, {10, 2}, {15, 0}}),
         {3, 30}, AnyBounds, AnyBounds, [](int32_t s) { return s <= 10 ? 2 : s == 15 ? Any : 0; }},
    };
    for (const TCombination& c : wide) {
        const std::vector<int64_t> counts = TConstraintCounts::CountsUpTo(ListingOf(c, 375), 1);
        for (const int32_t m : {1, 11, 37, 150, 374, 375})
            EXPECT_EQ(counts[size_t(m - 1)], int64_t(CountByMultiplicities(c, m))) << c.Name << ", n = " << m;
    }
}

} // namespace
