// SPDX-License-Identifier: MIT
// Ranks past 64 bits: the 192-bit counts, ranks, walk and draws of a listing
// of N up to 3,080, against ranks by descent over counts made here with
// FLINT's integers (for rules that limit each size's times), against the
// 64-bit path wherever both run, and against p(N) from FLINT and SymPy.
#include "Constraints.h"
#include "BigCounts.h"
#include "WideConstraints.h"

#include <gtest/gtest.h>

#include <flint/arith.h>
#include <flint/flint.h>
#include <flint/fmpz.h>
#include <flint/fmpz_vec.h>

#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using TParts = std::vector<int32_t>;
constexpr int32_t Any = std::numeric_limits<int32_t>::max();

std::string Text(const fmpz_t Value)
{
    char* const text = fmpz_get_str(nullptr, 10, Value);
    std::string result(text);
    flint_free(text);
    return result;
}

// Counts of the partitions whose part s appears at most MostOf(s) times
// (0: not allowed): Below[v][r], the ways to make r of sizes below v, by
// adding one size at a time with each of its allowed times.
class TDescent {
public:
    TDescent(int32_t AN, std::function<int32_t(int32_t)> AMostOf) : N(AN), MostOf(std::move(AMostOf))
    {
        Below.resize(size_t(N) + 2);
        for (auto& row : Below)
            row = _fmpz_vec_init(N + 1);
        fmpz_one(Below[1] + 0);
        for (int32_t v = 1; v <= N; ++v) {
            // Sizes below v + 1: those below v, and v any allowed times.
            const int32_t most = std::min(MostOf(v), N / v);
            for (int32_t r = 0; r <= N; ++r)
                for (int32_t t = 0; t <= most && t * v <= r; ++t)
                    fmpz_add(Below[size_t(v) + 1] + r, Below[size_t(v) + 1] + r, Below[size_t(v)] + (r - t * v));
        }
    }
    ~TDescent()
    {
        for (auto& row : Below)
            _fmpz_vec_clear(row, N + 1);
    }
    TDescent(const TDescent&) = delete;
    TDescent& operator=(const TDescent&) = delete;

    std::string Count() const { return Text(Below[size_t(N) + 1] + N); }

    // The rank of Parts: one more than the members before it, which agree
    // with it up to some block and then hold a larger size there, or the
    // same size more times.
    std::string RankOf(const TParts& Parts) const
    {
        fmpz_t rank;
        fmpz_init_set_ui(rank, 1);
        int32_t rest = N;
        int32_t previous = N + 1;
        for (size_t at = 0; at < Parts.size();) {
            size_t end = at;
            while (end < Parts.size() && Parts[end] == Parts[at])
                ++end;
            const int32_t size = Parts[at];
            const int32_t times = int32_t(end - at);
            for (int32_t v = size + 1; v < previous && v <= rest; ++v)
                for (int32_t t = 1; t <= MostOf(v) && t * v <= rest; ++t)
                    fmpz_add(rank, rank, Below[size_t(v)] + (rest - t * v));
            for (int32_t t = times + 1; t <= MostOf(size) && t * size <= rest; ++t)
                fmpz_add(rank, rank, Below[size_t(size)] + (rest - t * size));
            rest -= times * size;
            previous = size;
            at = end;
        }
        std::string result = Text(rank);
        fmpz_clear(rank);
        return result;
    }

private:
    int32_t N;
    std::function<int32_t(int32_t)> MostOf;
    std::vector<fmpz*> Below;
};

TParts At(const TWideConstraintCounts& Counts, const TWideCount& Rank)
{
    TCheckedArray<int32_t> parts;
    TWideConstrainedWalk walk(Counts, parts);
    walk.Start(Rank);
    return {walk.Current().begin(), walk.Current().end()};
}

TWideCount Wide(const std::string& Decimal)
{
    TWideCount value;
    EXPECT_TRUE(WideFromDecimal(Decimal, value)) << Decimal;
    return value;
}

struct TDescentCase {
    const char* Name;
    int32_t N;
    TPartRule Rule;
    std::function<int32_t(int32_t)> MostOf;
};

const auto anySize = [](int32_t) { return Any; };

} // namespace

TEST(WideRanks, RanksAndCountsAgreeWithADescentOverFlintCounts)
{
    const TDescentCase cases[] = {
        {"all of 2000", 2000, TPartRule(), anySize},
        {"distinct of 2000", 2000, TPartRule::DistinctParts(), [](int32_t) { return 1; }},
        {"odd of 1500", 1500, TPartRule::Odd(), [](int32_t s) { return s % 2 == 1 ? Any : 0; }},
        {"each at most 3 times, 900", 900, TPartRule().WithTimes(3), [](int32_t) { return 3; }},
        {"from {1:3,2,5:2,7,11,30}, 1000", 1000,
         TPartRule::FromSetWithLimits({{1, 3}, {2, 0}, {5, 2}, {7, 0}, {11, 0}, {30, 0}}),
         [](int32_t s) { return s == 1 ? 3 : s == 5 ? 2 : (s == 2 || s == 7 || s == 11 || s == 30) ? Any : 0; }},
    };
    for (const TDescentCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TDescent descent(c.N, c.MostOf);
        const TWideConstraintCounts counts(TListing{c.N, TListingMode::All, 0, c.Rule});
        const TWideCount total = counts.Total();
        ASSERT_EQ(WideDecimal(total), descent.Count());
        std::mt19937_64 random(7);
        std::vector<TWideCount> ranks{TWideCount{1}, TWideCount{2}, total};
        for (int i = 0; i < 40; ++i)
            ranks.push_back(DrawWideRank(total, random));
        for (const TWideCount& rank : ranks) {
            const TParts parts = At(counts, rank);
            ASSERT_TRUE(IsMemberOf(TListing{c.N, TListingMode::All, 0, c.Rule}, parts)) << WideDecimal(rank);
            ASSERT_EQ(descent.RankOf(parts), WideDecimal(rank));
            ASSERT_EQ(WideConstrainedRankOf(counts, parts), rank);
        }
    }
}

TEST(WideRanks, CountsAreFlintsAndSympysP)
{
    // p(2000) from SymPy's npartitions.
    const TWideConstraintCounts all(TListing{2000, TListingMode::All, 0, TPartRule()});
    EXPECT_EQ(WideDecimal(all.Total()), "4720819175619413888601432406799959512200344166");
    // The limit: twice p(3080) fits 192 bits, twice p(3081) does not.
    fmpz_t p, twice;
    fmpz_init(p);
    fmpz_init(twice);
    arith_number_of_partitions(p, MaxWideRankN);
    fmpz_mul_ui(twice, p, 2);
    EXPECT_LE(fmpz_bits(twice), 192U);
    const TWideConstraintCounts last(TListing{MaxWideRankN, TListingMode::All, 0, TPartRule()});
    EXPECT_EQ(WideDecimal(last.Total()), Text(p));
    arith_number_of_partitions(p, MaxWideRankN + 1);
    fmpz_mul_ui(twice, p, 2);
    EXPECT_GT(fmpz_bits(twice), 192U);
    fmpz_clear(p);
    fmpz_clear(twice);
}

namespace {

struct TBoundedCase {
    const char* Name;
    TListingMode Mode;
    int32_t K;
    TPartRule Rule;
    // The first and the last member at the N of the row, by hand.
    std::function<TParts(int32_t)> First;
    std::function<TParts(int32_t)> Last;
};

TParts Ones(int32_t N)
{
    return TParts(size_t(N), 1);
}

const TBoundedCase BoundedCases[] = {
    {"all", TListingMode::All, 0, TPartRule(), [](int32_t n) { return TParts{n}; }, Ones},
    {"exactly 7 parts", TListingMode::WithKParts, 7, TPartRule(),
     [](int32_t n) { return TParts{n - 6, 1, 1, 1, 1, 1, 1}; },
     [](int32_t n) {
         TParts parts(7, n / 7);
         for (int32_t i = 0; i < n % 7; ++i)
             parts[size_t(i)] += 1;
         return parts;
     }},
    {"largest part 40", TListingMode::WithMaxPartK, 40, TPartRule(),
     [](int32_t n) {
         TParts parts(size_t(n / 40), 40);
         if (n % 40)
             parts.push_back(n % 40);
         return parts;
     },
     [](int32_t n) {
         TParts parts{40};
         parts.resize(size_t(n - 39), 1);
         return parts;
     }},
    {"10 to 40 parts, each at most 3 times, smallest 2 to 9", TListingMode::All, 0,
     TPartRule().WithParts({10, 40}).WithTimes(3).WithSmallest({2, 9}), nullptr, nullptr},
    {"distinct, 20 parts", TListingMode::All, 0, TPartRule::DistinctParts().WithParts(TBounds::Exactly(20)), nullptr,
     nullptr},
    {"odd, largest 101 to 301", TListingMode::All, 0, TPartRule::Odd().WithLargest({101, 301}), nullptr, nullptr},
    {"from 1-50:2 and 97", TListingMode::All, 0,
     TPartRule::FromSetWithLimits([] {
         std::vector<TPartRule::TSizeLimit> items{{97, 0}};
         for (int32_t s = 1; s <= 50; ++s)
             items.push_back({s, 2});
         return items;
     }()),
     nullptr, nullptr},
};

} // namespace

TEST(WideRanks, RankUndoesTheWalkFromAnyRankUnderEveryConstraint)
{
    for (const TBoundedCase& c : BoundedCases)
        for (const int32_t n : {400, 2000}) {
            SCOPED_TRACE(std::string(c.Name) + " at " + std::to_string(n));
            const TListing listing{n, c.Mode, c.K, c.Rule};
            const TWideConstraintCounts counts(listing);
            const TWideCount total = counts.Total();
            // FLINT's count by its own sweeps, where they stay within their
            // limit.
            if (BigSetSteps(listing) <= MaxBigSetSteps) {
                ASSERT_EQ(WideDecimal(total), BigListingCount(listing));
            }
            ASSERT_FALSE(total.IsZero());
            if (c.First) {
                EXPECT_EQ(At(counts, TWideCount{1}), c.First(n));
                EXPECT_EQ(At(counts, total), c.Last(n));
            }
            std::mt19937_64 random{uint64_t(n)};
            for (int i = 0; i < 12; ++i) {
                const TWideCount rank = DrawWideRank(total, random);
                TCheckedArray<int32_t> parts;
                TWideConstrainedWalk walk(counts, parts);
                walk.Start(rank);
                const TParts here(walk.Current().begin(), walk.Current().end());
                ASSERT_TRUE(IsMemberOf(listing, here));
                ASSERT_EQ(WideConstrainedRankOf(counts, here), rank);
                // The next member in the walk is the member of the next rank,
                // and comes after this one.
                if (rank == total) {
                    EXPECT_FALSE(walk.Next());
                    continue;
                }
                ASSERT_TRUE(walk.Next());
                const TParts next(walk.Current().begin(), walk.Current().end());
                EXPECT_GT(here, next);
                EXPECT_EQ(next, At(counts, CheckedAdd(rank, TWideCount{1})));
            }
            TCheckedArray<int32_t> parts;
            TWideConstrainedWalk walk(counts, parts);
            EXPECT_THROW(walk.Start(CheckedAdd(total, TWideCount{1})), ERangeError);
            EXPECT_THROW(walk.Start(TWideCount{}), ERangeError);
        }
}

TEST(WideRanks, AgreeWithTheSixtyFourBitCountsWhereBothRun)
{
    for (const TBoundedCase& c : BoundedCases)
        for (const int32_t n : {60, 375, 405}) {
            SCOPED_TRACE(std::string(c.Name) + " at " + std::to_string(n));
            const TListing listing{n, c.Mode, c.K, c.Rule};
            const TConstraintCounts narrow(listing);
            const TWideConstraintCounts wide(listing);
            ASSERT_EQ(wide.Total().Narrow(), narrow.Total());
            std::mt19937_64 random(3);
            TCheckedArray<int32_t> narrowParts;
            TConstrainedWalk narrowWalk(narrow, narrowParts);
            for (int i = 0; i < 20 && narrow.Total() > 0; ++i) {
                const int64_t rank = int64_t(random() % uint64_t(narrow.Total())) + 1;
                narrowWalk.Start(rank);
                const TParts parts(narrowWalk.Current().begin(), narrowWalk.Current().end());
                EXPECT_EQ(At(wide, TWideCount{rank}), parts);
                EXPECT_EQ(WideConstrainedRankOf(wide, parts).Narrow(), rank);
            }
        }
}

TEST(WideRanks, WalkTheWholeListingOfTheSixtyFourBitPathForSmallN)
{
    const TPartRule rules[] = {TPartRule(),
                               TPartRule::DistinctParts(),
                               TPartRule::Odd(),
                               TPartRule::Odd(true),
                               TPartRule::FromSetWithLimits({{1, 2}, {3, 0}, {4, 1}, {7, 0}}),
                               TPartRule().WithParts({2, 5}).WithSmallest({1, 3}),
                               TPartRule().WithTimes(2).WithLargest({3, 8}).WithSmallest({2, 4}),
                               TPartRule::DistinctParts().WithParts({3, 3}),
                               TPartRule().WithSmallest({2, 2})};
    for (const TPartRule& rule : rules)
        for (int32_t n = 1; n <= 30; ++n)
            for (const TListingMode mode : {TListingMode::All, TListingMode::WithKParts, TListingMode::WithMaxPartK}) {
                const TListing listing{n, mode, mode == TListingMode::All ? 0 : 1 + n / 3, rule};
                SCOPED_TRACE(listing.Rule.Describe() + " at " + std::to_string(n) + " mode " + std::to_string(int(mode)));
                const TConstraintCounts narrow(listing);
                const TWideConstraintCounts wide(listing);
                ASSERT_EQ(wide.Total().Narrow(), narrow.Total());
                if (narrow.Total() == 0)
                    continue;
                TCheckedArray<int32_t> narrowParts;
                TCheckedArray<int32_t> wideParts;
                TConstrainedWalk narrowWalk(narrow, narrowParts);
                TWideConstrainedWalk wideWalk(wide, wideParts);
                narrowWalk.Start(1);
                wideWalk.Start(TWideCount{1});
                for (int64_t rank = 1;; ++rank) {
                    const TParts here(wideWalk.Current().begin(), wideWalk.Current().end());
                    ASSERT_EQ(here, TParts(narrowWalk.Current().begin(), narrowWalk.Current().end())) << rank;
                    ASSERT_EQ(WideConstrainedRankOf(wide, here).Narrow(), rank);
                    const bool more = narrowWalk.Next();
                    ASSERT_EQ(wideWalk.Next(), more) << rank;
                    if (!more) {
                        ASSERT_EQ(rank, narrow.Total());
                        break;
                    }
                }
            }
}

TEST(WideRanks, LimitsAreRefusedBeforeAnyTableIsMade)
{
    EXPECT_THROW(TWideConstraintCounts(TListing{MaxWideRankN + 1, TListingMode::All, 0, TPartRule()}), ERangeError);
    // At 3,080 with a bound on the parts and one on the smallest part, two
    // tables of some N^2 ln(N) / 2 entries each: past the budget.
    const TListing heavy{MaxWideRankN, TListingMode::All, 0, TPartRule().WithParts({2, 3000}).WithSmallest({1, 2})};
    const int64_t bytes = TWideConstraintCounts::TableBytes(heavy);
    EXPECT_GT(bytes, MaxWideTableBytes);
    try {
        const TWideConstraintCounts counts(heavy);
        ADD_FAILURE() << "made tables of " << bytes << " bytes";
    } catch (const EWideTablesTooLarge& error) {
        EXPECT_EQ(error.Bytes, bytes);
    }
    // All partitions of 2,000: the layer of the sizes up to s keeps R from
    // s to 2,000, 2001 - s entries of 24 bytes, 2,001,000 entries in all.
    EXPECT_EQ(TWideConstraintCounts::TableBytes(TListing{2000, TListingMode::All, 0, TPartRule()}),
              int64_t{2000} * 2001 / 2 * 24);
    // N = 10 with at most 3 parts of sizes 1 .. 5: rows of 11 - (t + 1) s
    // entries (none below 0) for t = 0 .. min(3, 10 / s), by hand
    // 34 + 24 + 15 + 10 + 7 = 90 entries.
    EXPECT_EQ(TWideConstraintCounts::TableBytes(TListing{10, TListingMode::All, 0, TPartRule().WithParts({1, 3}).WithLargest({1, 5})}),
              90 * 24);
}

TEST(WideRanks, DecimalTextRoundTripsAndRefusesWhatIsNoCount)
{
    const std::string twoTo191 = "3138550867693340381917894711603833208051177722232017256448";
    for (const std::string text : {"0", "1", "18446744073709551615", "18446744073709551616", twoTo191.c_str(),
                                   "6277101735386680763835789423207666416102355444464034512895"}) {
        TWideCount value;
        ASSERT_TRUE(WideFromDecimal(text, value)) << text;
        EXPECT_EQ(WideDecimal(value), text);
    }
    TWideCount value;
    EXPECT_TRUE(WideFromDecimal("00042", value));
    EXPECT_EQ(value, TWideCount{42});
    // 2^192 and words that are no whole number.
    for (const char* text : {"6277101735386680763835789423207666416102355444464034512896", "", "-1", "+1", "1e5", "12 ",
                             "0x10"})
        EXPECT_FALSE(WideFromDecimal(text, value)) << text;
    EXPECT_THROW((void)CheckedAdd(Wide("6277101735386680763835789423207666416102355444464034512895"), TWideCount{1}),
                 EIntOverflow);
    EXPECT_THROW((void)CheckedSub(TWideCount{1}, TWideCount{2}), EIntOverflow);
    EXPECT_EQ(WideDecimal(CheckedSub(Wide("18446744073709551616"), TWideCount{1})), "18446744073709551615");
}

TEST(WideRanks, DrawsAreUniformOverTheRanks)
{
    // Ranks 1 .. 6 from 60,000 draws: chi-squared with 5 degrees of
    // freedom stays below 20.5 but once in a thousand.
    std::mt19937_64 random(11);
    int64_t seen[7] = {};
    for (int i = 0; i < 60000; ++i) {
        const int64_t rank = DrawWideRank(TWideCount{6}, random).Narrow();
        ASSERT_GE(rank, 1);
        ASSERT_LE(rank, 6);
        ++seen[rank];
    }
    double chi = 0;
    for (int r = 1; r <= 6; ++r)
        chi += (seen[r] - 10000.0) * (seen[r] - 10000.0) / 10000.0;
    EXPECT_LT(chi, 20.5);
    // Just past a power of two, half the draws are refused: the top half
    // of a count of 2^150 + 1 is still drawn as often as the bottom.
    const TWideCount count = CheckedAdd(Wide("1427247692705959881058285969449495136382746624"), TWideCount{1});
    const TWideCount half = Wide("713623846352979940529142984724747568191373312");
    int32_t above = 0;
    for (int i = 0; i < 4000; ++i) {
        const TWideCount rank = DrawWideRank(count, random);
        ASSERT_LE(rank, count);
        above += rank > half ? 1 : 0;
    }
    EXPECT_NEAR(above, 2000, 200);
}
