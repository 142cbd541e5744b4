// SPDX-License-Identifier: MIT
#include "BruteForce.h"
#include "UIntegerpartition.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Checks how partitions are counted, comparing the engine's answers with totals entered by hand,
// with a coin-change recurrence held in 128 bits, and with each other. Three routes to a count
// must agree: a full table filled by FillTable, a single-row count, and the tables the engine
// keeps after first use. Most tests share the global IntPartition, which carries state between
// calls; one builds its own engine because it looks at what has not been built yet. The rest pin
// the edges: K above N, negative K, tables too small, and the last total that fits a signed 64-bit
// integer.
constexpr int32_t WindowMaxN = 375;

TEST(Counting, known_totals)
{
    struct Row {
        int32_t n;
        int64_t partitions;
    };
    for (const Row row : {Row{1, 1}, Row{2, 2}, Row{6, 11}, Row{12, 77}, Row{100, 190'569'292},
                          Row{375, 1'406'207'446'561'484'054}}) {
        EXPECT_EQ(IntPartition.CountAll(row.n), row.partitions) << "N = " << row.n;
    }
}

TEST(Counting, partitions_of_12_by_number_of_parts)
{
    // Entry k - 1 belongs to K = k. The twelve values add up to 77, the total for N = 12 that the
    // first test expects.
    const int64_t expected[] = {1, 6, 12, 15, 13, 11, 7, 5, 3, 2, 1, 1};
    for (int32_t k = 1; k <= 12; ++k)
        EXPECT_EQ(IntPartition.CountWithParts(12, k), expected[k - 1]) << "K = " << k;
}

// Every count the window can ask for, against the coin-change recurrence:
// each entry of the full table, and CountPartitions across every N.
TEST(Counting, every_count_up_to_the_window_limit_is_exact)
{
    // ways[n][k] is used as the number of partitions of n into parts of at most k.
    const auto ways = BruteForce::PartsAtMost(WindowMaxN);
    // Largest part exactly k: take it away, the rest has parts <= k.
    const auto exactly = [&](int32_t n, int32_t k) -> int64_t {
        // With n = 12 and k = 5 this reads ways[7][5] = 13: of the 15 partitions of 7, only {7}
        // and {6,1} have a part above 5. The test k <= n keeps n - k from becoming a negative
        // index.
        return static_cast<int64_t>(k <= n ? ways[n - k][k] : 0);
    };
    // Rows and columns are indexed from 0 to 375 inclusive, hence one more than the limit in each
    // direction.
    NTableArray table(WindowMaxN + 1, WindowMaxN + 1);
    IntPartition.FillTable(WindowMaxN, WindowMaxN, table);
    for (int32_t n = 1; n <= WindowMaxN; ++n)
        for (int32_t k = 1; k <= WindowMaxN; ++k)
            ASSERT_EQ(table[n][k], exactly(n, k)) << "N = " << n << ", K = " << k;

    for (int32_t n = 1; n <= WindowMaxN; ++n) {
        // K = 0 asks CountPartitions for all partitions of n, so it is compared with ways[n][n],
        // not with a count of zero parts.
        ASSERT_EQ(IntPartition.CountPartitions(n, 0), static_cast<int64_t>(ways[n][n])) << "N = " << n;
        // For small n this list repeats values and reaches 0: n = 1 gives n / 3 = n / 2 = n - 1 =
        // 0. Those are skipped below because 0 would mean every partition. The last entry, n + 1,
        // must count 0.
        for (const int32_t k : {1, 2, 3, n / 3, n / 2, n - 1, n, n + 1}) {
            if (k >= 1) {
                ASSERT_EQ(IntPartition.CountPartitions(n, k), exactly(n, k)) << "N = " << n << ", K = " << k;
            }
        }
    }
}

// The one-row count against the full table, for every N the window allows
// and every K, K above N included.
TEST(Counting, one_row_counts_match_the_table_for_every_n_and_k)
{
    // K runs to n + 1, which is 376 in the last row, so the table needs 377 columns but only 376
    // rows.
    NTableArray table(WindowMaxN + 1, WindowMaxN + 2);
    IntPartition.FillTable(WindowMaxN, WindowMaxN + 1, table);
    for (int32_t n = 0; n <= WindowMaxN; ++n)
        for (int32_t k = 0; k <= n + 1; ++k)
            ASSERT_EQ(IntPartition.CountWithParts(n, k), table[n][k]) << "N = " << n << ", K = " << k;
}

// Beyond 405, where N - K is long and K small, the count runs over a ring of
// rows; it agrees with the coin-change recurrence, or overflows where that
// passes 2^63.
TEST(Counting, long_rows_with_few_part_sizes_count_exactly_or_overflow)
{
    // Held in 128 bits so that limit + 1 can be formed without overflow and serve as the mark for
    // too large.
    const BruteForce::Int128 limit = static_cast<BruteForce::Int128>(std::numeric_limits<int64_t>::max());
    struct Row {
        int32_t n;
        int32_t k;
    };
    for (const Row row : {Row{1000, 2}, Row{1000, 5}, Row{1000, 12}, Row{1000, 13}, Row{5000, 3}, Row{5000, 8},
                          Row{406, 1}, Row{800, 394}, Row{3000, 20}, Row{812, 406}}) {
        // Partitions of n - k into parts of at most min(k, n - k).
        const int32_t rest = row.n - row.k;
        std::vector<BruteForce::Int128> ways(size_t(rest) + 1, 0);
        ways[0] = 1;
        // Going upward in x lets the same part be used again. Sums are capped at limit + 1, and
        // since only non-negative values are added, a capped entry never falls back into range.
        // For N = 1000, K = 2 the rest is 998, and parts 1 and 2 give 499 + 1 = 500 ways.
        for (int32_t part = 1; part <= std::min(row.k, rest); ++part)
            for (int32_t x = part; x <= rest; ++x)
                ways[size_t(x)] = std::min(ways[size_t(x)] + ways[size_t(x - part)], limit + 1);
        if (ways[size_t(rest)] > limit) {
            EXPECT_THROW((void)IntPartition.CountWithParts(row.n, row.k), EIntOverflow)
                << "N = " << row.n << ", K = " << row.k;
        } else {
            EXPECT_EQ(IntPartition.CountWithParts(row.n, row.k), static_cast<int64_t>(ways[size_t(rest)]))
                << "N = " << row.n << ", K = " << row.k;
        }
    }
}

TEST(Counting, kept_tables_hold_every_countable_total_and_the_table)
{
    const TCountTables& kept = IntPartition.KeptCounts();
    for (int32_t n = 0; n <= MaxCountableN; ++n)
        ASSERT_EQ(kept.Total(n), IntPartition.CountAll(n)) << "N = " << n;
    // The two ends fail differently: one past the last countable N is an overflow, a negative N is
    // a range error.
    EXPECT_THROW((void)kept.Total(MaxCountableN + 1), EIntOverflow);
    EXPECT_THROW((void)kept.Total(-1), ERangeError);
    NTableArray table(MaxCountableN + 1, MaxCountableN + 1);
    IntPartition.FillTable(MaxCountableN, MaxCountableN, table);
    for (int32_t n = 0; n <= MaxCountableN; ++n)
        for (int32_t k = 0; k <= MaxCountableN; ++k)
            ASSERT_EQ(kept.ByParts()[n][k], table[n][k]) << "N = " << n << ", K = " << k;
    // Equal addresses show that a second request returns the same table, not a new one with equal
    // contents.
    EXPECT_EQ(&kept.ByParts(), &IntPartition.KeptCounts().ByParts()) << "filled once, kept";
}

// A fresh engine's counts of all partitions, with K parts and with largest
// part K: from the totals and one row each, never the table by parts.
TEST(Counting, a_fresh_engine_counts_without_the_table_by_parts)
{
    const auto ways = BruteForce::PartsAtMost(MaxCountableN);
    TIntPartition engine;
    // The totals, asked for in any order.
    for (const int32_t n : {375, 5, 405, 0, 1, 404, 200})
        EXPECT_EQ(engine.CountPartitions(n, 0), static_cast<int64_t>(ways[size_t(n)][size_t(n)])) << "N = " << n;
    for (int32_t n = 0; n <= MaxCountableN; ++n)
        ASSERT_EQ(engine.KeptCounts().Total(n), static_cast<int64_t>(ways[size_t(n)][size_t(n)])) << "N = " << n;
    struct Row {
        int32_t n;
        int32_t k;
    };
    for (const Row row : {Row{1, 1}, Row{12, 5}, Row{100, 1}, Row{100, 2}, Row{100, 3}, Row{100, 50}, Row{375, 4},
                          Row{375, 100}, Row{375, 187}, Row{375, 188}, Row{375, 374}, Row{375, 375}, Row{405, 150},
                          Row{405, 202}, Row{405, 405}}) {
        // Exactly k parts: take 1 from each, a partition of n - k into parts of at most k.
        const auto expected = static_cast<int64_t>(ways[size_t(row.n - row.k)][size_t(row.k)]);
        EXPECT_EQ(engine.CountPartitions(row.n, row.k), expected) << "N = " << row.n << ", K = " << row.k;
        // Conjugation turns k parts into largest part k, so the listing must give the same count
        // as CountPartitions above.
        TListing largest;
        largest.N = row.n;
        largest.Mode = TListingMode::WithMaxPartK;
        largest.K = row.k;
        EXPECT_EQ(engine.CountListing(largest), expected) << "largest part " << row.k << " of " << row.n;
    }
    // The order of the next checks matters, because TableForDescent changes what the engine keeps:
    // the first call returns null, the second returns the table. Asking for the table by parts
    // earlier in this test would spoil it.
    EXPECT_FALSE(engine.KeptCounts().KeepsByParts());
    EXPECT_EQ(engine.KeptCounts().TableForDescent(), nullptr) << "the first descent sweeps";
    ASSERT_NE(engine.KeptCounts().TableForDescent(), nullptr) << "the second reads the table";
    EXPECT_TRUE(engine.KeptCounts().KeepsByParts());
    // Only {188} itself has a part above 187, so the expected value is one less than all
    // partitions of 188.
    EXPECT_EQ(engine.CountPartitions(375, 187), static_cast<int64_t>(ways[188][187])) << "read from the table";
}

TEST(Counting, signed_64_bit_counting_ends_after_405)
{
    const auto ways = BruteForce::PartsAtMost(406);
    const BruteForce::Int128 limit = static_cast<BruteForce::Int128>(std::numeric_limits<int64_t>::max());
    // These two first make sure that the recurrence itself puts the 64-bit border between 405 and
    // 406.
    ASSERT_LE(ways[405][405], limit);
    ASSERT_GT(ways[406][406], limit);
    EXPECT_EQ(IntPartition.CountAll(405), static_cast<int64_t>(ways[405][405]));
    EXPECT_THROW((void)IntPartition.CountAll(406), EIntOverflow);
}

TEST(Counting, count_partitions_keeps_its_last_result)
{
    EXPECT_EQ(IntPartition.CountPartitions(12, 0), 77);
    EXPECT_EQ(IntPartition.Count, 77);
    // The second call must replace the 77 left in Count by the first.
    EXPECT_EQ(IntPartition.CountPartitions(12, 5), 13);
    EXPECT_EQ(IntPartition.Count, 13);
}

TEST(Counting, k_above_n_is_zero_without_building_a_table)
{
    EXPECT_EQ(IntPartition.CountWithParts(12, 13), 0);
    // For this K even K + 1 does not fit int32_t, so the answer has to come before any size is
    // worked out from it.
    EXPECT_EQ(IntPartition.CountPartitions(1, std::numeric_limits<int32_t>::max()), 0);
    EXPECT_EQ(IntPartition.CountPartitions(375, 1'000'000'000), 0);
}

TEST(Counting, negative_k_is_a_range_error)
{
    // The smallest int32_t is included because its negation cannot be represented.
    for (const int32_t k : {-1, -2, std::numeric_limits<int32_t>::min()}) {
        EXPECT_THROW(IntPartition.CountPartitions(12, k), ERangeError) << "K = " << k;
        EXPECT_THROW((void)IntPartition.CountWithParts(12, k), ERangeError) << "K = " << k;
    }
}

TEST(Counting, errors_carry_the_messages_the_user_sees)
{
    EXPECT_STREQ(ERangeError().what(), "Range check error");
    EXPECT_STREQ(EIntOverflow().what(), "Integer overflow");
}

TEST(Counting, full_table_row_sums_to_the_total)
{
    for (const int32_t n : {1, 12, 100, 375}) {
        NTableArray table(n + 1, n + 1);
        EXPECT_EQ(IntPartition.FillTable(n, n, table), 1);
        // Each partition of n has exactly one number of parts, so the row adds up to all of them;
        // column 0 adds nothing. The total for 375 still fits int64_t.
        int64_t sum = 0;
        for (int32_t c = 0; c <= n; ++c)
            sum += table[n][c];
        EXPECT_EQ(sum, IntPartition.CountAll(n)) << "N = " << n;
        EXPECT_EQ(table[n][0], 0);
        EXPECT_EQ(table[n][1], 1);
    }
}

TEST(Counting, a_table_too_small_is_a_range_error)
{
    // Five rows and columns hold indexes 0 to 4, so N = 4 with K = 4 is the most that fits; each
    // call goes one too far in one direction.
    NTableArray table(5, 5);
    EXPECT_THROW(IntPartition.FillTable(5, 4, table), ERangeError);
    EXPECT_THROW(IntPartition.FillTable(4, 5, table), ERangeError);
}

TEST(CheckedArray, rejects_indexes_outside_and_negative_lengths)
{
    TCheckedArray<int32_t> array(3, 7);
    EXPECT_EQ(array[2], 7);
    EXPECT_THROW((void)array[3], ERangeError);
    EXPECT_THROW((void)array[-1], ERangeError);
    EXPECT_THROW(array.SetLength(-1), ERangeError);
    EXPECT_THROW((void)array.First(4), ERangeError);
}

TEST(CheckedArithmetic, overflow_throws_instead_of_wrapping)
{
    constexpr int32_t max32 = std::numeric_limits<int32_t>::max();
    constexpr int64_t max64 = std::numeric_limits<int64_t>::max();
    EXPECT_EQ(CheckedAdd(max32 - 1, 1), max32);
    EXPECT_THROW((void)CheckedAdd(max32, 1), EIntOverflow);
    EXPECT_THROW((void)CheckedAdd<int64_t>(max64, 1), EIntOverflow);
    EXPECT_THROW((void)CheckedSub(std::numeric_limits<int32_t>::min(), 1), EIntOverflow);
    // 65536 * 32768 is 2^31, one more than the largest int32_t.
    EXPECT_THROW((void)CheckedMul(65536, 32768), EIntOverflow);
}

} // namespace
