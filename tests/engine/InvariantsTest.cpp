// SPDX-License-Identifier: MIT
#include "BruteForce.h"
#include "Checked.h"
#include "PartitionInvariants.h"

#include <gtest/gtest.h>

#include <flint/flint.h>
#include <flint/fmpz.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <string>

namespace {

using BruteForce::Partition;
using BruteForce::Int128;

// Checks the invariants of a partition's diagram and Glaisher's maps between odd and distinct
// partitions. The helpers work each quantity out again the slow way, from cells, tallies, single
// merges or enumeration, so that they share no shortcut with the functions under test. Tests run
// them over all partitions of small N, then compare larger shapes with closed formulas computed in
// FLINT. Some tests also check classical identities, which would reveal an error in a whole family
// of values.
bool AllOdd(const Partition& p)
{
    return std::all_of(p.begin(), p.end(), [](int32_t x) { return x % 2 != 0; });
}

// A set drops repeats, so the sizes agree only without them: {3,3,1} leaves two values for three
// parts.
bool AllDistinct(const Partition& p)
{
    return std::set<int32_t>(p.begin(), p.end()).size() == p.size();
}

// The cells of a diagram as a grid of rows, to count by looking.
bool HasCell(const Partition& p, int32_t row, int32_t column)
{
    // The row is checked before p is indexed, and a negative row is refused before its cast to
    // size_t would make it huge. Callers can therefore step past the edge of the diagram to find
    // where it ends.
    return row >= 0 && size_t(row) < p.size() && column >= 0 && column < p[size_t(row)];
}

// Merges one pair of equal parts at a time, the first pair found, until none
// is left: Glaisher's map as the blackboard does it.
Partition MergePairsByHand(Partition p)
{
    for (;;) {
        // adjacent_find sees only neighbours, so equal parts must be brought together again after
        // every merge. The sort also leaves the result in descending order, as the comparisons
        // expect.
        std::sort(p.begin(), p.end(), std::greater<>());
        const auto pair = std::adjacent_find(p.begin(), p.end());
        if (pair == p.end())
            return p;
        // The value is read before erase invalidates the iterator. {5,5,5,1} becomes {10,5,1} in
        // one merge; each merge leaves one part fewer, so the loop ends.
        const int32_t doubled = *pair * 2;
        p.erase(pair, pair + 2);
        p.push_back(doubled);
    }
}

// Splits one even part at a time into halves until every part is odd.
Partition SplitEvensByHand(Partition p)
{
    for (;;) {
        const auto even = std::find_if(p.begin(), p.end(), [](int32_t x) { return x % 2 == 0; });
        if (even == p.end()) {
            std::sort(p.begin(), p.end(), std::greater<>());
            return p;
        }
        // Half is kept in a variable and written back before push_back, which may move the storage
        // and leave the iterator dangling. {12} goes to {6,6} and ends as {3,3,3,3}.
        const int32_t half = *even / 2;
        *even = half;
        p.push_back(half);
    }
}

// Standard tableaux of a shape, enumerated: every way to write 1 .. n into
// the cells so that rows and columns increase, found by placing n, n - 1, ...
// at a removable corner of what is left.
int64_t EnumeratedTableaux(const Partition& shape)
{
    // The empty shape has one filling, the empty one; this ends the recursion with 1 for each
    // complete placement.
    if (shape.empty())
        return 1;
    int64_t total = 0;
    for (size_t row = 0; row < shape.size(); ++row) {
        // The largest number can stand only at the end of a row with no cell below it. In {2,2}
        // that is the second row alone; in {2,1} both rows qualify.
        const bool corner = row + 1 == shape.size() || shape[row + 1] < shape[row];
        if (!corner)
            continue;
        Partition smaller = shape;
        // Only the last row can reach 0 here, since a corner of length 1 has no row below it. So
        // pop_back removes the right row and the shape stays a partition.
        if (--smaller[row] == 0)
            smaller.pop_back();
        // {2,1} shrinks to {1,1} and to {2}, each with one filling, which gives 2.
        total += EnumeratedTableaux(smaller);
    }
    return total;
}

// Written out by hand because std::to_string has no 128-bit form. The loop runs at least once, so
// 0 gives "0"; the value must not be negative.
std::string Decimal(Int128 value)
{
    std::string digits;
    do {
        digits.insert(digits.begin(), char('0' + int(value % 10)));
        value /= 10;
    } while (value > 0);
    return digits;
}

// The crank by its definition, counting ones and parts with a tally.
int32_t CrankByDefinition(const Partition& p)
{
    std::map<int32_t, int32_t> multiplicity;
    for (const int32_t part : p)
        ++multiplicity[part];
    const int32_t ones = multiplicity.count(1) ? multiplicity[1] : 0;
    // Without a part 1 the crank is the largest part. The partition must not be empty, or the
    // iterator dereferenced here would be the end.
    if (ones == 0)
        return *std::max_element(p.begin(), p.end());
    int32_t larger = 0;
    // Parts are counted with their multiplicity. {4,2,1,1} has two ones and only the 4 is larger
    // than 2, so the crank is 1 - 2 = -1.
    for (const auto& [part, times] : multiplicity)
        larger += part > ones ? times : 0;
    return larger - ones;
}

// M(m, n), the coefficients of the crank's generating function
//   prod_{k >= 1} (1 - q^k) / ((1 - z q^k)(1 - q^k / z)),
// expanded as a polynomial in q up to q^limit, z from -limit to limit.
std::vector<std::vector<int64_t>> CrankGeneratingCoefficients(int32_t limit)
{
    // Column z + limit holds the power z, so negative powers have room and the middle column
    // stands for z^0.
    const int32_t width = 2 * limit + 1;
    std::vector<std::vector<int64_t>> series(size_t(limit + 1), std::vector<int64_t>(size_t(width), 0));
    series[0][size_t(limit)] = 1;
    // The direction of n decides what each step does. Multiplying goes downward and reads rows not
    // yet changed; dividing goes upward and reads rows already updated, which adds up the whole
    // geometric series.
    for (int32_t k = 1; k <= limit; ++k) {
        // Times (1 - q^k).
        for (int32_t n = limit; n >= k; --n)
            for (int32_t z = 0; z < width; ++z)
                series[size_t(n)][size_t(z)] -= series[size_t(n - k)][size_t(z)];
        // Divided by (1 - z q^k) and by (1 - q^k / z): a running sum along q^k z^{+-1}.
        for (const int32_t step : {1, -1}) {
            for (int32_t n = k; n <= limit; ++n)
                for (int32_t z = 0; z < width; ++z) {
                    const int32_t from = z - step;
                    // Dropping columns beyond the edge loses nothing: each factor z or 1/z comes
                    // with at least one q, so up to q^limit no power of z passes limit in size.
                    if (from >= 0 && from < width)
                        series[size_t(n)][size_t(z)] += series[size_t(n - k)][size_t(from)];
                }
        }
    }
    return series;
}

TEST(Invariants, of_8_3_1_as_worked_by_hand)
{
    const Partition p{8, 3, 1};
    // The second part is at least 2 but the third is below 3, so the square has side 2. The rank
    // is 8 - 3 = 5.
    EXPECT_EQ(DurfeeSide(p), 2);
    EXPECT_FALSE(IsSelfConjugate(p));
    EXPECT_EQ(DysonRank(p), 5);
    EXPECT_EQ(Crank(p), 1) << "one part 1; two parts larger than 1";
    // The first cell has 7 cells to its right and 2 below it, and with itself that makes 10.
    const std::vector<std::vector<int32_t>> hooks{{10, 8, 7, 5, 4, 3, 2, 1}, {4, 2, 1}, {1}};
    EXPECT_EQ(HookLengths(p), hooks);
    EXPECT_EQ(StandardTableauxCount(p), "891") << "12! / (67200 * 8)";
    // The combined call must give the same values as the single functions above.
    const TPartitionInvariants all = InvariantsOf(p);
    EXPECT_EQ(all.Durfee, 2);
    EXPECT_FALSE(all.SelfConjugate);
    EXPECT_EQ(all.DysonRank, 5);
    EXPECT_EQ(all.Crank, 1);
    EXPECT_EQ(all.StandardTableaux, "891");
}

TEST(Invariants, need_a_partition)
{
    for (const Partition& notOne : {Partition{1, 2}, Partition{3, 0}, Partition{2, -1}, Partition{0}}) {
        EXPECT_THROW((void)DurfeeSide(notOne), ERangeError);
        EXPECT_THROW((void)IsSelfConjugate(notOne), ERangeError);
        EXPECT_THROW((void)DysonRank(notOne), ERangeError);
        EXPECT_THROW((void)Crank(notOne), ERangeError);
        EXPECT_THROW((void)HookLengths(notOne), ERangeError);
        EXPECT_THROW((void)StandardTableauxCount(notOne), ERangeError);
        EXPECT_THROW((void)GlaisherOddToDistinct(notOne), ERangeError);
        EXPECT_THROW((void)GlaisherDistinctToOdd(notOne), ERangeError);
    }
    // Both arguments are valid partitions, but each map takes only its own kind: odd parts one
    // way, distinct parts the other.
    EXPECT_THROW((void)GlaisherOddToDistinct(Partition{5, 4, 1}), ERangeError) << "4 is not odd";
    EXPECT_THROW((void)GlaisherDistinctToOdd(Partition{6, 3, 3}), ERangeError) << "3 repeats";
}

TEST(Invariants, of_the_partition_of_zero)
{
    const Partition none;
    EXPECT_EQ(DurfeeSide(none), 0);
    EXPECT_TRUE(IsSelfConjugate(none));
    EXPECT_EQ(DysonRank(none), 0);
    EXPECT_EQ(Crank(none), 0);
    EXPECT_TRUE(HookLengths(none).empty());
    // No cells means 0! over an empty product of hooks, which is 1.
    EXPECT_EQ(StandardTableauxCount(none), "1");
    EXPECT_TRUE(GlaisherOddToDistinct(none).empty());
    EXPECT_TRUE(GlaisherDistinctToOdd(none).empty());
}

TEST(Invariants, glaisher_matches_odd_and_distinct_partitions_one_to_one)
{
    for (int32_t n = 1; n <= 30; ++n) {
        const auto all = BruteForce::AllPartitions(n);
        const auto odd = BruteForce::Where(all, AllOdd);
        const auto distinct = BruteForce::Where(all, AllDistinct);
        ASSERT_EQ(odd.size(), distinct.size()) << "Euler: as many odd as distinct partitions of " << n;
        // The images are collected to show that the map is onto. Equal sizes of the two lists
        // alone would not show that each distinct partition is reached.
        std::set<Partition> images;
        for (const Partition& p : odd) {
            const Partition image = GlaisherOddToDistinct(p);
            ASSERT_EQ(image, MergePairsByHand(p));
            ASSERT_TRUE(AllDistinct(image));
            // Going back to the same p also proves that no two odd partitions share an image.
            ASSERT_EQ(GlaisherDistinctToOdd(image), p);
            images.insert(image);
        }
        ASSERT_EQ(images, std::set<Partition>(distinct.begin(), distinct.end())) << "onto, N = " << n;
        std::set<Partition> preimages;
        for (const Partition& p : distinct) {
            const Partition back = GlaisherDistinctToOdd(p);
            ASSERT_EQ(back, SplitEvensByHand(p));
            ASSERT_TRUE(AllOdd(back));
            ASSERT_EQ(GlaisherOddToDistinct(back), p);
            preimages.insert(back);
        }
        ASSERT_EQ(preimages, std::set<Partition>(odd.begin(), odd.end())) << "onto, N = " << n;
    }
}

TEST(Invariants, glaisher_on_shapes_worked_by_hand)
{
    struct Row {
        Partition odd;
        Partition distinct;
    };
    // An odd part that occurs m times is split by the binary digits of m. Four 3s become 3 * 4 =
    // 12, and 375 ones become 256 + 64 + 32 + 16 + 4 + 2 + 1.
    const Row rows[] = {
        {{5, 5, 5, 1}, {10, 5, 1}},
        {{1, 1, 1, 1, 1, 1, 1}, {4, 2, 1}},
        {{3, 3, 3, 3}, {12}},
        {{7, 3, 1}, {7, 3, 1}},
        {Partition(375, 1), {256, 64, 32, 16, 4, 2, 1}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(GlaisherOddToDistinct(row.odd), row.distinct);
        EXPECT_EQ(GlaisherDistinctToOdd(row.distinct), row.odd);
    }
}

TEST(Invariants, hook_lengths_count_the_cells_right_and_below)
{
    for (int32_t n = 1; n <= 12; ++n) {
        for (const Partition& p : BruteForce::AllPartitions(n)) {
            const auto hooks = HookLengths(p);
            ASSERT_EQ(hooks.size(), p.size());
            for (int32_t i = 0; i < int32_t(p.size()); ++i) {
                ASSERT_EQ(hooks[size_t(i)].size(), size_t(p[size_t(i)]));
                for (int32_t j = 0; j < p[size_t(i)]; ++j) {
                    // Arm and leg are found by walking until the diagram ends. In {3,1} the first
                    // cell has arm 2 and leg 1, so its hook is 4.
                    int32_t arm = 0;
                    while (HasCell(p, i, j + arm + 1))
                        ++arm;
                    int32_t leg = 0;
                    while (HasCell(p, i + leg + 1, j))
                        ++leg;
                    ASSERT_EQ(hooks[size_t(i)][size_t(j)], arm + leg + 1);
                }
            }
        }
    }
}

TEST(Invariants, hook_length_count_equals_enumerated_standard_tableaux)
{
    // N stays small because the enumeration visits every tableau one by one. The counts are
    // compared as text, the form in which StandardTableauxCount returns them.
    for (int32_t n = 1; n <= 10; ++n) {
        for (const Partition& p : BruteForce::AllPartitions(n))
            ASSERT_EQ(StandardTableauxCount(p), std::to_string(EnumeratedTableaux(p)));
    }
}

TEST(Invariants, squared_tableaux_counts_sum_to_n_factorial)
{
    for (int32_t n = 1; n <= 20; ++n) {
        Int128 sum = 0;
        for (const Partition& p : BruteForce::AllPartitions(n)) {
            // For N up to 20 each count fits 64 bits, because its square is at most 20!. For N = 3
            // the counts 1, 2, 1 give 1 + 4 + 1 = 6 = 3!.
            const Int128 f = std::stoll(StandardTableauxCount(p));
            sum += f * f;
        }
        Int128 factorial = 1;
        for (int32_t i = 2; i <= n; ++i)
            factorial *= i;
        ASSERT_EQ(Decimal(sum), Decimal(factorial)) << "N = " << n;
    }
}

// Two rows n - k >= k: C(n, k) - C(n, k - 1) tableaux (the ballot numbers).
// From n = 60 to 72 they pass 2^63 and 2^64: counts on both sides of the
// 64-bit product and of the change to FLINT.
TEST(Invariants, two_row_shapes_match_the_ballot_numbers_on_both_sides_of_64_bits)
{
    fmpz_t expected;
    fmpz_t below;
    fmpz_init(expected);
    fmpz_init(below);
    int passed = 0;
    int fitted = 0;
    for (int32_t n = 60; n <= 72; ++n) {
        // The bound 2 * k <= n keeps the second row no longer than the first.
        for (int32_t k = 0; 2 * k <= n; ++k) {
            Partition shape = {n - k};
            // For k = 0 the shape is a single row, since a part 0 would not be a partition. The
            // subtraction below is skipped too, as k - 1 would wrap around when made unsigned.
            if (k > 0)
                shape.push_back(k);
            fmpz_bin_uiui(expected, ulong(n), ulong(k));
            if (k > 0) {
                fmpz_bin_uiui(below, ulong(n), ulong(k - 1));
                fmpz_sub(expected, expected, below);
            }
            // These tallies record which sizes the loop has met: passed counts results of more
            // than 64 bits, fitted those of 51 to 63 bits.
            passed += fmpz_bits(expected) > 64 ? 1 : 0;
            fitted += fmpz_bits(expected) <= 63 && fmpz_bits(expected) > 50 ? 1 : 0;
            // Given a null buffer, fmpz_get_str allocates the text itself, so it is copied and
            // then released with flint_free.
            char* const text = fmpz_get_str(nullptr, 10, expected);
            const std::string want(text);
            flint_free(text);
            ASSERT_EQ(StandardTableauxCount(shape), want) << n << " " << k;
        }
    }
    // Without these two checks, a changed range of n could leave one side of the border untested
    // while everything still passed.
    EXPECT_GT(passed, 5) << "some counts pass 64 bits";
    EXPECT_GT(fitted, 5) << "some counts come close to them";
    fmpz_clear(expected);
    fmpz_clear(below);
}

TEST(Invariants, tableaux_of_375_cells_are_exact)
{
    EXPECT_EQ(StandardTableauxCount(Partition{375}), "1");
    EXPECT_EQ(StandardTableauxCount(Partition(375, 1)), "1");
    // 374 rows of one cell, the first then widened to 2, make 375 cells.
    Partition hook(374, 1);
    hook[0] = 2;
    EXPECT_EQ(StandardTableauxCount(hook), "374") << "the cell beside 1 holds any of 2 .. 375";
    // Two rows of 188 and 187: the ballot number, Catalan(188) = C(376, 188) / 189.
    fmpz_t catalan;
    fmpz_init(catalan);
    fmpz_bin_uiui(catalan, 376, 188);
    // The division leaves no remainder because a Catalan number is whole, which fmpz_divexact_ui
    // requires. The count fits the shape {188,187} because in two full rows of 188 the number 376
    // must stand in the last cell, and taking it away changes no count.
    fmpz_divexact_ui(catalan, catalan, 189);
    char* const text = fmpz_get_str(nullptr, 10, catalan);
    const std::string expected(text);
    flint_free(text);
    fmpz_clear(catalan);
    EXPECT_GT(expected.size(), size_t(100));
    EXPECT_EQ(StandardTableauxCount(Partition{188, 187}), expected);
}

// Shapes of some thousands of cells, far past 64 bits: two rows of k,
// Catalan(k) = C(2k, k) / (k + 1); a hook of a cells across and b below,
// C(a + b - 1, b) (the cells below the corner are any b of the numbers
// 2 .. a + b); and one cell beside the first, n - 1.
TEST(Invariants, tableaux_of_thousands_of_cells_match_binomials)
{
    // Copies the text into a string and frees FLINT's buffer, so callers have nothing to release.
    const auto decimal = [](const fmpz_t value) {
        char* const text = fmpz_get_str(nullptr, 10, value);
        std::string out(text);
        flint_free(text);
        return out;
    };
    fmpz_t expected;
    fmpz_init(expected);
    // Two rows of k are 2k cells, so these shapes have 3000, 4094, 4096 and 4098; the hooks below
    // have 4095 to 4097.
    for (const int32_t k : {1500, 2047, 2048, 2049}) {
        fmpz_bin_uiui(expected, ulong(2 * k), ulong(k));
        fmpz_divexact_ui(expected, expected, ulong(k + 1));
        EXPECT_EQ(StandardTableauxCount(Partition{k, k}), decimal(expected)) << "two rows of " << k;
    }
    for (const int32_t n : {4095, 4096, 4097}) {
        const int32_t a = n / 3;
        const int32_t b = n - a;
        // The corner row and b rows below it hold a + b = n cells. For n = 4096, a is 1365 and b
        // is 2731.
        Partition hook(size_t(b) + 1, 1);
        hook[0] = a;
        fmpz_bin_uiui(expected, ulong(a + b - 1), ulong(b));
        EXPECT_EQ(StandardTableauxCount(hook), decimal(expected)) << "hook of " << n << " cells";
        // n - 1 rows with 2 cells in the first make n cells. Any number from 2 to n can stand
        // beside the 1, hence n - 1 tableaux.
        Partition beside(size_t(n - 1), 1);
        beside[0] = 2;
        EXPECT_EQ(StandardTableauxCount(beside), std::to_string(n - 1)) << n << " cells";
    }
    fmpz_clear(expected);
}

// The invariants from a conjugate the caller has already, as the facts
// command takes it once: each against its definition on the diagram.
TEST(Invariants, from_a_conjugate_given_match_their_definitions)
{
    for (int32_t n = 1; n <= 9; ++n) {
        for (const Partition& p : BruteForce::AllPartitions(n)) {
            // Column j holds a cell in every row longer than j.
            Partition conjugate;
            // The conjugate is read off the diagram column by column, without ConjugateOf, so an
            // error there could not hide here. The loop stops at the end of the first row, the
            // longest one.
            for (int32_t j = 0; HasCell(p, 0, j); ++j) {
                int32_t height = 0;
                while (HasCell(p, height, j))
                    ++height;
                conjugate.push_back(height);
            }
            int32_t side = 0;
            while (HasCell(p, side, side))
                ++side;
            const TPartitionInvariants all = InvariantsOf(p, conjugate);
            ASSERT_EQ(all.Durfee, side);
            ASSERT_EQ(all.SelfConjugate, p == conjugate);
            ASSERT_EQ(all.DysonRank, p.front() - int32_t(p.size()));
            ASSERT_EQ(all.Crank, CrankByDefinition(p));
            ASSERT_EQ(all.StandardTableaux, std::to_string(EnumeratedTableaux(p)));
        }
    }
    // A conjugate of the wrong length is no conjugate of the partition.
    EXPECT_THROW((void)InvariantsOf(Partition{3, 1}, Partition{2, 1}), ERangeError);
    // The true conjugate of {3,1} is {2,1,1}; the two arguments tried are one part too short and
    // one part too long.
    EXPECT_THROW((void)InvariantsOf(Partition{3, 1}, Partition{2, 1, 1, 1}), ERangeError);
}

TEST(Invariants, durfee_side_is_the_largest_square_that_fits)
{
    for (int32_t n = 1; n <= 16; ++n) {
        for (const Partition& p : BruteForce::AllPartitions(n)) {
            int32_t side = 0;
            while (HasCell(p, side, side))
                ++side; // (s, s) in the diagram puts the whole square s + 1 in it
            ASSERT_EQ(DurfeeSide(p), side);
            ASSERT_GE(p.size(), size_t(side));
            // Either there is no further row, or the next row is at most side long, so a square of
            // side + 1 would not fit. The size is tested first because p[side] does not exist in
            // the former case.
            ASSERT_TRUE(size_t(side) == p.size() || p[size_t(side)] <= side) << "no larger square fits";
        }
    }
}

TEST(Invariants, self_conjugate_partitions_are_as_many_as_distinct_odd_ones)
{
    for (int32_t n = 1; n <= 30; ++n) {
        const auto all = BruteForce::AllPartitions(n);
        const auto selfConjugate = BruteForce::Where(all, [](const Partition& p) { return IsSelfConjugate(p); });
        const auto distinctOdd = BruteForce::Where(all, [](const Partition& p) { return AllOdd(p) && AllDistinct(p); });
        // For N = 8 both lists hold two partitions: {4,2,1,1} and {3,3,2} on one side, {7,1} and
        // {5,3} on the other.
        ASSERT_EQ(selfConjugate.size(), distinctOdd.size()) << "N = " << n;
        for (const Partition& p : selfConjugate) {
            // Equal list sizes would not show that the right partitions were chosen, so every cell
            // (i, j) must also have its mirror (j, i).
            for (int32_t i = 0; i < int32_t(p.size()); ++i)
                for (int32_t j = 0; j < p[size_t(i)]; ++j)
                    ASSERT_TRUE(HasCell(p, j, i)) << "the diagram is symmetric";
        }
    }
}

TEST(Invariants, dyson_rank_and_crank_match_their_definitions)
{
    for (int32_t n = 1; n <= 12; ++n) {
        for (const Partition& p : BruteForce::AllPartitions(n)) {
            ASSERT_EQ(DysonRank(p), p.front() - int32_t(p.size()));
            ASSERT_EQ(Crank(p), CrankByDefinition(p));
        }
    }
    // One part 1 and nothing larger than 1 gives 0 - 1; in the same way five ones give -5 below.
    EXPECT_EQ(Crank(Partition{1}), -1);
    EXPECT_EQ(Crank(Partition{4, 4, 2}), 4) << "no part 1: the largest part";
    EXPECT_EQ(Crank(Partition{4, 2, 1, 1}), 1 - 2) << "two ones, one part above 2";
    EXPECT_EQ(Crank(Partition(5, 1)), -5);
}

TEST(Invariants, crank_counts_are_the_coefficients_of_the_crank_series)
{
    const int32_t limit = 20;
    const auto series = CrankGeneratingCoefficients(limit);
    // N = 1 is left out because the series and the definition differ there: its q^1 term is z - 1
    // + 1/z, while {1} has the single crank -1.
    for (int32_t n = 2; n <= limit; ++n) {
        std::map<int32_t, int64_t> counted;
        for (const Partition& p : BruteForce::AllPartitions(n))
            ++counted[Crank(p)];
        for (int32_t m = -limit; m <= limit; ++m) {
            const int64_t withCrank = counted.count(m) ? counted[m] : 0;
            // The shift by limit matches the columns of the series, where z^0 stands in the
            // middle. Values of m that no partition has are compared as 0.
            ASSERT_EQ(withCrank, series[size_t(n)][size_t(m + limit)]) << "M(" << m << ", " << n << ")";
            ASSERT_EQ(withCrank, counted.count(-m) ? counted[-m] : 0) << "symmetric in m, N = " << n;
        }
    }
}

TEST(Invariants, dyson_rank_is_symmetric_and_splits_ramanujans_classes)
{
    for (int32_t n = 1; n <= 20; ++n) {
        std::map<int32_t, int64_t> counted;
        for (const Partition& p : BruteForce::AllPartitions(n))
            ++counted[DysonRank(p)];
        // Conjugation swaps largest part and number of parts and so changes the sign of the rank,
        // which is why both signs must occur equally often.
        for (const auto& [rank, times] : counted)
            ASSERT_EQ(times, counted.count(-rank) ? counted.at(-rank) : 0) << "N = " << n << ", rank " << rank;
    }
    // Dyson's rank splits the partitions of 5n + 4 into five equal classes
    // mod 5 and those of 7n + 5 into seven mod 7; the crank does the same,
    // and also splits those of 11n + 6 mod 11.
    struct Row {
        int32_t n;
        int32_t modulus;
        bool byRank;
    };
    const Row rows[] = {{4, 5, true}, {9, 5, true}, {14, 5, true}, {5, 7, true}, {12, 7, true},
                        {4, 5, false}, {9, 5, false}, {5, 7, false}, {12, 7, false}, {6, 11, false},
                        {17, 11, false}};
    for (const Row& row : rows) {
        const auto all = BruteForce::AllPartitions(row.n);
        std::vector<int64_t> classes(size_t(row.modulus), 0);
        for (const Partition& p : all) {
            const int32_t value = row.byRank ? DysonRank(p) : Crank(p);
            // The remainder of a negative number is not positive in C++, so the modulus is added
            // before reducing again: a rank of -3 mod 5 becomes 2. For N = 4 the ranks 3, 1, 0,
            // -1, -3 fall into classes 3, 1, 0, 4, 2, one in each.
            ++classes[size_t(((value % row.modulus) + row.modulus) % row.modulus)];
        }
        // Multiplying instead of dividing also demands that the total be a multiple of the
        // modulus. The 30 partitions of 9 must give five classes of 6.
        for (const int64_t size : classes)
            ASSERT_EQ(size * row.modulus, int64_t(all.size()))
                << (row.byRank ? "rank" : "crank") << " mod " << row.modulus << ", N = " << row.n;
    }
}

} // namespace
