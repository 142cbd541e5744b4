// SPDX-License-Identifier: MIT
// Listings under a rule on the parts, against the full listing filtered by
// the rule: counts, the listing itself, the rank of every member and the
// member at every rank, and the listing started at a rank.
#include "BruteForce.h"
#include "RuleCountsByParts.h"
#include "UIntegerpartition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>

namespace {

using BruteForce::Partition;

Partition CurrentPartition()
{
    const auto parts = IntPartition.Parts.First(IntPartition.PartCount);
    return {parts.begin(), parts.end()};
}

struct TRuleRow {
    const char* Name;
    TPartRule Rule;
    // The rule as the test reads it, apart from the engine's TPartRule.
    std::function<bool(int32_t)> Allowed;
    bool Distinct;
};

const TRuleRow Rules[] = {
    {"any", TPartRule(), [](int32_t) { return true; }, false},
    {"distinct", TPartRule::DistinctParts(), [](int32_t) { return true; }, true},
    {"odd", TPartRule::Odd(), [](int32_t s) { return s % 2 == 1; }, false},
    {"distinct odd", TPartRule::Odd(true), [](int32_t s) { return s % 2 == 1; }, true},
    {"coins", TPartRule::FromSet({1, 2, 5, 10, 20}), [](int32_t s) { return s == 1 || s == 2 || s == 5 || s == 10 || s == 20; },
     false},
    {"distinct coins", TPartRule::FromSet({20, 10, 5, 2, 1}, true),
     [](int32_t s) { return s == 1 || s == 2 || s == 5 || s == 10 || s == 20; }, true},
    {"no 1, with gaps", TPartRule::FromSet({7, 3, 5, 3}), [](int32_t s) { return s == 3 || s == 5 || s == 7; }, false},
    {"distinct, no 1", TPartRule::FromSet({2, 3, 4, 6, 9}, true),
     [](int32_t s) { return s == 2 || s == 3 || s == 4 || s == 6 || s == 9; }, true},
    {"twos only", TPartRule::FromSet({2}), [](int32_t s) { return s == 2; }, false},
    {"sizes above n", TPartRule::FromSet({1000, 4, 1}), [](int32_t s) { return s == 4 || s == 1; }, false},
    {"empty set", TPartRule::FromSet({}), [](int32_t) { return false; }, false},
    {"distinct from 1 to 8", TPartRule::FromSet({1, 2, 3, 4, 5, 6, 7, 8}, true), [](int32_t s) { return s <= 8; }, true},
};

bool Keeps(const TRuleRow& rule, const Partition& p)
{
    for (size_t i = 0; i < p.size(); ++i) {
        if (!rule.Allowed(p[i]) || (rule.Distinct && i > 0 && p[i] == p[i - 1]))
            return false;
    }
    return true;
}

TListing Listing(int32_t n, TListingMode mode, int32_t k, const TPartRule& rule)
{
    TListing listing;
    listing.N = n;
    listing.Mode = mode;
    listing.K = k;
    listing.Rule = rule;
    return listing;
}

bool InMode(const Partition& p, TListingMode mode, int32_t k)
{
    switch (mode) {
    case TListingMode::All:
        return true;
    case TListingMode::WithKParts:
        return int32_t(p.size()) == k;
    case TListingMode::WithMaxPartK:
        return p[0] == k;
    }
    return false;
}

std::vector<Partition> Listed(const TListing& listing, int64_t firstRank = 1,
                              int64_t stopAfter = std::numeric_limits<int64_t>::max())
{
    std::vector<Partition> seen;
    IntPartition.GenerateListingFrom(listing, firstRank, [&] {
        seen.push_back(CurrentPartition());
        return int64_t(seen.size()) < stopAfter;
    });
    return seen;
}

std::string Describe(const TListing& listing)
{
    static const char* const modes[] = {"all", "K parts", "largest part K"};
    return listing.Rule.Describe() + " N = " +
           std::to_string(listing.N) + ", " + modes[int(listing.Mode)] + ", K = " + std::to_string(listing.K);
}

// Every rule, mode and K of one N, each against the full listing filtered.
void ExpectEveryListingOf(int32_t n, bool everyStart)
{
    const auto all = BruteForce::AllPartitions(n);
    for (const TRuleRow& rule : Rules) {
        const auto kept = BruteForce::Where(all, [&](const Partition& p) { return Keeps(rule, p); });
        for (const TListingMode mode : {TListingMode::All, TListingMode::WithKParts, TListingMode::WithMaxPartK}) {
            for (int32_t k = 0; k <= (mode == TListingMode::All ? 0 : n + 1); ++k) {
                const TListing listing = Listing(n, mode, k, rule.Rule);
                const auto expected = BruteForce::Where(kept, [&](const Partition& p) {
                    return (mode != TListingMode::All && k == 0) ? false : InMode(p, mode, k);
                });
                const auto count = int64_t(expected.size());
                SCOPED_TRACE(std::string(rule.Name) + ": " + Describe(listing));
                ASSERT_EQ(IntPartition.CountListing(listing), count);
                ASSERT_EQ(Listed(listing), expected);
                ASSERT_EQ(IntPartition.Count, count);
                for (int64_t rank = 1; rank <= count; ++rank) {
                    ASSERT_EQ(IntPartition.ListingRankOf(listing, expected[size_t(rank - 1)]), rank);
                    IntPartition.PartitionAtListingRank(listing, rank);
                    ASSERT_EQ(CurrentPartition(), expected[size_t(rank - 1)]) << "rank " << rank;
                }
                EXPECT_THROW(IntPartition.PartitionAtListingRank(listing, count + 1), ERangeError);
                EXPECT_THROW(IntPartition.PartitionAtListingRank(listing, 0), ERangeError);
                const std::set<int64_t> starts = {2, count / 2, count - 1, count, count + 1};
                for (int64_t start = 2; start <= count + 1; ++start) {
                    if (!everyStart && starts.count(start) == 0)
                        continue;
                    const std::vector<Partition> rest(expected.begin() + std::min<int64_t>(start - 1, count),
                                                      expected.end());
                    ASSERT_EQ(Listed(listing, start), rest) << "from " << start;
                    ASSERT_EQ(IntPartition.Count, int64_t(rest.size()));
                    if (!rest.empty()) {
                        ASSERT_EQ(Listed(listing, start, 1), std::vector<Partition>{rest.front()});
                    }
                }
                // Counted again once the walks and ranks have kept their tables.
                ASSERT_EQ(IntPartition.CountListing(listing), count);
            }
        }
    }
}

class RuleListingOfN : public testing::TestWithParam<int32_t> {};

TEST_P(RuleListingOfN, every_rule_and_mode_matches_the_filtered_full_listing)
{
    ExpectEveryListingOf(GetParam(), GetParam() <= 12);
}

INSTANTIATE_TEST_SUITE_P(N, RuleListingOfN, testing::Values(1, 2, 3, 4, 5, 6, 7, 9, 10, 12, 16, 21, 26, 30));

// A partition of N outside the listing has no rank in it.
TEST(RuleListing, partitions_outside_the_listing_have_no_rank)
{
    constexpr int32_t n = 11;
    const auto all = BruteForce::AllPartitions(n);
    for (const TRuleRow& rule : Rules) {
        for (const TListingMode mode : {TListingMode::All, TListingMode::WithKParts, TListingMode::WithMaxPartK}) {
            for (const int32_t k : {0, 1, 3, 5, 11}) {
                const TListing listing = Listing(n, mode, k, rule.Rule);
                for (const Partition& p : all) {
                    const bool member = Keeps(rule, p) && (mode == TListingMode::All || (k > 0 && InMode(p, mode, k)));
                    if (!member) {
                        EXPECT_THROW((void)IntPartition.ListingRankOf(listing, p), ERangeError)
                            << rule.Name << ": " << Describe(listing);
                    }
                }
            }
        }
        const TListing listing = Listing(n, TListingMode::All, 0, rule.Rule);
        for (const Partition& p : {Partition{}, Partition{6, 4}, Partition{4, 6, 1}, Partition{11, 0}, Partition{12, -1}})
            EXPECT_THROW((void)IntPartition.ListingRankOf(listing, p), ERangeError) << rule.Name;
    }
}

// The product of (1 + x^s), or of 1 / (1 - x^s), over the allowed sizes s,
// taken to x^n in 128 bits: the count of partitions of n into the sizes that `allowed` keeps.
BruteForce::Int128 ProductCount(int32_t n, const std::function<bool(int32_t)>& allowed, bool distinct)
{
    std::vector<BruteForce::Int128> ways(size_t(n) + 1, 0);
    ways[0] = 1;
    for (int32_t s = 1; s <= n; ++s) {
        if (!allowed(s))
            continue;
        if (distinct) {
            for (int32_t x = n; x >= s; --x)
                ways[size_t(x)] += ways[size_t(x - s)];
        } else {
            for (int32_t x = s; x <= n; ++x)
                ways[size_t(x)] += ways[size_t(x - s)];
        }
    }
    return ways[size_t(n)];
}

// Euler: as many partitions into odd parts as into distinct parts.
TEST(RuleCounts, odd_parts_are_as_many_as_distinct_parts_for_every_n_to_375)
{
    for (int32_t n = 0; n <= 375; ++n) {
        const int64_t odd = IntPartition.CountListing(Listing(n, TListingMode::All, 0, TPartRule::Odd()));
        ASSERT_EQ(IntPartition.CountListing(Listing(n, TListingMode::All, 0, TPartRule::DistinctParts())), odd)
            << "N = " << n;
        if (n % 25 == 0) {
            EXPECT_EQ(odd, int64_t(ProductCount(n, [](int32_t s) { return s % 2 == 1; }, false))) << "N = " << n;
        }
    }
}

TEST(RuleCounts, known_counts)
{
    const TPartRule coins = TPartRule::FromSet({1, 2, 5, 10, 20, 50, 100, 200});
    EXPECT_EQ(IntPartition.CountListing(Listing(200, TListingMode::All, 0, coins)), 73'682);
    EXPECT_EQ(IntPartition.CountListing(Listing(100, TListingMode::All, 0, TPartRule::DistinctParts())), 444'793);
    // The largest partition count of the window: 375 into distinct parts.
    EXPECT_EQ(IntPartition.CountListing(Listing(375, TListingMode::All, 0, TPartRule::DistinctParts())),
              int64_t(ProductCount(375, [](int32_t) { return true; }, true)));
    EXPECT_EQ(IntPartition.CountListing(Listing(405, TListingMode::All, 0, TPartRule::FromSet({1, 2, 3}))),
              int64_t(ProductCount(405, [](int32_t s) { return s <= 3; }, false)));
    // The largest N counted in 64 bits, under every rule of the table.
    for (const TRuleRow& rule : Rules) {
        EXPECT_EQ(IntPartition.CountListing(Listing(405, TListingMode::All, 0, rule.Rule)),
                  int64_t(ProductCount(405, rule.Allowed, rule.Distinct)))
            << rule.Name;
    }
}

// Counts by number of parts and by largest part add up to the whole count,
// itself the product's coefficient.
TEST(RuleCounts, counts_by_parts_and_by_largest_part_add_up)
{
    constexpr int32_t n = 150;
    for (const TRuleRow& rule : Rules) {
        const int64_t whole = IntPartition.CountListing(Listing(n, TListingMode::All, 0, rule.Rule));
        int64_t byParts = 0;
        int64_t byLargest = 0;
        for (int32_t k = 1; k <= n; ++k) {
            byParts += IntPartition.CountListing(Listing(n, TListingMode::WithKParts, k, rule.Rule));
            byLargest += IntPartition.CountListing(Listing(n, TListingMode::WithMaxPartK, k, rule.Rule));
        }
        EXPECT_EQ(byParts, whole) << rule.Name;
        EXPECT_EQ(byLargest, whole) << rule.Name;
        EXPECT_EQ(whole, int64_t(ProductCount(n, rule.Allowed, rule.Distinct))) << rule.Name;
        EXPECT_EQ(IntPartition.CountListing(Listing(375, TListingMode::All, 0, rule.Rule)),
                  int64_t(ProductCount(375, rule.Allowed, rule.Distinct)))
            << rule.Name;
    }
}

// A whole row of counts in one run, for every rule of the table: by number
// of parts against the full listing filtered and sorted by its length, and
// for every n up to N against the filtered listings of each n.
TEST(RuleCounts, a_row_in_one_run_matches_the_filtered_full_listing)
{
    for (const int32_t n : {0, 1, 2, 3, 4, 7, 12, 20, 26}) {
        std::vector<std::vector<Partition>> upTo;
        for (int32_t m = 0; m <= n; ++m)
            upTo.push_back(BruteForce::AllPartitions(m));
        for (const TRuleRow& rule : Rules) {
            SCOPED_TRACE(std::string(rule.Name) + ", N = " + std::to_string(n));
            std::vector<int64_t> byParts(size_t(n) + 1, 0);
            for (const Partition& p : upTo.back())
                byParts[p.size()] += Keeps(rule, p) ? 1 : 0;
            std::vector<int64_t> whole;
            for (const auto& all : upTo)
                whole.push_back(int64_t(BruteForce::Where(all, [&](const Partition& p) { return Keeps(rule, p); }).size()));
            const TCheckedArray<int64_t> inOneRun = RuleCountsByParts(n, rule.Rule);
            const auto byPartsInOneRun = inOneRun.First(inOneRun.Length());
            EXPECT_EQ(std::vector<int64_t>(byPartsInOneRun.begin(), byPartsInOneRun.end()), byParts);
            const TCheckedArray<int64_t> everyN = RuleCountsUpTo(n, rule.Rule);
            const auto wholeInOneRun = everyN.First(everyN.Length());
            EXPECT_EQ(std::vector<int64_t>(wholeInOneRun.begin(), wholeInOneRun.end()), whole);
        }
    }
}

// Far out, the row in one run against the count of one listing with K parts
// (its own table for each K), the product's coefficient and the kept counts.
TEST(RuleCounts, a_row_in_one_run_matches_the_counts_of_each_listing_far_out)
{
    for (const TRuleRow& rule : Rules) {
        for (const int32_t n : {150, 375, 405}) {
            SCOPED_TRACE(std::string(rule.Name) + ", N = " + std::to_string(n));
            const TCheckedArray<int64_t> byParts = RuleCountsByParts(n, rule.Rule);
            ASSERT_EQ(byParts.Length(), n + 1);
            BruteForce::Int128 sum = 0;
            for (int32_t k = 0; k <= n; ++k)
                sum += byParts[k];
            EXPECT_EQ(byParts[0], 0);
            EXPECT_TRUE(sum == ProductCount(n, rule.Allowed, rule.Distinct));
            for (const int32_t k : {1, 2, 3, 5, 20, 27, n / 2, n - 1, n})
                EXPECT_EQ(byParts[k], IntPartition.CountListing(Listing(n, TListingMode::WithKParts, k, rule.Rule)))
                    << "k = " << k;
            const TCheckedArray<int64_t> everyN = RuleCountsUpTo(n, rule.Rule);
            for (const int32_t m : {0, 1, 2, 99, n - 1, n})
                EXPECT_TRUE(everyN[m] == ProductCount(m, rule.Allowed, rule.Distinct)) << "n = " << m;
        }
    }
    // Any size, repeats allowed: the kept table's row, whole.
    for (const int32_t n : {1, 100, 375, 405}) {
        const TCheckedArray<int64_t> byParts = RuleCountsByParts(n, TPartRule());
        for (int32_t k = 0; k <= n; ++k)
            ASSERT_EQ(byParts[k], IntPartition.KeptCounts().ByParts()[n][k]) << "N = " << n << ", k = " << k;
    }
}

TEST(RuleCounts, a_row_beyond_405_or_below_0_is_refused)
{
    EXPECT_THROW((void)RuleCountsByParts(406, TPartRule::Odd()), EIntOverflow);
    EXPECT_THROW((void)RuleCountsUpTo(406, TPartRule::DistinctParts()), EIntOverflow);
    EXPECT_THROW((void)RuleCountsByParts(-1, TPartRule::Odd()), ERangeError);
    EXPECT_THROW((void)RuleCountsUpTo(-1, TPartRule()), ERangeError);
}

// Ranks at N = 375 against the order: the partitions at ranks r and r + 1
// come one after the other in the walk started at r.
TEST(RuleRanks, ranks_at_375_agree_with_the_walk)
{
    for (const TRuleRow& rule : Rules) {
        for (const auto& [mode, k] : std::vector<std::pair<TListingMode, int32_t>>{
                 {TListingMode::All, 0}, {TListingMode::WithKParts, 20}, {TListingMode::WithMaxPartK, 99}}) {
            const TListing listing = Listing(375, mode, k, rule.Rule);
            const int64_t count = IntPartition.CountListing(listing);
            for (const int64_t rank : {int64_t{1}, count / 3, count / 2 + 1, count - 1}) {
                if (rank < 1 || rank >= count)
                    continue;
                const auto pair = Listed(listing, rank, 2);
                ASSERT_EQ(pair.size(), 2U) << rule.Name << ": " << Describe(listing);
                ASSERT_GT(pair[0], pair[1]);
                ASSERT_TRUE(Keeps(rule, pair[1]));
                EXPECT_EQ(IntPartition.ListingRankOf(listing, pair[0]), rank);
                EXPECT_EQ(IntPartition.ListingRankOf(listing, pair[1]), rank + 1);
                IntPartition.PartitionAtListingRank(listing, rank + 1);
                EXPECT_EQ(CurrentPartition(), pair[1]);
            }
        }
    }
}

TEST(RuleListing, n_above_405_under_a_rule_is_refused)
{
    const TListing listing = Listing(406, TListingMode::All, 0, TPartRule::Odd());
    EXPECT_THROW(IntPartition.CountListing(listing), EIntOverflow);
    EXPECT_THROW(IntPartition.GenerateListing(listing, [] { return true; }), EIntOverflow);
    EXPECT_THROW(IntPartition.PartitionAtListingRank(listing, 1), EIntOverflow);
    EXPECT_THROW((void)IntPartition.ListingRankOf(listing, Partition(406, 1)), EIntOverflow);
    EXPECT_THROW(IntPartition.GenerateListingFrom(Listing(406, TListingMode::All, 0, TPartRule()), 2, [] { return true; }),
                 EIntOverflow);
}

TEST(RuleListing, a_rank_below_1_to_start_from_is_refused)
{
    EXPECT_THROW(IntPartition.GenerateListingFrom(Listing(5, TListingMode::All, 0, TPartRule()), 0, [] { return true; }),
                 ERangeError);
}

// K is read only by the modes that fix it: a listing of all partitions
// answers the same whatever K holds, and a negative K where it is read is
// refused.
TEST(RuleListing, the_k_of_a_listing_of_all_partitions_is_not_read)
{
    TIntPartition engine;
    const int32_t n = 9;
    for (const TRuleRow& rule : Rules) {
        const std::vector<Partition> expected =
            BruteForce::Where(BruteForce::AllPartitions(n), [&](const Partition& p) { return Keeps(rule, p); });
        for (const int32_t k : {-1, -400, 3, 1000}) {
            const TListing listing = Listing(n, TListingMode::All, k, rule.Rule);
            EXPECT_EQ(engine.CountListing(listing), int64_t(expected.size())) << rule.Name << ", K = " << k;
            std::vector<Partition> listed;
            engine.GenerateListing(listing, [&] {
                const auto parts = engine.Parts.First(engine.PartCount);
                listed.emplace_back(parts.begin(), parts.end());
                return true;
            });
            EXPECT_EQ(listed, expected) << rule.Name << ", K = " << k;
            if (expected.empty())
                continue;
            EXPECT_EQ(engine.ListingRankOf(listing, expected.back()), int64_t(expected.size())) << rule.Name;
            engine.PartitionAtListingRank(listing, 1);
            const auto first = engine.Parts.First(engine.PartCount);
            EXPECT_EQ(Partition(first.begin(), first.end()), expected.front()) << rule.Name;
        }
        for (const TListingMode mode : {TListingMode::WithKParts, TListingMode::WithMaxPartK}) {
            const TListing listing = Listing(n, mode, -1, rule.Rule);
            EXPECT_THROW(engine.CountListing(listing), ERangeError) << rule.Name;
            EXPECT_THROW(engine.GenerateListing(listing, [] { return true; }), ERangeError) << rule.Name;
            EXPECT_THROW(engine.PartitionAtListingRank(listing, 1), ERangeError) << rule.Name;
        }
    }
}

// The text of allowed parts at its edges: the largest size and a range of
// one size are sizes; one past the largest and a range downwards are not.
TEST(RuleListing, allowed_parts_text_takes_the_largest_size_and_a_range_of_one)
{
    struct TRow {
        const char* Text;
        std::vector<int32_t> Sizes; // empty: refused with Problem
        const char* Problem;
    };
    const TRow rows[] = {
        {"1000000", {1000000}, ""},
        {"999999-1000000", {1000000, 999999}, ""},
        {"5-5", {5}, ""},
        {"3, 5-5 ,7", {7, 5, 3}, ""},
        {"1000001", {}, "1000001 is too large a part size (the largest is 1000000)"},
        {"5-4", {}, "the range 5-4 runs downwards"},
    };
    for (const TRow& row : rows) {
        std::string problem;
        const std::optional<std::vector<int32_t>> sizes = ParseAllowedParts(row.Text, problem);
        if (row.Sizes.empty()) {
            EXPECT_FALSE(sizes) << row.Text;
            EXPECT_EQ(problem, row.Problem) << row.Text;
        } else {
            ASSERT_TRUE(sizes) << row.Text << ": " << problem;
            EXPECT_EQ(*sizes, row.Sizes) << row.Text;
        }
    }
}

} // namespace

// The first `limit` members of n under `rule` with exactly k parts, in reverse
// lexicographic order, or, with `fromEnd`, the last `limit` in that order: by
// recursion over the parts, each allowed part tried from the largest down (or
// the smallest up), a branch left when its j parts to come cannot hold the
// rest: less than the j smallest allowed sizes hold (each once when distinct)
// or more than the j largest up to the cap.
std::vector<Partition> EndMembers(const TRuleRow& rule, int32_t n, int32_t k, size_t limit, bool fromEnd)
{
    std::vector<int32_t> sizes; // allowed, increasing
    for (int32_t s = 1; s <= n; ++s)
        if (rule.Allowed(s))
            sizes.push_back(s);
    const auto least = [&](int32_t j) {
        int64_t sum = 0;
        for (int32_t i = 0; i < j; ++i)
            sum += rule.Distinct ? (size_t(i) < sizes.size() ? sizes[size_t(i)] : int64_t{n} + 1) : sizes.front();
        return sum;
    };
    const auto most = [&](int32_t j, int32_t cap) {
        int64_t sum = 0;
        auto at = std::upper_bound(sizes.begin(), sizes.end(), cap);
        for (int32_t i = 0; i < j; ++i) {
            if (at == sizes.begin())
                return int64_t{-1};
            sum += *(rule.Distinct ? --at : std::prev(at));
        }
        return sum;
    };
    std::vector<Partition> found;
    Partition current;
    std::function<void(int32_t, int32_t)> grow = [&](int32_t rest, int32_t cap) {
        const int32_t left = k - int32_t(current.size());
        if (found.size() >= limit || rest < least(left) || rest > most(left, cap))
            return;
        if (left == 0) {
            found.push_back(current);
            return;
        }
        for (int32_t i = 1; i <= std::min(rest, cap); ++i) {
            const int32_t part = fromEnd ? i : std::min(rest, cap) + 1 - i;
            if (!rule.Allowed(part))
                continue;
            current.push_back(part);
            grow(rest - part, rule.Distinct ? part - 1 : part);
            current.pop_back();
        }
    };
    if (!sizes.empty())
        grow(n, n);
    if (fromEnd)
        std::reverse(found.begin(), found.end());
    return found;
}

// The number of partitions of n into exactly k parts that `rule` keeps, by
// adding one allowed size at a time to the ways over (parts, sum), in 128 bits.
BruteForce::Int128 CountWithParts(const TRuleRow& rule, int32_t n, int32_t k)
{
    std::vector<std::vector<BruteForce::Int128>> ways(size_t(k) + 1, std::vector<BruteForce::Int128>(size_t(n) + 1, 0));
    ways[0][0] = 1;
    for (int32_t s = 1; s <= n; ++s) {
        if (!rule.Allowed(s))
            continue;
        for (int32_t step = 1; step <= k; ++step) {
            const int32_t j = rule.Distinct ? k + 1 - step : step;
            for (int32_t x = s; x <= n; ++x)
                ways[size_t(j)][size_t(x)] += ways[size_t(j - 1)][size_t(x - s)];
        }
    }
    return ways[size_t(k)][size_t(n)];
}

// Listings with exactly K parts of any or odd sizes, distinct or not, far
// beyond the full listing: the count (alone, and once the listing has run),
// the first and last members, ranks and the members at them, against the
// recursion and the count above.
TEST(RuleListing, k_parts_of_any_or_odd_sizes_far_out_match_a_recursion)
{
    struct TCase {
        int32_t Rule; // index into Rules
        int32_t N;
        int32_t K;
    };
    const TCase cases[] = {
        {1, 375, 20}, {1, 375, 26}, {1, 375, 27}, {1, 405, 3},  {1, 150, 1},
        {2, 375, 21}, {2, 375, 20}, {2, 375, 373}, {2, 375, 375}, {2, 404, 2}, {2, 150, 40},
        {3, 375, 9},  {3, 375, 19}, {3, 375, 21},  {3, 361, 19}, {3, 200, 10},
    };
    constexpr size_t shown = 300;
    for (const TCase& c : cases) {
        const TRuleRow& rule = Rules[c.Rule];
        const TListing listing = Listing(c.N, TListingMode::WithKParts, c.K, rule.Rule);
        SCOPED_TRACE(std::string(rule.Name) + ": " + Describe(listing));
        const BruteForce::Int128 expectedCount = CountWithParts(rule, c.N, c.K);
        TIntPartition engine;
        ASSERT_TRUE(engine.CountListing(listing) == expectedCount);
        const int64_t count = int64_t(expectedCount);
        // The recursion is left alone where there is nothing to find.
        const std::vector<Partition> first = (count == 0) ? std::vector<Partition>{} : EndMembers(rule, c.N, c.K, shown, false);
        std::vector<Partition> listed;
        engine.GenerateListing(listing, [&] {
            const auto parts = engine.Parts.First(engine.PartCount);
            listed.emplace_back(parts.begin(), parts.end());
            return listed.size() < shown;
        });
        ASSERT_EQ(listed, first);
        ASSERT_TRUE(engine.CountListing(listing) == expectedCount);
        if (count == 0)
            continue;
        // The last members, from the rank of the first of them to the end.
        const std::vector<Partition> last = EndMembers(rule, c.N, c.K, shown, true);
        const int64_t from = count - int64_t(last.size()) + 1;
        listed.clear();
        engine.GenerateListingFrom(listing, from, [&] {
            const auto parts = engine.Parts.First(engine.PartCount);
            listed.emplace_back(parts.begin(), parts.end());
            return true;
        });
        ASSERT_EQ(listed, last);
        EXPECT_EQ(engine.Count, int64_t(last.size()));
        for (size_t i = 0; i < first.size(); i += 37) {
            EXPECT_EQ(engine.ListingRankOf(listing, first[i]), int64_t(i) + 1);
            EXPECT_EQ(engine.ListingRankOf(listing, last[i]), from + int64_t(i));
            engine.PartitionAtListingRank(listing, from + int64_t(i));
            const auto parts = engine.Parts.First(engine.PartCount);
            EXPECT_EQ(Partition(parts.begin(), parts.end()), last[i]);
        }
        EXPECT_THROW(engine.PartitionAtListingRank(listing, count + 1), ERangeError);
    }
}

// The first `limit` members of n under `rule` (any number of parts; with
// largest > 0, that largest part), in reverse lexicographic order, by
// recursion from the largest allowed part down, a branch left when the parts
// allowed up to its cap cannot make the rest (each once when distinct; any
// rest once a part 1 may repeat).
std::vector<Partition> FirstMembers(const TRuleRow& rule, int32_t n, int32_t largest, size_t limit)
{
    const auto most = [&](int32_t cap) {
        int64_t sum = 0;
        for (int32_t s = 1; s <= cap; ++s) {
            if (rule.Allowed(s))
                sum = (rule.Distinct || s > 1) ? sum + s : int64_t{n} + 1;
        }
        return sum;
    };
    std::vector<Partition> found;
    Partition current;
    std::function<void(int32_t, int32_t)> grow = [&](int32_t rest, int32_t cap) {
        if (found.size() >= limit || (rest > 0 && most(cap) < rest))
            return;
        if (rest == 0) {
            found.push_back(current);
            return;
        }
        for (int32_t part = std::min(rest, cap); part >= 1; --part) {
            if (!rule.Allowed(part))
                continue;
            current.push_back(part);
            grow(rest - part, rule.Distinct ? part - 1 : part);
            current.pop_back();
        }
    };
    if (largest == 0) {
        grow(n, n);
    } else if (rule.Allowed(largest) && largest <= n) {
        current.push_back(largest);
        grow(n - largest, rule.Distinct ? largest - 1 : largest);
    }
    return found;
}

// A walk from the first member, which for some rules reads only where
// completions exist and keeps no counts, against the recursion; a rank and
// an unranking after it, which need the counts, still answer.
TEST(RuleListing, walks_from_the_first_member_far_out_match_a_recursion)
{
    for (const int32_t r : {1, 2, 3, 4}) {
        const TRuleRow& rule = Rules[r];
        for (const auto& [mode, k] : std::vector<std::pair<TListingMode, int32_t>>{
                 {TListingMode::All, 0}, {TListingMode::WithMaxPartK, 99}, {TListingMode::WithMaxPartK, 1}}) {
            for (const int32_t n : {375, 2, 1}) {
                const TListing listing = Listing(n, mode, k, rule.Rule);
                SCOPED_TRACE(std::string(rule.Name) + ": " + Describe(listing));
                TIntPartition engine;
                const std::vector<Partition> expected =
                    FirstMembers(rule, n, mode == TListingMode::All ? 0 : k, 400);
                std::vector<Partition> listed;
                engine.GenerateListing(listing, [&] {
                    const auto parts = engine.Parts.First(engine.PartCount);
                    listed.emplace_back(parts.begin(), parts.end());
                    return listed.size() < 400;
                });
                if (n == 375 && mode == TListingMode::All) {
                    ASSERT_EQ(expected.size(), 400U); // more members than that
                }
                ASSERT_EQ(listed, expected);
                if (expected.empty())
                    continue;
                EXPECT_EQ(engine.ListingRankOf(listing, expected.back()), int64_t(expected.size()));
                engine.PartitionAtListingRank(listing, int64_t(expected.size()));
                const auto parts = engine.Parts.First(engine.PartCount);
                EXPECT_EQ(Partition(parts.begin(), parts.end()), expected.back());
                EXPECT_TRUE(engine.CountListing(listing) >= int64_t(expected.size()));
            }
        }
    }
}
