// SPDX-License-Identifier: MIT
#include "BigCounts.h"
#include "DistinctSeries.h"
#include "BruteForce.h"
#include "Checked.h"

#include <gtest/gtest.h>

#include <flint/flint.h>
#include <flint/fmpz.h>
#include <flint/fmpz_vec.h>

#include <set>
#include <string>
#include <vector>

namespace {

using BruteForce::Int128;
using BruteForce::Partition;

// The loop works from the last digit forward and puts each new digit in front: 405 grows as "5",
// "05", "405". The value must not be negative, because the loop would then end at once and give an
// empty string.
std::string Decimal(Int128 value)
{
    // Zero would leave the loop with no digit at all. It does occur: the table test expects 0 at k
    // = 406.
    if (value == 0)
        return "0";
    std::string digits;
    for (; value > 0; value /= 10)
        digits.insert(digits.begin(), char('0' + int(value % 10)));
    return digits;
}

// With the defaults this is the listing of all partitions of n. Calls with TListingMode::All that
// also need a rule pass k as 0 to reach the last argument.
TListing Listing(int32_t n, TListingMode mode = TListingMode::All, int32_t k = 0, TPartRule rule = {})
{
    TListing listing;
    listing.N = n;
    listing.Mode = mode;
    listing.K = k;
    listing.Rule = std::move(rule);
    return listing;
}

// p(0 .. Last) by Euler's pentagonal number recurrence, p(n) = sum over k >= 1
// of (-1)^(k+1) (p(n - k(3k-1)/2) + p(n - k(3k+1)/2)), in FLINT integers.
std::vector<std::string> PentagonalCounts(int32_t last)
{
    // The vector starts as zeros, so each p(n) can be summed in place. The recurrence itself
    // starts from p(0) = 1.
    fmpz* p = _fmpz_vec_init(last + 1);
    fmpz_one(p + 0);
    for (int64_t n = 1; n <= last; ++n) {
        // The loop needs no upper bound on k, since k(3k-1)/2 grows until the first index falls
        // below 0. The second index is the smaller one and may be negative while the first is not.
        // For n = 5, k = 1 adds p(4) + p(3) = 5 + 3, and k = 2 subtracts p(0) = 1 and skips p(-2),
        // which gives 7.
        for (int64_t k = 1;; ++k) {
            const int64_t first = n - k * (3 * k - 1) / 2;
            if (first < 0)
                break;
            const int64_t second = n - k * (3 * k + 1) / 2;
            if (k % 2 == 1) {
                fmpz_add(p + n, p + n, p + first);
                if (second >= 0)
                    fmpz_add(p + n, p + n, p + second);
            } else {
                fmpz_sub(p + n, p + n, p + first);
                if (second >= 0)
                    fmpz_sub(p + n, p + n, p + second);
            }
        }
    }
    std::vector<std::string> decimal;
    for (int64_t n = 0; n <= last; ++n) {
        // Given a null buffer, FLINT allocates the string itself. It is copied into the vector
        // first and then released with flint_free, the counterpart of FLINT's allocator.
        char* text = fmpz_get_str(nullptr, 10, p + n);
        decimal.emplace_back(text);
        flint_free(text);
    }
    _fmpz_vec_clear(p, last + 1);
    return decimal;
}

struct TRuleCase {
    const char* Name;
    TPartRule Rule;
};

// The sets differ in what they can reach. {3, 2} is given out of order and has no partition of 1,
// so a count of "0" is compared too, and {3 .. 9} with distinct parts has none of 1 or 2.
std::vector<TRuleCase> Rules()
{
    return {{"any", TPartRule()},
            {"distinct", TPartRule::DistinctParts()},
            {"odd", TPartRule::Odd()},
            {"distinct_odd", TPartRule::Odd(true)},
            {"coins", TPartRule::FromSet({1, 2, 5, 10, 20})},
            {"distinct_coins", TPartRule::FromSet({1, 2, 5, 10, 20}, true)},
            {"two_and_three", TPartRule::FromSet({3, 2})},
            {"distinct_from_three_up", TPartRule::FromSet({3, 4, 5, 6, 7, 8, 9}, true)}};
}

class BigCountsUnderRules : public testing::TestWithParam<TRuleCase> {};

// The rule is applied here a second time, part by part, to an explicit list of the partitions of
// n. The three modes are then compared with plain counts over the partitions kept, so the expected
// values owe nothing to the counting code.
TEST_P(BigCountsUnderRules, every_mode_matches_the_filtered_enumeration_for_n_up_to_24)
{
    const TPartRule& rule = GetParam().Rule;
    for (int32_t n = 1; n <= 24; ++n) {
        const std::vector<Partition> kept = BruteForce::Where(BruteForce::AllPartitions(n), [&](const Partition& p) {
            // A set drops repeats, so it is smaller than the partition exactly when some part
            // occurs twice: {3, 1, 1} gives a set of 2 against 3 parts.
            if (rule.Distinct() && std::set<int32_t>(p.begin(), p.end()).size() != p.size())
                return false;
            return std::all_of(p.begin(), p.end(), [&](int32_t part) {
                if (rule.Sizes() == TPartRule::TSizes::Odd)
                    return part % 2 == 1;
                if (rule.Sizes() == TPartRule::TSizes::FromSet)
                    return std::find(rule.Set().begin(), rule.Set().end(), part) != rule.Set().end();
                return true;
            });
        });
        ASSERT_EQ(BigListingCount(Listing(n, TListingMode::All, 0, rule)), std::to_string(kept.size())) << n;
        // k goes one past n on purpose. No partition of n has n + 1 parts or a part n + 1, so both
        // modes must answer "0" there.
        for (int32_t k = 1; k <= n + 1; ++k) {
            const auto withParts = std::count_if(kept.begin(), kept.end(), [k](const Partition& p) { return int32_t(p.size()) == k; });
            // This reads the first part as the largest, so it depends on the enumeration giving
            // parts in descending order.
            const auto withLargest = std::count_if(kept.begin(), kept.end(), [k](const Partition& p) { return p[0] == k; });
            ASSERT_EQ(BigListingCount(Listing(n, TListingMode::WithKParts, k, rule)), std::to_string(withParts))
                << n << " with " << k << " parts";
            ASSERT_EQ(BigListingCount(Listing(n, TListingMode::WithMaxPartK, k, rule)), std::to_string(withLargest))
                << n << " with largest part " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, BigCountsUnderRules, testing::ValuesIn(Rules()),
                         [](const testing::TestParamInfo<TRuleCase>& row) { return row.param.Name; });

TEST(BigCounts, p_of_n_agrees_with_the_pentagonal_recurrence_past_64_bits)
{
    const std::vector<std::string> pentagonal = PentagonalCounts(10'000);
    // 405 and 406 lie on either side of the largest value of a signed 64-bit integer, so a count
    // that wrapped would show at the second of them.
    for (const int32_t n : {1, 2, 405, 406, 2'000, 9'999, 10'000}) {
        EXPECT_EQ(BigPartitionCount(n), pentagonal[size_t(n)]) << n;
        EXPECT_EQ(BigListingCount(Listing(n)), pentagonal[size_t(n)]) << n;
    }
    // Under the rule that allows every size from 1 to N the sweep counts p(N) its own way.
    std::vector<int32_t> every(10'000);
    for (int32_t size = 1; size <= 10'000; ++size)
        every[size_t(size - 1)] = size;
    EXPECT_EQ(BigListingCount(Listing(10'000, TListingMode::All, 0, TPartRule::FromSet(every))), pentagonal[10'000]);
}

TEST(BigCounts, p_of_a_billion_has_35219_digits)
{
    // The digit count is checked, not the digits. The leading term e^(pi sqrt(2n/3)) / (4n
    // sqrt(3)) is about 10^35218.2 at n = 10^9, which has 35,219 digits.
    EXPECT_EQ(BigPartitionCount(1'000'000'000).size(), 35'219u);
}

// Conjugation turns k parts into a largest part k, so both modes are held to the same expected
// value. The values of k sit around the half of 405: from k = 203 on, n - k is no larger than k
// and the bound on the parts no longer cuts anything off. At k = 405 the table is read at 0, which
// has one partition, the empty one.
TEST(BigCounts, counts_by_parts_at_405_match_the_coin_change_table_in_128_bits)
{
    const auto atMost = BruteForce::PartsAtMost(405);
    for (const int32_t k : {1, 2, 3, 100, 202, 203, 300, 404, 405, 406}) {
        // Exactly k parts: take one from each, n - k into parts of at most k.
        const Int128 expected = k > 405 ? 0 : atMost[size_t(405 - k)][size_t(k)];
        EXPECT_EQ(BigListingCount(Listing(405, TListingMode::WithKParts, k)), Decimal(expected)) << k;
        EXPECT_EQ(BigListingCount(Listing(405, TListingMode::WithMaxPartK, k)), Decimal(expected)) << k;
    }
}

// Splitting the partitions by their number of parts must give back the whole. The check is made
// against the pentagonal recurrence for plain partitions and against the mode All for distinct
// parts.
TEST(BigCounts, counts_by_parts_add_up_to_the_whole)
{
    const std::vector<std::string> pentagonal = PentagonalCounts(600);
    fmpz_t sum, term;
    fmpz_init(sum);
    fmpz_init(term);
    // Parts are at least 1, so a partition of 600 has between 1 and 600 of them and the sum leaves
    // none out.
    for (int32_t k = 1; k <= 600; ++k) {
        fmpz_set_str(term, BigListingCount(Listing(600, TListingMode::WithKParts, k)).c_str(), 10);
        fmpz_add(sum, sum, term);
    }
    char* text = fmpz_get_str(nullptr, 10, sum);
    EXPECT_EQ(std::string(text), pentagonal[600]);
    flint_free(text);

    // Distinct parts: 3000 has at most 76 of them (1 + ... + 77 > 3000).
    const TPartRule distinct = TPartRule::DistinctParts();
    fmpz_zero(sum);
    // The last step, k = 77, should add 0: the least sum of 77 distinct parts is 77 * 78 / 2 =
    // 3003, while 76 of them need 2926.
    for (int32_t k = 1; k <= 77; ++k) {
        fmpz_set_str(term, BigListingCount(Listing(3'000, TListingMode::WithKParts, k, distinct)).c_str(), 10);
        fmpz_add(sum, sum, term);
    }
    text = fmpz_get_str(nullptr, 10, sum);
    EXPECT_EQ(std::string(text), BigListingCount(Listing(3'000, TListingMode::All, 0, distinct)));
    flint_free(text);
    fmpz_clear(sum);
    fmpz_clear(term);
}

TEST(BigCounts, distinct_parts_are_as_many_as_odd_parts_at_ten_thousand)
{
    const std::string odd = BigListingCount(Listing(10'000, TListingMode::All, 0, TPartRule::Odd()));
    // Both go through the pentagonal series over p: check them against the
    // set of every size, distinct, swept size by size.
    std::vector<int32_t> every(10'000);
    for (int32_t size = 1; size <= 10'000; ++size)
        every[size_t(size - 1)] = size;
    EXPECT_EQ(BigListingCount(Listing(10'000, TListingMode::All, 0, TPartRule::FromSet(every, true))), odd);
    EXPECT_EQ(BigListingCount(Listing(10'000, TListingMode::All, 0, TPartRule::DistinctParts())), odd);
    // Equal strings alone would also pass if the three counts were wrong in the same trivial way,
    // such as "0". The length rules that out.
    EXPECT_GT(odd.size(), 60u);
}

TEST(DistinctSeries, q_of_n_matches_the_product_of_one_plus_x_to_the_k_for_n_up_to_1500)
{
    // prod (1 + x^k) for k up to 1500, multiplied in factor by factor.
    constexpr int32_t last = 1'500;
    fmpz* q = _fmpz_vec_init(last + 1);
    fmpz_one(q + 0);
    // n runs downwards so that q[n - k] has not yet been multiplied by the factor for k. Running
    // upwards would use k again and again: for k = 1 it would turn 1 into 1 + x + x^2 + ...
    // instead of 1 + x.
    for (int32_t k = 1; k <= last; ++k)
        for (int32_t n = last; n >= k; --n)
            fmpz_add(q + n, q + n, q + n - k);
    for (int32_t n = 0; n <= last; ++n) {
        char* text = fmpz_get_str(nullptr, 10, q + n);
        const std::string expected(text);
        flint_free(text);
        ASSERT_EQ(BigDistinctCount(n), expected) << n;
        // A listing refuses N = 0, while BigDistinctCount answers it with "1", so the two are
        // compared from 1 on.
        if (n >= 1) {
            ASSERT_EQ(BigListingCount(Listing(n, TListingMode::All, 0, TPartRule::DistinctParts())), expected) << n;
            ASSERT_EQ(BigListingCount(Listing(n, TListingMode::All, 0, TPartRule::Odd())), expected) << n;
        }
    }
    _fmpz_vec_clear(q, last + 1);
    // A fixed value stands apart from both the product and the series.
    EXPECT_EQ(BigDistinctCount(100), "444793");
}

TEST(DistinctSeries, q_of_n_is_odd_exactly_at_the_pentagonal_numbers_far_out)
{
    // prod (1 + x^k) = prod (1 - x^k) mod 2, and Euler's pentagonal theorem:
    // q(n) is odd exactly when n = k(3k-1)/2 or k(3k+1)/2. Around 200,000:
    // k = 365 gives 199,655 and 200,020.
    const std::vector<std::pair<int64_t, bool>> cases = {
        {199'654, false}, {199'655, true}, {199'656, false}, {200'019, false}, {200'020, true}, {200'021, false}};
    for (const auto& [n, odd] : cases) {
        const std::string q = BigDistinctCount(n);
        ASSERT_GT(q.size(), 340u) << n;
        // Ten is even, so the last decimal digit alone gives the parity of the whole count.
        EXPECT_EQ((q.back() - '0') % 2 == 1, odd) << n;
    }
}

TEST(DistinctSeries, n_outside_its_range_is_refused_and_the_listing_names_its_limit)
{
    EXPECT_THROW((void)BigDistinctCount(-1), ERangeError);
    EXPECT_THROW((void)BigDistinctCount(MaxBigDistinctN + 1), ERangeError);
    EXPECT_EQ(BigDistinctCount(0), "1");
    EXPECT_EQ(BigListingMaxN(Listing(5, TListingMode::All, 0, TPartRule::Odd())), MaxBigDistinctN);
    EXPECT_EQ(BigListingMaxN(Listing(5, TListingMode::All, 0, TPartRule::DistinctParts())), MaxBigDistinctN);
    EXPECT_EQ(BigListingMaxN(Listing(5, TListingMode::All, 0, TPartRule::Odd(true))), MaxBigListingN);
    // The wider limit goes with plain odd or plain distinct parts in the mode All. Adding a number
    // of parts, or asking for both odd and distinct, brings the listing back to MaxBigListingN.
    EXPECT_EQ(BigListingMaxN(Listing(5, TListingMode::WithKParts, 2, TPartRule::DistinctParts())), MaxBigListingN);
    EXPECT_THROW((void)BigListingCount(Listing(MaxBigListingN + 1, TListingMode::All, 0, TPartRule::Odd(true))),
                 ERangeError);
}

TEST(BigCounts, the_coins_pay_two_hundred_in_73682_ways)
{
    EXPECT_EQ(BigListingCount(Listing(200, TListingMode::All, 0, TPartRule::FromSet({1, 2, 5, 10, 20, 50, 100, 200}))),
              "73682");
}

TEST(BigCounts, arguments_outside_the_ranges_are_refused)
{
    EXPECT_THROW((void)BigPartitionCount(-1), ERangeError);
    EXPECT_THROW((void)BigPartitionCount(MaxBigPartitionN + 1), ERangeError);
    // N = 0 is refused for a listing, though BigPartitionCount takes it below and gives "1" for
    // the empty partition.
    EXPECT_THROW((void)BigListingCount(Listing(0)), ERangeError);
    EXPECT_THROW((void)BigListingCount(Listing(MaxBigListingN + 1)), ERangeError);
    EXPECT_THROW((void)BigListingCount(Listing(10, TListingMode::WithKParts, -1)), ERangeError);
    EXPECT_EQ(BigPartitionCount(0), "1");
}

TEST(BigCounts, a_set_with_exactly_k_parts_past_its_step_limit_is_refused_before_any_table)
{
    std::vector<int32_t> every(10'000);
    for (int32_t size = 1; size <= 10'000; ++size)
        every[size_t(size - 1)] = size;
    const TListing huge = Listing(10'000, TListingMode::WithKParts, 5'000, TPartRule::FromSet(every));
    // 10,000 sizes x 5,001 rows x 5,001 columns.
    EXPECT_EQ(BigSetSteps(huge), int64_t{10'000} * 5'001 * 5'001);
    EXPECT_THROW((void)BigListingCount(huge), ERangeError);
    // The same N and K without a set cost no set steps, so this limit does not touch them.
    EXPECT_EQ(BigSetSteps(Listing(10'000, TListingMode::WithKParts, 5'000)), 0);
}

} // namespace
