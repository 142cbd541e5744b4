// SPDX-License-Identifier: MIT
#include "BigCountTables.h"
#include "BigCounts.h"
#include "BoltzmannDraws.h"
#include "BruteForce.h"
#include "Checked.h"
#include "DistinctSeries.h"

#include <gtest/gtest.h>

#include <flint/fmpz.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using BruteForce::Partition;

Partition Expanded(const std::vector<TPartPower>& powers)
{
    Partition parts;
    for (const TPartPower& power : powers)
        parts.insert(parts.end(), size_t(power.Times), int32_t(power.Part));
    return parts;
}

bool Fits(TDrawnParts kind, const Partition& p)
{
    if (kind == TDrawnParts::Distinct)
        return std::set<int32_t>(p.begin(), p.end()).size() == p.size();
    if (kind == TDrawnParts::Odd)
        return std::all_of(p.begin(), p.end(), [](int32_t part) { return part % 2 == 1; });
    return true;
}

// a / b for two decimal integers of any size, as a double.
double Ratio(const std::string& a, const std::string& b)
{
    fmpz_t x;
    fmpz_t y;
    fmpz_init(x);
    fmpz_init(y);
    fmpz_set_str(x, a.c_str(), 10);
    fmpz_set_str(y, b.c_str(), 10);
    // Both shifted to keep 60 bits of the larger.
    const slong shift = std::max<slong>(slong(fmpz_bits(y)) - 60, 0);
    fmpz_fdiv_q_2exp(x, x, ulong(shift));
    fmpz_fdiv_q_2exp(y, y, ulong(shift));
    const double ratio = fmpz_get_d(x) / fmpz_get_d(y);
    fmpz_clear(x);
    fmpz_clear(y);
    return ratio;
}

struct TKindCase {
    const char* Name;
    TDrawnParts Kind;
};

class BoltzmannDraws : public testing::TestWithParam<TKindCase> {};

TEST_P(BoltzmannDraws, every_draw_is_a_partition_of_n_with_the_parts_asked_largest_first)
{
    std::mt19937_64 random(7);
    for (const int64_t n : {1, 2, 3, 10, 377, 5'000, 123'457}) {
        for (int i = 0; i < 20; ++i) {
            const std::vector<TPartPower> powers = BoltzmannDraw(n, GetParam().Kind, random);
            int64_t sum = 0;
            for (size_t j = 0; j < powers.size(); ++j) {
                ASSERT_GE(powers[j].Times, 1);
                ASSERT_GE(powers[j].Part, 1);
                if (j > 0) {
                    ASSERT_LT(powers[j].Part, powers[j - 1].Part);
                }
                sum += powers[j].Part * powers[j].Times;
            }
            ASSERT_EQ(sum, n);
            ASSERT_TRUE(Fits(GetParam().Kind, Expanded(powers))) << n;
        }
    }
}

TEST_P(BoltzmannDraws, draws_of_small_n_are_uniform_by_chi_squared)
{
    // Against the enumeration: each partition of 9 with the parts asked
    // (30 of all, 8 into distinct or odd parts) equally often.
    constexpr int32_t n = 9;
    const std::vector<Partition> all = BruteForce::Where(BruteForce::AllPartitions(n),
                                                         [&](const Partition& p) { return Fits(GetParam().Kind, p); });
    std::map<Partition, int64_t> seen;
    for (const Partition& p : all)
        seen[p] = 0;
    std::mt19937_64 random(20261224);
    constexpr int draws = 40'000;
    for (int i = 0; i < draws; ++i) {
        const Partition p = Expanded(BoltzmannDraw(n, GetParam().Kind, random));
        ASSERT_EQ(seen.count(p), 1u);
        ++seen[p];
    }
    const double expected = double(draws) / double(all.size());
    double chi = 0;
    for (const auto& [p, times] : seen)
        chi += (double(times) - expected) * (double(times) - expected) / expected;
    // The 99.99 % points of chi-squared with 29 and 7 degrees of freedom.
    EXPECT_LT(chi, all.size() == 30 ? 65.2 : 29.9) << all.size();
}

INSTANTIATE_TEST_SUITE_P(Kinds, BoltzmannDraws,
                         testing::Values(TKindCase{"any", TDrawnParts::Any}, TKindCase{"distinct", TDrawnParts::Distinct},
                                         TKindCase{"odd", TDrawnParts::Odd}),
                         [](const testing::TestParamInfo<TKindCase>& row) { return row.param.Name; });

// The share of Draws with at least j ones against Law(j), within five
// standard deviations of a binomial count.
template <typename Law>
void ExpectOnesLaw(int64_t n, TDrawnParts kind, int draws, const std::vector<int64_t>& js, Law law)
{
    std::mt19937_64 random(99);
    std::vector<int64_t> ones;
    for (int i = 0; i < draws; ++i) {
        const std::vector<TPartPower> powers = BoltzmannDraw(n, kind, random);
        ones.push_back(powers.back().Part == 1 ? powers.back().Times : 0);
    }
    for (const int64_t j : js) {
        const double p = law(j);
        const double seen = double(std::count_if(ones.begin(), ones.end(), [j](int64_t o) { return o >= j; }));
        const double sigma = std::sqrt(draws * p * (1 - p));
        EXPECT_NEAR(seen, draws * p, 5 * sigma + 1) << "j = " << j << ", P = " << p;
    }
}

TEST(BoltzmannDrawsFarOut, the_number_of_ones_has_the_law_of_uniform_partitions)
{
    // A uniform partition of N has at least j ones with p(N - j) / p(N):
    // taking j ones off is a bijection onto the partitions of N - j.
    constexpr int64_t n = 20'000;
    const std::string all = BigPartitionCount(n);
    ExpectOnesLaw(n, TDrawnParts::Any, 2'500, {1, 30, 75, 160, 320},
                  [&](int64_t j) { return Ratio(BigPartitionCount(n - j), all); });
    // Into odd parts likewise, q(N - j) / q(N).
    const std::string odd = BigDistinctCount(n);
    ExpectOnesLaw(n, TDrawnParts::Odd, 2'500, {1, 50, 150, 320, 640},
                  [&](int64_t j) { return Ratio(BigDistinctCount(n - j), odd); });
}

TEST(BoltzmannDrawsFarOut, a_part_1_comes_in_distinct_draws_as_often_as_the_counts_say)
{
    // Distinct partitions of N with a part 1 are those of N - 1 without one:
    // a(N) = q(N - 1) - a(N - 1), so a(N) = q(N-1) - q(N-2) + q(N-3) - ...
    constexpr int32_t n = 3'000;
    TListing listing;
    listing.N = n;
    listing.Rule = TPartRule::DistinctParts();
    const std::vector<std::string> q = BigListingCounts(listing, 1);
    fmpz_t with;
    fmpz_t term;
    fmpz_init(with);
    fmpz_init(term);
    for (int32_t i = 1; i < n; ++i) {
        fmpz_set_str(term, q[size_t(n - i - 1)].c_str(), 10);
        if (i % 2 == 1)
            fmpz_add(with, with, term);
        else
            fmpz_sub(with, with, term);
    }
    // q(0) = 1 ends the sum at i = N.
    if (n % 2 == 1)
        fmpz_add_ui(with, with, 1);
    else
        fmpz_sub_ui(with, with, 1);
    char* text = fmpz_get_str(nullptr, 10, with);
    const double p = Ratio(text, q.back());
    flint_free(text);
    fmpz_clear(with);
    fmpz_clear(term);
    std::mt19937_64 random(5);
    constexpr int draws = 4'000;
    int seen = 0;
    for (int i = 0; i < draws; ++i)
        seen += BoltzmannDraw(n, TDrawnParts::Distinct, random).back().Part == 1 ? 1 : 0;
    EXPECT_GT(p, 0.2);
    EXPECT_LT(p, 0.8);
    EXPECT_NEAR(seen, draws * p, 5 * std::sqrt(draws * p * (1 - p)) + 1);
}

TEST(BoltzmannDrawsFarOut, a_seed_gives_the_same_draws_and_n_outside_the_range_is_refused)
{
    std::mt19937_64 first(42);
    std::mt19937_64 second(42);
    EXPECT_EQ(BoltzmannDraw(100'000, TDrawnParts::Any, first), BoltzmannDraw(100'000, TDrawnParts::Any, second));
    EXPECT_THROW((void)BoltzmannDraw(0, TDrawnParts::Any, first), ERangeError);
    EXPECT_THROW((void)BoltzmannDraw(MaxBoltzmannN + 1, TDrawnParts::Odd, first), ERangeError);
}

} // namespace
