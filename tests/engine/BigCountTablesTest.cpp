// SPDX-License-Identifier: MIT
#include "BigCountTables.h"
#include "BigCounts.h"
#include "BoundedCounts.h"
#include "BruteForce.h"
#include "Checked.h"

#include <gtest/gtest.h>

#include <flint/flint.h>
#include <flint/fmpz.h>
#include <flint/fmpz_vec.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using BruteForce::Partition;

// Builds the request that the tests below hand to BigListingCounts. With the defaults, Listing(10)
// asks for all partitions of 10 under the unrestricted rule. BoundsCases passes n as 0 and leaves
// N for its test to fill in.
TListing Listing(int32_t n, TListingMode mode = TListingMode::All, int32_t k = 0, TPartRule rule = {})
{
    TListing listing;
    listing.N = n;
    listing.Mode = mode;
    listing.K = k;
    listing.Rule = std::move(rule);
    return listing;
}

// Decides from the parts alone whether a partition obeys the rule, so the expected counts owe
// nothing to the code that sweeps the tables. It looks only at distinctness and the permitted
// sizes. A rule with bounds on parts or limits on repeats would pass unchecked here, which is why
// TBoundsCase brings its own predicates.
bool Keeps(const TPartRule& rule, const Partition& p)
{
    // A set drops repeats, so 3+3+1 gives two elements against three parts and is turned away.
    if (rule.Distinct() && std::set<int32_t>(p.begin(), p.end()).size() != p.size())
        return false;
    return std::all_of(p.begin(), p.end(), [&](int32_t part) {
        if (rule.Sizes() == TPartRule::TSizes::Odd)
            return part % 2 == 1;
        // A linear search, so the order in which the rule holds its sizes does not matter.
        if (rule.Sizes() == TPartRule::TSizes::FromSet)
            return std::find(rule.Set().begin(), rule.Set().end(), part) != rule.Set().end();
        return true;
    });
}

// One rule to run the whole suite under. Name becomes the suffix of the test's name, so it must be
// unique and hold only letters, digits and underscores.
struct TRuleCase {
    const char* Name;
    TPartRule Rule;
};

class BigCountTablesUnderRules : public testing::TestWithParam<TRuleCase> {};

// Enumerates the partitions of each n once, filters them by the rule, then recounts that kept list
// for each mode and K and compares the result with the table's row.
TEST_P(BigCountTablesUnderRules, every_mode_matches_the_enumeration_at_every_n_of_the_range)
{
    // Small enough to enumerate outright: 26 has 2,436 partitions.
    constexpr int32_t last = 26;
    const TPartRule& rule = GetParam().Rule;
    // Indexed by n itself, hence the extra slot; slot 0 stays empty and is not read.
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
    // K = 31 is larger than any n in the range, so each row must be "0": no partition of 26 or
    // less has 31 parts or a part of 31.
    modes.push_back({TListingMode::WithKParts, last + 5});
    modes.push_back({TListingMode::WithMaxPartK, last + 5});
    for (const TModeCase& mode : modes) {
        // Starting at 7 as well as at 1 shows that a later start only cuts off the front of the
        // table; entry 0 then belongs to n = 7.
        for (const int32_t first : {1, 7}) {
            const std::vector<std::string> table = BigListingCounts(Listing(last, mode.Mode, mode.K, rule), first);
            ASSERT_EQ(table.size(), size_t(last - first + 1));
            for (int32_t n = first; n <= last; ++n) {
                // The largest part is read as p[0], so this relies on the enumeration listing
                // parts in descending order. Since n is at least 1, no partition is empty and p[0]
                // exists.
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

// The sets cover some edges: {3, 2} is given out of order and has no partition of 1, and the five
// distinct coins can never make six or more parts, so the larger K must give zeros.
INSTANTIATE_TEST_SUITE_P(Rules, BigCountTablesUnderRules,
                         testing::Values(TRuleCase{"any", TPartRule()}, TRuleCase{"distinct", TPartRule::DistinctParts()},
                                         TRuleCase{"odd", TPartRule::Odd()}, TRuleCase{"distinct_odd", TPartRule::Odd(true)},
                                         TRuleCase{"coins", TPartRule::FromSet({1, 2, 5, 10, 20})},
                                         TRuleCase{"distinct_coins", TPartRule::FromSet({1, 2, 5, 10, 20}, true)},
                                         TRuleCase{"two_and_three", TPartRule::FromSet({3, 2})},
                                         TRuleCase{"distinct_from_three_up", TPartRule::FromSet({3, 4, 5, 6, 7, 8, 9}, true)}),
                         [](const testing::TestParamInfo<TRuleCase>& row) { return row.param.Name; });

// By Euler's theorem a number has as many partitions into distinct parts as into odd parts, so the
// single row q checks both tables. For n = 3 both are 2: 3 and 2+1 against 3 and 1+1+1.
TEST(BigCountTables, distinct_and_odd_tables_match_the_product_of_one_plus_x_to_the_k_past_64_bits)
{
    constexpr int32_t last = 2'500;
    // The vector starts as zeros, so setting entry 0 to one makes it the empty product, ready to
    // be multiplied by each factor.
    fmpz* q = _fmpz_vec_init(last + 1);
    fmpz_one(q + 0);
    // n must run downwards so that q[n - k] is still the value from before size k, which lets each
    // size be used at most once. With k = 1, q[2] adds q[1] while that is still 0; running upwards
    // it would already be 1 and would count 1+1.
    for (int32_t k = 1; k <= last; ++k)
        for (int32_t n = last; n >= k; --n)
            fmpz_add(q + n, q + n, q + n - k);
    const std::vector<std::string> distinct = BigListingCounts(Listing(last, TListingMode::All, 0, TPartRule::DistinctParts()), 1);
    const std::vector<std::string> odd = BigListingCounts(Listing(last, TListingMode::All, 0, TPartRule::Odd()), 1);
    ASSERT_EQ(distinct.size(), size_t(last));
    for (int32_t n = 1; n <= last; ++n) {
        // Given a null buffer, FLINT allocates the string itself. It is copied into expected
        // before flint_free releases it.
        char* text = fmpz_get_str(nullptr, 10, q + n);
        const std::string expected(text);
        flint_free(text);
        ASSERT_EQ(distinct[size_t(n - 1)], expected) << n;
        ASSERT_EQ(odd[size_t(n - 1)], expected) << n;
    }
    // The length must be the one given to _fmpz_vec_init, so that each entry is released.
    _fmpz_vec_clear(q, last + 1);
}

// Up to p(405) < 2^63 the tables are swept in 64 bits, from 406 on with
// FLINT: both sides of the change, against the products of 1 / (1 - x^k) and
// 1 + x^k multiplied out in the test.
TEST(BigCountTables, tables_ending_at_405_and_at_406_match_the_products_multiplied_out)
{
    // One pair of rows serves both table lengths, because the entry at n is built only from
    // entries at or below n.
    constexpr int32_t most = 406;
    fmpz* p = _fmpz_vec_init(most + 1);
    fmpz* q = _fmpz_vec_init(most + 1);
    fmpz_one(p + 0);
    fmpz_one(q + 0);
    for (int32_t k = 1; k <= most; ++k) {
        // Upwards, p[n - k] already includes size k, so k may repeat. After k = 1, p[2] is 1
        // (1+1); k = 2 adds p[0] and makes it 2.
        for (int32_t n = k; n <= most; ++n)
            fmpz_add(p + n, p + n, p + n - k);
        // Downwards, q[n - k] does not yet include size k, so k is used at most once.
        for (int32_t n = most; n >= k; --n)
            fmpz_add(q + n, q + n, q + n - k);
    }
    // Copies the digits into a std::string and frees FLINT's buffer, so callers have nothing to
    // release.
    const auto text = [](const fmpz* value) {
        char* digits = fmpz_get_str(nullptr, 10, value);
        const std::string result(digits);
        flint_free(digits);
        return result;
    };
    for (const int32_t last : {405, 406}) {
        SCOPED_TRACE(last);
        const std::vector<std::string> all = BigListingCounts(Listing(last), 1);
        // This table starts at 2, so it has one entry fewer and n sits at index n - 2.
        const std::vector<std::string> distinct = BigListingCounts(Listing(last, TListingMode::All, 0, TPartRule::DistinctParts()), 2);
        // With largest part 1 the only partition of n is n ones, so each entry must be "1",
        // however long the table.
        const std::vector<std::string> largest = BigListingCounts(Listing(last, TListingMode::WithMaxPartK, 1), 1);
        ASSERT_EQ(all.size(), size_t(last));
        ASSERT_EQ(distinct.size(), size_t(last - 1));
        for (int32_t n = 1; n <= last; ++n) {
            ASSERT_EQ(all[size_t(n - 1)], text(p + n)) << n;
            ASSERT_EQ(largest[size_t(n - 1)], "1") << n;
            // The distinct table has no entry for n = 1, and n - 2 would wrap to a huge index
            // there.
            if (n >= 2) {
                ASSERT_EQ(distinct[size_t(n - 2)], text(q + n)) << n;
            }
        }
    }
    _fmpz_vec_clear(p, most + 1);
    _fmpz_vec_clear(q, most + 1);
}

TEST(BigCountTables, a_table_of_all_partitions_agrees_with_the_rademacher_sum_at_every_n)
{
    const std::vector<std::string> table = BigListingCounts(Listing(20'000), 19'000);
    ASSERT_EQ(table.size(), 1'001u);
    // Steps of 37 from 19,000 end at 19,999, so the last entry is compared separately below.
    for (int32_t n = 19'000; n <= 20'000; n += 37)
        ASSERT_EQ(table[size_t(n - 19'000)], BigPartitionCount(n)) << n;
    EXPECT_EQ(table.back(), BigPartitionCount(20'000));
}

// Compares one long table with BigListingCount asked for single values of n, for listings whose n
// is far beyond what could be enumerated.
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
        // The steps of 97 stop at 2,911; the check of table.back() covers 3,000.
        for (int32_t n = 1; n <= listing.N; n += 97) {
            // Only N differs from the table's listing, so mode, K and rule are the same on both
            // sides.
            TListing one = listing;
            one.N = n;
            ASSERT_EQ(table[size_t(n - 1)], BigListingCount(one)) << n << " " << listing.Rule.Describe();
        }
        EXPECT_EQ(table.back(), BigListingCount(listing)) << listing.Rule.Describe();
    }
}

int64_t TimesOf(const Partition& p, int32_t part)
{
    return std::count(p.begin(), p.end(), part);
}

// Recounts each part's repeats over the whole partition, which is quadratic but cheap for the
// short partitions enumerated here.
bool AtMostTimes(const Partition& p, int64_t most)
{
    return std::all_of(p.begin(), p.end(), [&](int32_t part) { return TimesOf(p, part) <= most; });
}

bool Distinct(const Partition& p)
{
    return AtMostTimes(p, 1);
}

// Both ends are included, as in the bounds given to the rules: {3, 5} accepts 3, 4 and 5.
bool Within(int64_t value, int64_t low, int64_t high)
{
    return value >= low && value <= high;
}

// Listings with bounds and limits on repeats, beside what a member keeps,
// written from the words of each option.
struct TBoundsCase {
    const char* Name;
    // N is 0 here; the test sets it on its own copy before asking for a table.
    TListing Listing;
    std::function<bool(const Partition&)> Keeps;
};

const std::vector<TBoundsCase>& BoundsCases()
{
    // Where a bound cannot bite, the predicate leaves it out: with a largest part of at most 9,
    // the upper end 100 on the smallest part excludes nothing, so only p.back() >= 2 is tested.
    static const std::vector<TBoundsCase> cases = {
        {"each_at_most_twice", Listing(0, TListingMode::All, 0, TPartRule().WithTimes(2)),
         [](const Partition& p) { return AtMostTimes(p, 2); }},
        {"parts_3_to_5", Listing(0, TListingMode::All, 0, TPartRule().WithParts({3, 5})),
         [](const Partition& p) { return Within(int64_t(p.size()), 3, 5); }},
        {"distinct_parts_2_to_4_smallest_2_to_6",
         Listing(0, TListingMode::All, 0, TPartRule::DistinctParts().WithParts({2, 4}).WithSmallest({2, 6})),
         [](const Partition& p) { return Distinct(p) && Within(int64_t(p.size()), 2, 4) && Within(p.back(), 2, 6); }},
        {"largest_4_to_9_smallest_2_up", Listing(0, TListingMode::All, 0, TPartRule().WithLargest({4, 9}).WithSmallest({2, 100})),
         [](const Partition& p) { return Within(p[0], 4, 9) && p.back() >= 2; }},
        {"odd_parts_each_at_most_3_times_parts_2_to_9",
         Listing(0, TListingMode::All, 0, TPartRule::Odd().WithTimes(3).WithParts({2, 9})),
         [](const Partition& p) {
             return std::all_of(p.begin(), p.end(), [](int32_t x) { return x % 2 == 1; }) && AtMostTimes(p, 3) &&
                    Within(int64_t(p.size()), 2, 9);
         }},
        {"set_with_limits", Listing(0, TListingMode::All, 0, TPartRule::FromSetWithLimits({{1, 3}, {2, 2}, {5, 0}, {6, 1}})),
         [](const Partition& p) {
             // Size 5 has no check on repeats because the limit 0 in {5, 0} stands for no limit:
             // 5+5+5+5 is kept, while 6+6 is not.
             return std::all_of(p.begin(), p.end(), [](int32_t x) { return x == 1 || x == 2 || x == 5 || x == 6; }) &&
                    TimesOf(p, 1) <= 3 && TimesOf(p, 2) <= 2 && TimesOf(p, 6) <= 1;
         }},
        {"four_parts_each_at_most_twice", Listing(0, TListingMode::WithKParts, 4, TPartRule().WithTimes(2)),
         [](const Partition& p) { return p.size() == 4 && AtMostTimes(p, 2); }},
        {"largest_6_smallest_2_to_3", Listing(0, TListingMode::WithMaxPartK, 6, TPartRule().WithSmallest({2, 3})),
         [](const Partition& p) { return p[0] == 6 && Within(p.back(), 2, 3); }},
    };
    return cases;
}

class BigCountTablesUnderBounds : public testing::TestWithParam<TBoundsCase> {};

// Works in two stages: up to 26 the expected count is the number of enumerated partitions that
// satisfy the case's predicate; from 1,000 to 1,200 it comes from BigListingCount, as enumeration
// is out of reach there.
TEST_P(BigCountTablesUnderBounds, match_the_enumeration_at_every_n_and_the_count_of_each_n_further_out)
{
    constexpr int32_t last = 26;
    // A copy, because the parameter is const and N is changed twice below.
    TListing listing = GetParam().Listing;
    listing.N = last;
    for (const int32_t first : {1, 9}) {
        const std::vector<std::string> table = BigListingCounts(listing, first);
        ASSERT_EQ(table.size(), size_t(last - first + 1));
        for (int32_t n = first; n <= last; ++n) {
            const size_t expected = BruteForce::Where(BruteForce::AllPartitions(n), GetParam().Keeps).size();
            ASSERT_EQ(table[size_t(n - first)], std::to_string(expected)) << "n = " << n << ", from " << first;
        }
    }
    // Past 64 bits, against the count of each n alone.
    listing.N = 1'200;
    const std::vector<std::string> table = BigListingCounts(listing, 1'000);
    // The steps of 41 end at 1,164, so the final row, 1,200, is checked after the loop.
    for (int32_t n = 1'000; n <= listing.N; n += 41) {
        TListing one = listing;
        one.N = n;
        ASSERT_EQ(table[size_t(n - 1'000)], BigListingCount(one)) << n;
    }
    EXPECT_EQ(table.back(), BigListingCount(listing));
}

INSTANTIATE_TEST_SUITE_P(Bounds, BigCountTablesUnderBounds, testing::ValuesIn(BoundsCases()),
                         [](const testing::TestParamInfo<TBoundsCase>& row) { return row.param.Name; });

// Past the listing counts' limit, rows of a few sizes against the bounded
// counts of each n, which halve n (or interpolate) instead of sweeping.
TEST(BigCountTables, rows_of_a_few_sizes_past_ten_thousand_agree_with_the_bounded_count_of_each_n)
{
    const std::vector<TListing> listings = {
        Listing(60'000, TListingMode::WithKParts, 12),
        Listing(60'000, TListingMode::WithKParts, 6, TPartRule::Odd(true)),
        Listing(60'000, TListingMode::WithMaxPartK, 15, TPartRule::DistinctParts()),
        Listing(60'000, TListingMode::All, 0, TPartRule::FromSet({1, 2, 5, 10, 20, 50, 100, 200})),
        // Ranges and floors: signed sums of such rows.
        Listing(60'000, TListingMode::All, 0, TPartRule().WithLargest({4, 9}).WithSmallest({2, 3})),
        Listing(60'000, TListingMode::All, 0, TPartRule::DistinctParts().WithParts({2, 7})),
        Listing(60'000, TListingMode::All, 0, TPartRule::Odd().WithParts({3, 6}).WithSmallest({3, 9})),
        Listing(60'000, TListingMode::WithMaxPartK, 12, TPartRule().WithTimes(30)),
        Listing(60'000, TListingMode::All, 0, TPartRule::FromSetWithLimits({{1, 100}, {3, 0}, {7, 0}, {8, 2}}).WithSmallest({1, 3})),
    };
    for (const TListing& listing : listings) {
        // Only the last 1,001 rows are asked for. The loop samples ten of them, since each
        // comparison needs a separate bounded count, which takes its n as decimal text apart from
        // the listing's own N.
        const std::vector<std::string> table = BigListingCounts(listing, 59'000);
        ASSERT_EQ(table.size(), 1'001u);
        for (int32_t n = 59'000; n <= 60'000; n += 111)
            ASSERT_EQ(table[size_t(n - 59'000)], BoundedListingCount(listing, std::to_string(n)))
                << n << " " << listing.Rule.Describe();
    }
}

// Pins down where each limit lies. BigTableMaxN gives the furthest N for a listing's mode, K and
// rule, and BigListingCounts throws ERangeError for an N beyond it or for a first n outside 1 to
// N.
TEST(BigCountTables, ranges_outside_the_limits_are_refused_before_any_sweep)
{
    EXPECT_THROW((void)BigListingCounts(Listing(10), 0), ERangeError);
    EXPECT_THROW((void)BigListingCounts(Listing(10), 11), ERangeError);
    EXPECT_THROW((void)BigListingCounts(Listing(MaxBigTableN + 1), 1), ERangeError);
    // With K = 100 the listing falls under MaxBigListingN, while the K = 3 listing below is held
    // to MaxBigTableN.
    EXPECT_THROW((void)BigListingCounts(Listing(MaxBigListingN + 1, TListingMode::WithKParts, 100), 1), ERangeError);
    EXPECT_THROW((void)BigListingCounts(Listing(MaxBigTableN + 1, TListingMode::WithKParts, 3), 1), ERangeError);
    EXPECT_EQ(BigTableMaxN(Listing(5, TListingMode::All, 0, TPartRule::Odd())), MaxBigTableN);
    EXPECT_EQ(BigTableMaxN(Listing(5, TListingMode::All, 0, TPartRule::DistinctParts())), MaxBigTableN);
    // A few sizes of a bounded count sweep a row as far as all partitions go;
    // more, or K parts from a set, to the listing counts' limit.
    EXPECT_EQ(BigTableMaxN(Listing(5, TListingMode::WithKParts, 2)), MaxBigTableN);
    // K = 99 still has the longer limit, and K = 100 on the next line has the shorter one.
    EXPECT_EQ(BigTableMaxN(Listing(5, TListingMode::WithMaxPartK, 99, TPartRule::Odd())), MaxBigTableN);
    EXPECT_EQ(BigTableMaxN(Listing(5, TListingMode::WithKParts, 100)), MaxBigListingN);
    EXPECT_EQ(BigTableMaxN(Listing(5, TListingMode::WithKParts, 2, TPartRule::FromSet({1, 2}))), MaxBigListingN);
    EXPECT_EQ(BigTableMaxN(Listing(5, TListingMode::All, 0, TPartRule().WithTimes(2).WithSmallest({2, 5}))),
              MaxBigListingN);
    // The table of bounds takes the steps of its last count.
    EXPECT_THROW((void)BigListingCounts(Listing(10'000, TListingMode::All, 0, TPartRule().WithParts({10, 40}).WithTimes(3)), 1),
                 ERangeError);
    // A set with exactly K parts whose last count passes the step limit.
    std::vector<int32_t> every(10'000);
    // Holds each size from 1 to 10,000 once, with size s at index s - 1.
    for (int32_t size = 1; size <= 10'000; ++size)
        every[size_t(size - 1)] = size;
    EXPECT_THROW((void)BigListingCounts(Listing(10'000, TListingMode::WithKParts, 5'000, TPartRule::FromSet(every)), 1),
                 ERangeError);
    // K at the top of its range sizes nothing by K.
    EXPECT_EQ(BigListingCounts(Listing(4, TListingMode::WithKParts, INT32_MAX), 1), std::vector<std::string>(4, "0"));
    // No n from 1 to 4 can contain so large a part, so all four rows are "0".
    EXPECT_EQ(BigListingCounts(Listing(4, TListingMode::WithMaxPartK, INT32_MAX), 1), std::vector<std::string>(4, "0"));
}

} // namespace
