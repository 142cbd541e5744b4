// SPDX-License-Identifier: MIT
#include "BigCounts.h"
#include "BoundedCounts.h"
#include "BruteForce.h"
#include "Checked.h"

#include <gtest/gtest.h>

#include <flint/flint.h>
#include <flint/fmpz.h>
#include <flint/fmpz_vec.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using BruteForce::Partition;

// Many tests here pass 0 or 1 as n and give the N to count as decimal text beside the listing.
// BigListingCount takes no such text, so a listing compared with it must have its N set first.
TListing Listing(int32_t n, TListingMode mode = TListingMode::All, int32_t k = 0, TPartRule rule = {})
{
    TListing listing;
    listing.N = n;
    listing.Mode = mode;
    listing.K = k;
    listing.Rule = std::move(rule);
    return listing;
}

// The string that FLINT allocates is copied and released here, so callers own nothing but the
// std::string.
std::string Decimal(const fmpz* value)
{
    char* text = fmpz_get_str(nullptr, 10, value);
    std::string result(text);
    flint_free(text);
    return result;
}

// The counts of 0 .. last into the sizes, each at most its Most times, by
// adding one part at a time: entry n after size s sums the entries n - j s,
// j = 0 .. Most, of the row before it.
std::vector<std::string> DynamicCounts(const std::vector<TSizeBound>& sizes, int32_t last)
{
    // Two rows are needed because a size with a limit must read the counts from before that size
    // was added. Updating one row in place would let later entries use the size more often than
    // its limit.
    fmpz* row = _fmpz_vec_init(last + 1);
    fmpz* next = _fmpz_vec_init(last + 1);
    // With no sizes yet, 0 has one partition, the empty one, and the other entries stay 0.
    fmpz_one(row + 0);
    for (const TSizeBound& bound : sizes) {
        for (int32_t n = 0; n <= last; ++n) {
            // After the first swap this row still holds counts from an earlier size, so each entry
            // is cleared before it is summed.
            fmpz_zero(next + n);
            // A negative Most means no limit, and then j * Size <= n alone ends the loop. Most = 0
            // leaves just j = 0, which copies the row and never uses the size. For size 2 at most
            // 3 times, entry 10 sums the entries 10, 8, 6 and 4 of the row before.
            for (int64_t j = 0; (bound.Most < 0 || j <= bound.Most) && j * bound.Size <= n; ++j)
                fmpz_add(next + n, next + n, row + n - j * bound.Size);
        }
        // Swapping the pointers makes the finished row the input of the next size. After the loop
        // the result is therefore in row, also when there were no sizes.
        std::swap(row, next);
    }
    std::vector<std::string> counts;
    for (int32_t n = 0; n <= last; ++n)
        counts.push_back(Decimal(row + n));
    _fmpz_vec_clear(row, last + 1);
    _fmpz_vec_clear(next, last + 1);
    return counts;
}

struct TSizesCase {
    const char* Name;
    std::vector<TSizeBound> Sizes;
};

class BoundedCountsOfSizes : public testing::TestWithParam<TSizesCase> {};

// The expected table is built once for the sizes, then each N is passed as text, starting with 0,
// where the count must be "1" whatever the sizes.
TEST_P(BoundedCountsOfSizes, match_the_dynamic_programme_at_every_n_up_to_1500)
{
    constexpr int32_t last = 1'500;
    const std::vector<std::string> expected = DynamicCounts(GetParam().Sizes, last);
    for (int32_t n = 0; n <= last; ++n)
        ASSERT_EQ(BoundedCount(std::to_string(n), GetParam().Sizes), expected[size_t(n)]) << n;
}

// The cases aim at the edges of the counts. Sizes 3 and 7 reach neither 1, 2, 4, 5, 8 nor 11; even
// sizes give 0 at each odd N; {1, 5}, {3, 2}, {10, 1}, {250, 4} end at 5 + 6 + 10 + 1000 = 1021
// and must give 0 beyond it. Size 6 at most 300 times reaches 1800, past the last N tested, and
// {9, 0} is a size that may not be used at all.
INSTANTIATE_TEST_SUITE_P(
    Sizes, BoundedCountsOfSizes,
    testing::Values(TSizesCase{"one_two_five", {{1, -1}, {2, -1}, {5, -1}}},
                    TSizesCase{"coins", {{200, -1}, {1, -1}, {2, -1}, {5, -1}, {10, -1}, {20, -1}, {50, -1}, {100, -1}}},
                    TSizesCase{"three_and_seven_leave_gaps", {{3, -1}, {7, -1}}},
                    TSizesCase{"even_sizes_only", {{2, -1}, {4, -1}, {6, -1}}},
                    TSizesCase{"one_to_six", {{1, -1}, {2, -1}, {3, -1}, {4, -1}, {5, -1}, {6, -1}}},
                    TSizesCase{"some_limited", {{1, -1}, {2, 3}, {5, 2}, {7, -1}}},
                    TSizesCase{"all_limited_end_at_their_sum", {{1, 5}, {3, 2}, {10, 1}, {250, 4}}},
                    TSizesCase{"limited_far_past_the_unlimited", {{4, -1}, {6, 300}, {9, 0}}},
                    TSizesCase{"one_size", {{13, -1}}}),
    [](const testing::TestParamInfo<TSizesCase>& row) { return row.param.Name; });

TEST(BoundedCounts, bounded_listings_agree_with_the_listing_counts_where_both_run)
{
    std::vector<TListing> listings;
    for (int32_t k = 1; k <= 7; ++k) {
        for (const TPartRule& rule : {TPartRule(), TPartRule::DistinctParts(), TPartRule::Odd(), TPartRule::Odd(true),
                                      TPartRule::FromSet({1, 3, 4, 9}), TPartRule::FromSet({2, 3, 5, 7}, true)}) {
            // A set with exactly K parts is not a bounded listing, as the checks at the end of
            // this test state, so the mode WithKParts is left out for sets.
            if (rule.Sizes() != TPartRule::TSizes::FromSet)
                listings.push_back(Listing(0, TListingMode::WithKParts, k, rule));
            // The largest part runs from 3 to 9. For the sets this includes values that are not
            // among their sizes, such as 5 for {1, 3, 4, 9}, where both counts must agree on 0.
            listings.push_back(Listing(0, TListingMode::WithMaxPartK, k + 2, rule));
        }
    }
    listings.push_back(Listing(0, TListingMode::All, 0, TPartRule::FromSet({1, 2, 5, 10, 20, 50, 100, 200})));
    // Used once each, these sizes sum to 29, so from N = 30 on both counts must be 0. The set
    // below with each size at most 2 times ends likewise at 2 * 22 = 44.
    listings.push_back(Listing(0, TListingMode::All, 0, TPartRule::FromSet({3, 5, 8, 13}, true)));
    // Sizes of a set with limits of their own, and every size at most 2 times.
    listings.push_back(Listing(0, TListingMode::All, 0, TPartRule::FromSetWithLimits({{1, 3}, {2, 0}, {7, 2}, {9, 0}})));
    listings.push_back(Listing(0, TListingMode::All, 0, TPartRule::FromSet({1, 4, 6, 11}).WithTimes(2)));
    listings.push_back(Listing(0, TListingMode::All, 0, TPartRule::FromSet({2, 3, 10}).WithTimes(40)));
    // Every N to 150, then a stretch below the listing counts' limit.
    std::vector<int32_t> ns;
    for (int32_t n = 1; n <= 150; ++n)
        ns.push_back(n);
    // Steps of 7 from 40 below the limit give six values, the last of them MaxBigListingN - 5.
    for (int32_t n = MaxBigListingN - 40; n <= MaxBigListingN; n += 7)
        ns.push_back(n);
    // The listing is taken by value, since its N is rewritten for each count.
    for (TListing listing : listings) {
        ASSERT_TRUE(IsBoundedListing(listing));
        for (const int32_t n : ns) {
            listing.N = n;
            ASSERT_EQ(BoundedListingCount(listing, std::to_string(n)), BigListingCount(listing))
                << n << " mode " << int(listing.Mode) << " K " << listing.K << " " << listing.Rule.Describe();
        }
    }
    // These fall outside the bounded form: all partitions, odd parts with no bound, a set with its
    // number of parts fixed or in a range, and K parts with a limit on repeats.
    EXPECT_FALSE(IsBoundedListing(Listing(5)));
    EXPECT_FALSE(IsBoundedListing(Listing(5, TListingMode::All, 0, TPartRule::Odd())));
    EXPECT_FALSE(IsBoundedListing(Listing(5, TListingMode::WithKParts, 2, TPartRule::FromSet({1, 2}))));
    EXPECT_FALSE(IsBoundedListing(Listing(5, TListingMode::All, 0, TPartRule::FromSet({1, 2}).WithParts({1, 3}))));
    EXPECT_FALSE(IsBoundedListing(Listing(5, TListingMode::WithKParts, 2, TPartRule().WithTimes(2))));
}

// Listings whose parts are bounded by a range of the number of parts, of
// the largest part or with a floor on the smallest, beside the predicate a
// member keeps, written here from the words of each option.
struct TRangeCase {
    const char* Name;
    TListing Listing;
    // Called with partitions of n >= 1, which have at least one part, so p[0] and p.back() may be
    // read without a check. They stand for the largest and the smallest part because the parts
    // come in descending order.
    std::function<bool(const Partition&)> Keeps;
};

// Scans the whole partition, and the predicates call it once per part. That is quadratic, but a
// partition enumerated here has at most 32 parts.
int64_t TimesOf(const Partition& p, int32_t part)
{
    return std::count(p.begin(), p.end(), part);
}

// Comparing neighbours is enough because the parts are sorted: equal parts always stand side by
// side, as in {5, 3, 3, 1}.
bool AllDistinct(const Partition& p)
{
    return std::adjacent_find(p.begin(), p.end()) == p.end();
}

bool AllOdd(const Partition& p)
{
    return std::all_of(p.begin(), p.end(), [](int32_t part) { return part % 2 == 1; });
}

// Both ends are included, as in the ranges given to WithLargest, WithParts and WithSmallest. The
// arguments are 64 bits wide so that parts and numbers of parts both fit.
bool Within(int64_t value, int64_t low, int64_t high)
{
    return value >= low && value <= high;
}

const std::vector<TRangeCase>& RangeCases()
{
    // The table is built on the first call and kept for the rest of the run, so the reference
    // returned stays valid.
    static const std::vector<TRangeCase> cases = {
        {"largest_3_to_5", Listing(0, TListingMode::All, 0, TPartRule().WithLargest({3, 5})),
         [](const Partition& p) { return Within(p[0], 3, 5); }},
        {"largest_1_to_4", Listing(0, TListingMode::All, 0, TPartRule().WithLargest({1, 4})),
         [](const Partition& p) { return p[0] <= 4; }},
        {"largest_2_to_7_distinct", Listing(0, TListingMode::All, 0, TPartRule::DistinctParts().WithLargest({2, 7})),
         [](const Partition& p) { return Within(p[0], 2, 7) && AllDistinct(p); }},
        {"largest_4_to_9_odd", Listing(0, TListingMode::All, 0, TPartRule::Odd().WithLargest({4, 9})),
         [](const Partition& p) { return Within(p[0], 4, 9) && AllOdd(p); }},
        {"largest_3_to_11_distinct_odd", Listing(0, TListingMode::All, 0, TPartRule::Odd(true).WithLargest({3, 11})),
         [](const Partition& p) { return Within(p[0], 3, 11) && AllOdd(p) && AllDistinct(p); }},
        {"largest_2_to_6_from_a_set",
         Listing(0, TListingMode::All, 0, TPartRule::FromSet({1, 2, 5, 6, 9}).WithLargest({2, 6})),
         [](const Partition& p) {
             // The 9 of the set is missing from this predicate because a largest part of at most 6
             // already excludes it.
             return Within(p[0], 2, 6) && std::all_of(p.begin(), p.end(), [](int32_t x) { return x <= 2 || x == 5 || x == 6; });
         }},
        {"largest_3_to_6_each_at_most_twice", Listing(0, TListingMode::All, 0, TPartRule().WithTimes(2).WithLargest({3, 6})),
         [](const Partition& p) {
             return Within(p[0], 3, 6) && std::all_of(p.begin(), p.end(), [&p](int32_t x) { return TimesOf(p, x) <= 2; });
         }},
        {"largest_5_to_8_smallest_2_to_3",
         Listing(0, TListingMode::All, 0, TPartRule().WithLargest({5, 8}).WithSmallest({2, 3})),
         [](const Partition& p) { return Within(p[0], 5, 8) && Within(p.back(), 2, 3); }},
        {"largest_6_smallest_2_to_4", Listing(0, TListingMode::WithMaxPartK, 6, TPartRule().WithSmallest({2, 4})),
         [](const Partition& p) { return p[0] == 6 && Within(p.back(), 2, 4); }},
        {"largest_5_each_at_most_three_times", Listing(0, TListingMode::WithMaxPartK, 5, TPartRule().WithTimes(3)),
         [](const Partition& p) {
             return p[0] == 5 && std::all_of(p.begin(), p.end(), [&p](int32_t x) { return TimesOf(p, x) <= 3; });
         }},
        {"largest_7_distinct_smallest_at_least_2",
         Listing(0, TListingMode::WithMaxPartK, 7, TPartRule::DistinctParts().WithSmallest({2, INT32_MAX})),
         [](const Partition& p) { return p[0] == 7 && AllDistinct(p) && p.back() >= 2; }},
        {"set_with_limits_smallest_2_to_5",
         Listing(0, TListingMode::All, 0, TPartRule::FromSetWithLimits({{1, 0}, {2, 3}, {5, 0}, {7, 1}}).WithSmallest({2, 5})),
         [](const Partition& p) {
             // In FromSetWithLimits a limit of 0 means none, unlike Most = 0 in a TSizeBound, so
             // just 2 and 7 have their times checked. The floor of 2 keeps 1 out although it is in
             // the set.
             return std::all_of(p.begin(), p.end(), [](int32_t x) { return x == 1 || x == 2 || x == 5 || x == 7; }) &&
                    TimesOf(p, 2) <= 3 && TimesOf(p, 7) <= 1 && Within(p.back(), 2, 5);
         }},
        {"set_largest_4_to_7_smallest_3_up",
         Listing(0, TListingMode::All, 0, TPartRule::FromSet({3, 4, 5, 8}).WithLargest({4, 7}).WithSmallest({3, 100})),
         [](const Partition& p) {
             // The bound of 7 on the largest part removes 8 from the set, leaving 3, 4 and 5. The
             // lower bound of 4 then excludes the partitions made of 3s alone, and the upper
             // bounds 7 and 100 need no check.
             return std::all_of(p.begin(), p.end(), [](int32_t x) { return x >= 3 && x <= 5; }) && p[0] >= 4;
         }},
        // A mode's K and the rule's bounds on the same thing meet.
        {"largest_5_and_largest_2_to_4", Listing(0, TListingMode::WithMaxPartK, 5, TPartRule().WithLargest({2, 4})),
         [](const Partition&) { return false; }},
        {"largest_5_and_largest_3_to_8_odd", Listing(0, TListingMode::WithMaxPartK, 5, TPartRule::Odd().WithLargest({3, 8})),
         [](const Partition& p) { return p[0] == 5 && AllOdd(p); }},
        {"three_parts_and_parts_2_to_4", Listing(0, TListingMode::WithKParts, 3, TPartRule::DistinctParts().WithParts({2, 4})),
         [](const Partition& p) { return p.size() == 3 && AllDistinct(p); }},
        {"three_parts_and_parts_4_to_6", Listing(0, TListingMode::WithKParts, 3, TPartRule().WithParts({4, 6})),
         [](const Partition&) { return false; }},
        {"parts_2_to_4", Listing(0, TListingMode::All, 0, TPartRule().WithParts({2, 4})),
         [](const Partition& p) { return Within(int64_t(p.size()), 2, 4); }},
        {"parts_1_to_3", Listing(0, TListingMode::All, 0, TPartRule().WithParts({1, 3})),
         [](const Partition& p) { return p.size() <= 3; }},
        {"parts_2_to_5_distinct", Listing(0, TListingMode::All, 0, TPartRule::DistinctParts().WithParts({2, 5})),
         [](const Partition& p) { return Within(int64_t(p.size()), 2, 5) && AllDistinct(p); }},
        {"parts_3_to_4_odd", Listing(0, TListingMode::All, 0, TPartRule::Odd().WithParts({3, 4})),
         [](const Partition& p) { return Within(int64_t(p.size()), 3, 4) && AllOdd(p); }},
        {"parts_1_to_3_distinct_odd", Listing(0, TListingMode::All, 0, TPartRule::Odd(true).WithParts({1, 3})),
         [](const Partition& p) { return p.size() <= 3 && AllOdd(p) && AllDistinct(p); }},
        {"parts_2_to_3_smallest_2_to_4",
         Listing(0, TListingMode::All, 0, TPartRule().WithParts({2, 3}).WithSmallest({2, 4})),
         [](const Partition& p) { return Within(int64_t(p.size()), 2, 3) && Within(p.back(), 2, 4); }},
        {"three_parts_smallest_2_to_4", Listing(0, TListingMode::WithKParts, 3, TPartRule().WithSmallest({2, 4})),
         [](const Partition& p) { return p.size() == 3 && Within(p.back(), 2, 4); }},
        {"three_odd_parts_smallest_2_to_6", Listing(0, TListingMode::WithKParts, 3, TPartRule::Odd().WithSmallest({2, 6})),
         [](const Partition& p) { return p.size() == 3 && AllOdd(p) && Within(p.back(), 2, 6); }},
        {"two_distinct_parts_smallest_at_least_3",
         Listing(0, TListingMode::WithKParts, 2, TPartRule::DistinctParts().WithSmallest({3, INT32_MAX})),
         [](const Partition& p) { return p.size() == 2 && AllDistinct(p) && p.back() >= 3; }},
        {"two_to_three_distinct_odd_parts_smallest_4_to_9",
         Listing(0, TListingMode::All, 0, TPartRule::Odd(true).WithParts({2, 3}).WithSmallest({4, 9})),
         [](const Partition& p) {
             // With odd parts a floor of 4 amounts to a floor of 5, so the smallest part is 5, 7
             // or 9. The bounds need not be sizes the rule allows.
             return Within(int64_t(p.size()), 2, 3) && AllOdd(p) && AllDistinct(p) && Within(p.back(), 4, 9);
         }},
    };
    return cases;
}

class BoundedRanges : public testing::TestWithParam<TRangeCase> {};

// Two checks cover different ground. The enumeration shows that the count means what the option
// says, but it can be afforded just for small N; the listing counts then carry the comparison to
// larger N by another method.
TEST_P(BoundedRanges, count_as_the_filtered_enumeration_up_to_32_and_the_listing_counts_over_the_overlap)
{
    // N is left at 0 here, and the listing must already be recognised as bounded. The question
    // depends on the mode, K and the rule.
    TListing listing = GetParam().Listing;
    ASSERT_TRUE(IsBoundedListing(listing));
    for (int32_t n = 1; n <= 32; ++n) {
        // The list of partitions grows fast with n, to 8349 at n = 32, which is why the
        // enumeration stops there.
        const size_t expected = BruteForce::Where(BruteForce::AllPartitions(n), GetParam().Keeps).size();
        ASSERT_EQ(BoundedListingCount(listing, std::to_string(n)), std::to_string(expected)) << n;
    }
    // Where the listing counts also run: every N to 120, then a stretch
    // further out.
    std::vector<int32_t> ns;
    for (int32_t n = 33; n <= 120; ++n)
        ns.push_back(n);
    // Steps of 3 alternate between even and odd N, which matters for rules with odd parts: three
    // odd parts never sum to an even N.
    for (int32_t n = 1'500; n <= 1'530; n += 3)
        ns.push_back(n);
    for (const int32_t n : ns) {
        // The first count reads N from the text and the second from the listing, so both must be
        // given the same value.
        listing.N = n;
        ASSERT_EQ(BoundedListingCount(listing, std::to_string(n)), BigListingCount(listing)) << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, BoundedRanges, testing::ValuesIn(RangeCases()),
                         [](const testing::TestParamInfo<TRangeCase>& row) { return row.param.Name; });

TEST(BoundedCounts, ranges_that_bound_nothing_or_both_stay_with_the_listing_counts)
{
    // Neither the parts nor the largest part bounded: not a bounded count.
    EXPECT_FALSE(IsBoundedListing(Listing(5, TListingMode::All, 0, TPartRule().WithSmallest({2, 3}))));
    EXPECT_FALSE(IsBoundedListing(Listing(5, TListingMode::All, 0, TPartRule().WithTimes(2))));
    // An upper bound of INT32_MAX counts as no bound, so a floor on the largest part leaves the
    // sizes unlimited.
    EXPECT_FALSE(IsBoundedListing(Listing(5, TListingMode::All, 0, TPartRule().WithLargest({3, INT32_MAX}))));
    // Both bounded: N is at most their product.
    EXPECT_FALSE(IsBoundedListing(Listing(5, TListingMode::All, 0, TPartRule().WithParts({1, 3}).WithLargest({1, 3}))));
    // The bound may come from K as well as from a range: a largest part of 4 with at most 3 parts
    // holds N to 12.
    EXPECT_FALSE(IsBoundedListing(Listing(5, TListingMode::WithMaxPartK, 4, TPartRule().WithParts({1, 3}))));
    EXPECT_FALSE(IsBoundedListing(Listing(5, TListingMode::WithKParts, 3, TPartRule().WithLargest({1, 3}))));
    // Parts bounded with repeats limited has no conjugate of this form.
    EXPECT_FALSE(IsBoundedListing(Listing(5, TListingMode::All, 0, TPartRule().WithParts({1, 3}).WithTimes(2))));
    // A largest part below the set's sizes, or a floor above them: none.
    EXPECT_EQ(BoundedListingCount(Listing(1, TListingMode::All, 0, TPartRule::FromSet({5, 6}).WithLargest({1, 4})),
                                  "1" + std::string(100, '0')),
              "0");
    EXPECT_EQ(BoundedListingCount(Listing(1, TListingMode::All, 0, TPartRule::FromSet({5, 6}).WithSmallest({7, 9})),
                                  "1" + std::string(100, '0')),
              "0");
    // The widest count names the sums: parts of at most 100 sum to 5050.
    EXPECT_EQ(BoundedDegrees(Listing(1, TListingMode::All, 0, TPartRule().WithParts({3, 100}))).Unlimited, 5050);
    // Distinct parts may be used once each, so their sizes are summed under Limited instead of
    // Unlimited: 1 + ... + 1000 = 500,500.
    EXPECT_EQ(BoundedDegrees(Listing(1, TListingMode::All, 0, TPartRule::DistinctParts().WithLargest({2, 1000}))).Limited,
              500500);
    // The sizes up to 100 are unlimited here and sum to 5050, which is more than the count
    // accepts, so it throws although N is small.
    EXPECT_THROW((void)BoundedListingCount(Listing(1, TListingMode::All, 0, TPartRule().WithLargest({3, 100})), "20000"),
                 ERangeError);
}

// N = 10^Digits + Offset in FLINT's integers.
void PowerOfTen(fmpz* value, int digits, int offset)
{
    // The value is both input and output of the calls below, which FLINT allows. The offset is
    // cast to an unsigned type and so must not be negative.
    fmpz_set_ui(value, 10);
    fmpz_pow_ui(value, value, ulong(digits));
    fmpz_add_ui(value, value, ulong(offset));
}

// These N are far beyond any table, so the counts are held to formulas that can be worked out
// exactly. The counts depend on N modulo small numbers, and twelve offsets in a row meet each
// remainder modulo 12 once.
TEST(BoundedCounts, closed_forms_hold_at_ten_to_the_hundred_and_past)
{
    fmpz_t n;
    fmpz_t expected;
    fmpz_init(n);
    fmpz_init(expected);
    for (const int digits : {100, 400, 999}) {
        for (int offset = 0; offset < 12; ++offset) {
            PowerOfTen(n, digits, offset);
            const std::string text = Decimal(n);
            // Parts 1 and 2: a number of 2s from 0 to N / 2.
            fmpz_fdiv_q_ui(expected, n, 2);
            fmpz_add_ui(expected, expected, 1);
            // For N = 5 the formula gives 5 / 2 + 1 = 3, for zero, one or two 2s with the rest in
            // 1s.
            ASSERT_EQ(BoundedCount(text, std::vector<TSizeBound>{{1, -1}, {2, -1}}), Decimal(expected)) << text;
            // Exactly three parts: the integer nearest N^2 / 12.
            fmpz_mul(expected, n, n);
            // Adding half the divisor before the floor division rounds to the nearest integer. For
            // N = 5, (25 + 6) / 12 gives 2: 3 + 1 + 1 and 2 + 2 + 1.
            fmpz_add_ui(expected, expected, 6);
            fmpz_fdiv_q_ui(expected, expected, 12);
            ASSERT_EQ(BoundedListingCount(Listing(1, TListingMode::WithKParts, 3), text), Decimal(expected)) << text;
            // Largest part 2: N - 2 in parts 1 and 2.
            fmpz_sub_ui(expected, n, 2);
            // One 2 is set aside and the rest is free. For N = 5, 3 / 2 + 1 = 2: 2 + 2 + 1 and 2 +
            // 1 + 1 + 1.
            fmpz_fdiv_q_ui(expected, expected, 2);
            fmpz_add_ui(expected, expected, 1);
            ASSERT_EQ(BoundedListingCount(Listing(1, TListingMode::WithMaxPartK, 2), text), Decimal(expected)) << text;
            // Distinct parts with largest part 4: {4,3,2,1} (10) or less.
            ASSERT_EQ(BoundedListingCount(Listing(1, TListingMode::WithMaxPartK, 4, TPartRule::DistinctParts()), text),
                      "0");
        }
    }
    fmpz_clear(n);
    fmpz_clear(expected);
}

// Worked by hand for N >= 3: parts of at most 3 number the integer nearest
// (N + 3)^2 / 12, so a largest part of 2 to 3 (all but the 1s alone) one
// less, and by conjugation 2 to 3 parts as many; a largest part of at most 3
// with a 1 among the parts, those of N - 1; 1 or 2 distinct parts, 1 +
// floor((N - 1) / 2); two odd parts of an even N = 2m, the pairs of odd
// numbers summing to it, floor((m + 1) / 2); three parts with a 1, two parts
// of N - 1, floor((N - 1) / 2).
TEST(BoundedCounts, ranges_at_ten_to_the_hundred_and_past_hold_their_closed_forms)
{
    fmpz_t n;
    fmpz_t expected;
    fmpz_init(n);
    fmpz_init(expected);
    // Leaves the integer nearest (N + shift)^2 / 12 in expected. For N = 5 and a shift of 3 that
    // is (64 + 6) / 12 = 5, the partitions of 5 into parts of at most 3.
    const auto nearestTwelfth = [&](int shift) {
        fmpz_add_ui(expected, n, ulong(shift));
        fmpz_mul(expected, expected, expected);
        fmpz_add_ui(expected, expected, 6);
        fmpz_fdiv_q_ui(expected, expected, 12);
    };
    // Leaves floor((N - less) / 2) in expected. Both helpers overwrite expected, so a value must
    // be used before the next call.
    const auto halfOf = [&](int less) {
        fmpz_sub_ui(expected, n, ulong(less));
        fmpz_fdiv_q_ui(expected, expected, 2);
    };
    for (const int digits : {100, 400}) {
        // Six offsets in a row take in each remainder modulo 6, and with it both parities for the
        // case of two odd parts.
        for (int offset = 0; offset < 6; ++offset) {
            PowerOfTen(n, digits, offset);
            const std::string text = Decimal(n);
            // N has over a hundred digits, so a failure shows just its first three and the offset.
            SCOPED_TRACE(text.substr(0, 3) + "... + " + std::to_string(offset));
            nearestTwelfth(3);
            fmpz_sub_ui(expected, expected, 1);
            EXPECT_EQ(BoundedListingCount(Listing(1, TListingMode::All, 0, TPartRule().WithLargest({2, 3})), text),
                      Decimal(expected));
            EXPECT_EQ(BoundedListingCount(Listing(1, TListingMode::All, 0, TPartRule().WithParts({2, 3})), text),
                      Decimal(expected));
            // Once a 1 is taken off, N - 1 is left in parts of at most 3, and (N - 1) + 3 gives
            // the shift of 2.
            nearestTwelfth(2);
            EXPECT_EQ(BoundedListingCount(
                          Listing(1, TListingMode::All, 0, TPartRule().WithLargest({1, 3}).WithSmallest({1, 1})), text),
                      Decimal(expected));
            // For N = 5 this is 1 + 4 / 2 = 3: the single part 5, then 4 + 1 and 3 + 2.
            halfOf(1);
            fmpz_add_ui(expected, expected, 1);
            EXPECT_EQ(BoundedListingCount(Listing(1, TListingMode::All, 0, TPartRule::DistinctParts().WithParts({1, 2})),
                                          text),
                      Decimal(expected));
            // Two odd parts have an even sum, so an odd N must count 0. For N = 10, m is 5 and (5
            // + 1) / 2 = 3: 9 + 1, 7 + 3 and 5 + 5.
            if (fmpz_is_even(n)) {
                fmpz_fdiv_q_ui(expected, n, 2);
                fmpz_add_ui(expected, expected, 1);
                fmpz_fdiv_q_ui(expected, expected, 2);
            } else {
                fmpz_zero(expected);
            }
            EXPECT_EQ(BoundedListingCount(Listing(1, TListingMode::All, 0, TPartRule::Odd().WithParts({2, 2})), text),
                      Decimal(expected));
            // Computed again because the case of two odd parts has overwritten expected. For N = 5
            // it gives 2: 3 + 1 + 1 and 2 + 2 + 1.
            halfOf(1);
            EXPECT_EQ(BoundedListingCount(Listing(1, TListingMode::WithKParts, 3, TPartRule().WithSmallest({1, 1})), text),
                      Decimal(expected));
        }
    }
    fmpz_clear(n);
    fmpz_clear(expected);
}

// No short closed form is at hand for twenty sizes, so the test checks that separate counts fit
// together. The recurrence ties three of them to each other, and the listing with exactly 20 parts
// must then equal one of the three.
TEST(BoundedCounts, twenty_parts_far_out_keep_the_recurrence_of_the_largest_part)
{
    // Parts of at most K: those with no part K, and those with one taken off:
    // c(K, N) = c(K - 1, N) + c(K, N - K).
    fmpz_t n;
    fmpz_init(n);
    for (const int digits : {100, 999}) {
        PowerOfTen(n, digits, 7);
        const std::string text = Decimal(n);
        // N is lowered in place, so its text has to be taken before this line. From here on n
        // holds N - 20.
        fmpz_sub_ui(n, n, 20);
        const std::string less = Decimal(n);
        std::vector<TSizeBound> nineteen;
        for (int32_t size = 1; size <= 19; ++size)
            nineteen.push_back({size, -1});
        // Copying the nineteen sizes makes sure that the two lists differ in the size 20 and
        // nothing else.
        std::vector<TSizeBound> twenty = nineteen;
        twenty.push_back({20, -1});
        fmpz_t a;
        fmpz_t b;
        fmpz_t c;
        fmpz_init(a);
        fmpz_init(b);
        fmpz_init(c);
        fmpz_set_str(a, BoundedCount(text, twenty).c_str(), 10);
        fmpz_set_str(b, BoundedCount(text, nineteen).c_str(), 10);
        fmpz_set_str(c, BoundedCount(less, twenty).c_str(), 10);
        // The recurrence is tested as c(20, N) - c(19, N) = c(20, N - 20), with the difference
        // formed in a.
        fmpz_sub(a, a, b);
        EXPECT_TRUE(fmpz_equal(a, c)) << digits;
        // About N^19 / (20! 19!): some 19 digits a digit of N, less 36.
        EXPECT_NEAR(double(BoundedCount(text, twenty).size()), 19.0 * digits - 35.0, 2.0) << digits;
        // Exactly 20 parts of N are the parts of at most 20 of N - 20.
        EXPECT_EQ(BoundedListingCount(Listing(1, TListingMode::WithKParts, 20), text), BoundedCount(less, twenty));
        fmpz_clear(a);
        fmpz_clear(b);
        fmpz_clear(c);
    }
    fmpz_clear(n);
}

TEST(BoundedCounts, bad_n_sizes_and_work_past_the_limits_are_refused)
{
    const std::vector<TSizeBound> coins = {{1, -1}, {2, -1}, {5, -1}};
    // The text must be plain digits: an empty string, a letter or a sign of either kind is
    // refused, and so is one digit more than the limit.
    for (const std::string& bad : {std::string(""), std::string("12a"), std::string("-5"), std::string("+5"),
                                   std::string(size_t{MaxBoundedDigits} + 1, '9')})
        EXPECT_THROW((void)BoundedCount(bad, coins), ERangeError) << bad;
    // The longest text allowed must still be counted. With size 1 alone the answer is "1" for any
    // N.
    EXPECT_EQ(BoundedCount(std::string(size_t{MaxBoundedDigits}, '9'), std::vector<TSizeBound>{{1, -1}}), "1");
    EXPECT_THROW((void)BoundedCount("5", std::vector<TSizeBound>{{0, -1}}), ERangeError);
    // A size may be listed once. Two entries for 2 with different limits would leave open which
    // limit holds.
    EXPECT_THROW((void)BoundedCount("5", std::vector<TSizeBound>{{2, -1}, {2, 3}}), ERangeError);
    EXPECT_THROW((void)BoundedCount("5", std::vector<TSizeBound>{{MaxBoundedDegree + 1, -1}}), ERangeError);
    // The size times its limit is what counts here. Dividing by 1000 and adding 1 gives the first
    // multiple of 1000 above MaxBoundedNumerator.
    EXPECT_THROW((void)BoundedCount("5", std::vector<TSizeBound>{{1000, MaxBoundedNumerator / 1000 + 1}}), ERangeError);
    EXPECT_EQ(BoundedCount("0", coins), "1");
    // Sizes 1 .. 100 sum to 5050, past the degree; 1 .. 40 at 10^200 work
    // past the limit.
    EXPECT_THROW((void)BoundedListingCount(Listing(1, TListingMode::WithKParts, 100), "1" + std::string(100, '0')),
                 ERangeError);
    const std::string big = "1" + std::string(200, '0');
    // The sizes 1 .. 40 sum to just 820, so this case is about the work. Measuring it first shows
    // that the throw on the next line has this cause.
    EXPECT_GT(BoundedListingWork(Listing(1, TListingMode::WithKParts, 40), big), MaxBoundedWork);
    EXPECT_THROW((void)BoundedListingCount(Listing(1, TListingMode::WithKParts, 40), big), ERangeError);
    // A listing of all partitions bounds neither the parts nor their number, so it is refused even
    // at an N as small as 100.
    EXPECT_THROW((void)BoundedListingCount(Listing(1), "100"), ERangeError);
    // As with the listing counts, N = 0 is refused for a listing, while BoundedCount gives "1" for
    // it.
    EXPECT_THROW((void)BoundedListingCount(Listing(1, TListingMode::WithKParts, 3), "0"), ERangeError);
    // K above N counts 0 before any limit on the sizes up to K.
    EXPECT_EQ(BoundedListingCount(Listing(1, TListingMode::WithKParts, INT32_MAX), "99999"), "0");
    EXPECT_EQ(BoundedListingCount(Listing(1, TListingMode::WithMaxPartK, 100'000), "99999"), "0");
    EXPECT_TRUE(BoundedListingHasNone(Listing(1, TListingMode::WithKParts, 100'000), "99999"));
    // At K = N there is one partition, N ones, so the shortcut must stop exactly there and leave
    // the case to the full count.
    EXPECT_FALSE(BoundedListingHasNone(Listing(1, TListingMode::WithKParts, 100'000), "100000"));
    // False does not promise a partition: 1 cannot be paid in 3s, yet the shortcut says nothing
    // about it. It answers for K above N, not for what a set can reach.
    EXPECT_FALSE(BoundedListingHasNone(Listing(1, TListingMode::All, 0, TPartRule::FromSet({3})), "1"));
    // K at the top of its range is measured, not listed.
    EXPECT_EQ(BoundedDegrees(Listing(1, TListingMode::WithKParts, INT32_MAX)).Unlimited,
              int64_t{INT32_MAX} * (int64_t{INT32_MAX} + 1) / 2);
}

} // namespace
