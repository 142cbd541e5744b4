// SPDX-License-Identifier: MIT
#include "BigCountTables.h"
#include "BigCounts.h"
#include "BruteForce.h"
#include "Checked.h"

#include <gtest/gtest.h>

#include <flint/flint.h>
#include <flint/fmpz.h>
#include <flint/fmpz_vec.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using BruteForce::Partition;

TListing Listing(int32_t n, TListingMode mode = TListingMode::All, int32_t k = 0, TPartRule rule = {})
{
    TListing listing;
    listing.N = n;
    listing.Mode = mode;
    listing.K = k;
    listing.Rule = std::move(rule);
    return listing;
}

bool Keeps(const TPartRule& rule, const Partition& p)
{
    if (rule.Distinct() && std::set<int32_t>(p.begin(), p.end()).size() != p.size())
        return false;
    return std::all_of(p.begin(), p.end(), [&](int32_t part) {
        if (rule.Sizes() == TPartRule::TSizes::Odd)
            return part % 2 == 1;
        if (rule.Sizes() == TPartRule::TSizes::FromSet)
            return std::find(rule.Set().begin(), rule.Set().end(), part) != rule.Set().end();
        return true;
    });
}

struct TRuleCase {
    const char* Name;
    TPartRule Rule;
};

class BigCountTablesUnderRules : public testing::TestWithParam<TRuleCase> {};

TEST_P(BigCountTablesUnderRules, every_mode_matches_the_enumeration_at_every_n_of_the_range)
{
    constexpr int32_t last = 26;
    const TPartRule& rule = GetParam().Rule;
    std::vector<std::vector<Partition>> kept(last + 1);
    for (int32_t n = 1; n <= last; ++n)
        kept[size_t(n)] = BruteForce::Where(BruteForce::AllPartitions(n), [&](const Partition& p) { return Keeps(rule, p); });
    struct TModeCase {
        TListingMode Mode;
        int32_t K;
    };
    std::vector<TModeCase> modes = {{TListingMode::All, 0}};
    for (int32_t k = 1; k <= 8; ++k) {
        modes.push_back({TListingMode::WithKParts, k});
        modes.push_back({TListingMode::WithMaxPartK, k});
    }
    modes.push_back({TListingMode::WithKParts, last + 5});
    modes.push_back({TListingMode::WithMaxPartK, last + 5});
    for (const TModeCase& mode : modes) {
        for (const int32_t first : {1, 7}) {
            const std::vector<std::string> table = BigListingCounts(Listing(last, mode.Mode, mode.K, rule), first);
            ASSERT_EQ(table.size(), size_t(last - first + 1));
            for (int32_t n = first; n <= last; ++n) {
                const auto expected = std::count_if(kept[size_t(n)].begin(), kept[size_t(n)].end(), [&](const Partition& p) {
                    return mode.Mode == TListingMode::All || (mode.Mode == TListingMode::WithKParts ? int32_t(p.size()) == mode.K
                                                                                                     : p[0] == mode.K);
                });
                ASSERT_EQ(table[size_t(n - first)], std::to_string(expected))
                    << "n = " << n << ", mode " << int(mode.Mode) << ", K = " << mode.K << ", from " << first;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, BigCountTablesUnderRules,
                         testing::Values(TRuleCase{"any", TPartRule()}, TRuleCase{"distinct", TPartRule::DistinctParts()},
                                         TRuleCase{"odd", TPartRule::Odd()}, TRuleCase{"distinct_odd", TPartRule::Odd(true)},
                                         TRuleCase{"coins", TPartRule::FromSet({1, 2, 5, 10, 20})},
                                         TRuleCase{"distinct_coins", TPartRule::FromSet({1, 2, 5, 10, 20}, true)},
                                         TRuleCase{"two_and_three", TPartRule::FromSet({3, 2})},
                                         TRuleCase{"distinct_from_three_up", TPartRule::FromSet({3, 4, 5, 6, 7, 8, 9}, true)}),
                         [](const testing::TestParamInfo<TRuleCase>& row) { return row.param.Name; });

TEST(BigCountTables, distinct_and_odd_tables_match_the_product_of_one_plus_x_to_the_k_past_64_bits)
{
    constexpr int32_t last = 2'500;
    fmpz* q = _fmpz_vec_init(last + 1);
    fmpz_one(q + 0);
    for (int32_t k = 1; k <= last; ++k)
        for (int32_t n = last; n >= k; --n)
            fmpz_add(q + n, q + n, q + n - k);
    const std::vector<std::string> distinct = BigListingCounts(Listing(last, TListingMode::All, 0, TPartRule::DistinctParts()), 1);
    const std::vector<std::string> odd = BigListingCounts(Listing(last, TListingMode::All, 0, TPartRule::Odd()), 1);
    ASSERT_EQ(distinct.size(), size_t(last));
    for (int32_t n = 1; n <= last; ++n) {
        char* text = fmpz_get_str(nullptr, 10, q + n);
        const std::string expected(text);
        flint_free(text);
        ASSERT_EQ(distinct[size_t(n - 1)], expected) << n;
        ASSERT_EQ(odd[size_t(n - 1)], expected) << n;
    }
    _fmpz_vec_clear(q, last + 1);
}

TEST(BigCountTables, a_table_of_all_partitions_agrees_with_the_rademacher_sum_at_every_n)
{
    const std::vector<std::string> table = BigListingCounts(Listing(20'000), 19'000);
    ASSERT_EQ(table.size(), 1'001u);
    for (int32_t n = 19'000; n <= 20'000; n += 37)
        ASSERT_EQ(table[size_t(n - 19'000)], BigPartitionCount(n)) << n;
    EXPECT_EQ(table.back(), BigPartitionCount(20'000));
}

TEST(BigCountTables, long_swept_tables_agree_with_the_count_of_each_n)
{
    const std::vector<TListing> listings = {
        Listing(3'000, TListingMode::WithKParts, 9, TPartRule::DistinctParts()),
        Listing(3'000, TListingMode::WithKParts, 7, TPartRule::Odd(true)),
        Listing(3'000, TListingMode::WithMaxPartK, 40, TPartRule::FromSet({1, 3, 7, 40, 41})),
        Listing(3'000, TListingMode::WithKParts, 30, TPartRule::FromSet({2, 5, 11, 60}, true)),
        Listing(3'000, TListingMode::All, 0, TPartRule::Odd(true)),
    };
    for (const TListing& listing : listings) {
        const std::vector<std::string> table = BigListingCounts(listing, 1);
        for (int32_t n = 1; n <= listing.N; n += 97) {
            TListing one = listing;
            one.N = n;
            ASSERT_EQ(table[size_t(n - 1)], BigListingCount(one)) << n << " " << listing.Rule.Describe();
        }
        EXPECT_EQ(table.back(), BigListingCount(listing)) << listing.Rule.Describe();
    }
}

TEST(BigCountTables, ranges_outside_the_limits_are_refused_before_any_sweep)
{
    EXPECT_THROW((void)BigListingCounts(Listing(10), 0), ERangeError);
    EXPECT_THROW((void)BigListingCounts(Listing(10), 11), ERangeError);
    EXPECT_THROW((void)BigListingCounts(Listing(MaxBigTableN + 1), 1), ERangeError);
    EXPECT_THROW((void)BigListingCounts(Listing(MaxBigListingN + 1, TListingMode::WithKParts, 3), 1), ERangeError);
    EXPECT_EQ(BigTableMaxN(Listing(5, TListingMode::All, 0, TPartRule::Odd())), MaxBigTableN);
    EXPECT_EQ(BigTableMaxN(Listing(5, TListingMode::All, 0, TPartRule::DistinctParts())), MaxBigTableN);
    EXPECT_EQ(BigTableMaxN(Listing(5, TListingMode::WithKParts, 2)), MaxBigListingN);
    // A set with exactly K parts whose last count passes the step limit.
    std::vector<int32_t> every(10'000);
    for (int32_t size = 1; size <= 10'000; ++size)
        every[size_t(size - 1)] = size;
    EXPECT_THROW((void)BigListingCounts(Listing(10'000, TListingMode::WithKParts, 5'000, TPartRule::FromSet(every)), 1),
                 ERangeError);
    // K at the top of its range sizes nothing by K.
    EXPECT_EQ(BigListingCounts(Listing(4, TListingMode::WithKParts, INT32_MAX), 1), std::vector<std::string>(4, "0"));
    EXPECT_EQ(BigListingCounts(Listing(4, TListingMode::WithMaxPartK, INT32_MAX), 1), std::vector<std::string>(4, "0"));
}

} // namespace
