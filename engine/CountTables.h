// SPDX-License-Identifier: MIT
// The counts that rank lookups read, for every N that can be counted: p(i)
// and the number of partitions of i into exactly j parts, 0 <= i, j <= 405.
// p(i) is made as the program is compiled (Euler's pentagonal recurrence,
// 3.2 KB); the table by parts (about 1.3 MB, some 150 µs) is filled only once
// it is asked for, or once a second descent shows it will be read again, and
// kept for the life of the engine object that owns it.
#pragma once

#include "Checked.h"

#include <cstdint>
#include <span>
#include <vector>

// p(405) < 2^63 <= p(406): the largest N whose partitions can be counted, and
// so ranked, in signed 64-bit arithmetic.
inline constexpr int32_t MaxCountableN = 405;

// Entry [i][j]: the number of partitions of i into exactly j parts, which is
// also the number of partitions of i whose largest part is j.
using NTableArray = TCheckedTable<int64_t>;

// Fills Table, sized by the caller to at least N + 1 rows of K + 1 entries,
// so that entry [i][j] is the number of partitions of i into exactly j parts,
// and returns Table[N][K]: those with a part 1 (remove it: i - 1 into j - 1
// parts), and those whose parts all exceed 1 (take 1 from each: i - j into j).
int64_t FillPartsTable(int32_t N, int32_t K, NTableArray& Table);

class TCountTables {
public:
    // p(N) for 0 <= N <= 405. N above 405 throws EIntOverflow, as p(N) no
    // longer fits; a negative N throws ERangeError.
    [[nodiscard]] int64_t Total(int32_t N) const;
    // Entry [i][j] for 0 <= i, j <= 405, the whole table filled at the first
    // call.
    [[nodiscard]] const NTableArray& ByParts() const;
    // True once the table by parts is filled.
    [[nodiscard]] bool KeepsByParts() const { return Filled; }
    // The table for one rank or unrank of all partitions: none for the first
    // descent (a sweep of its own costs less than filling the table), the
    // whole table from the second on, or when it is filled already.
    [[nodiscard]] const NTableArray* TableForDescent() const;

private:
    // Empty until first use; filled once and never changed after.
    mutable NTableArray Table;
    mutable bool Filled = false;
    mutable int32_t Descents = 0;
};

// The partitions of x into parts of at most L, P(x, L), for 0 <= x <= Reach,
// one level L at a time from L = N down, over one row of N + 1 counts: the
// ranks of the partitions of N in reverse lexicographic order need no more.
// Those whose parts are at most L either have a part L or not, so
// P(x, L - 1) = P(x, L) - P(x - L, L), swept in place from x = Reach down.
// A descent places its parts in non-increasing order and what is left of N
// only shrinks, so the level and the reach only go down. Down to half the
// reach a level is written at once from the totals (a partition of x has at
// most one part above L when 2L + 2 > x), so a sweep costs at most some
// 3 N^2 / 8 subtractions, not N^2 / 2.
class TLevelCounts {
public:
    // Level N: P(x, N) = p(x) for every x <= N (0 <= N <= 405).
    TLevelCounts(const TCountTables& Source, int32_t N);
    // Lowers the level to Level, at most the current one.
    void LowerTo(int32_t Level);
    // Keeps only x <= Reach from here on; Reach at most the current one.
    void ShrinkTo(int32_t Reach);
    // P(X, level) for 0 <= X <= reach.
    [[nodiscard]] int64_t At(int32_t X) const { return Counts[X]; }

private:
    const TCountTables& Totals;
    TCheckedArray<int64_t> Counts;
    int32_t Level;
    int32_t Reach;
};

// The partition of N (1 <= N <= 405) at 1-based rank Rank among all of them
// in reverse lexicographic order, written to Parts[0 ..]; returns its number
// of parts. Parts has room for N entries; Rank is within 1 .. p(N).
int32_t UnrankBySweep(const TCountTables& Counts, int32_t N, int64_t Rank, TCheckedSpan<int32_t> Parts);
// A run of equal parts of a partition: Times parts Part (both at most 405).
struct TPartRun {
    uint16_t Part = 0;
    uint16_t Times = 0;
};

// The most runs a partition of N can have: k distinct parts take at least
// 1 + 2 + .. + k of N.
[[nodiscard]] int32_t MostRunsOf(int32_t N);

// The partitions of N at each of Ranks (1-based, each within 1 .. p(N)), from
// one sweep: at each level every partition whose next part can be that level
// takes it, so the sweep costs what one unrank does and each partition only
// its parts. Partition i is Runs[i * MostRunsOf(N) ..], its runs from the
// largest part down, ended by a run of 0 times where it has fewer; Runs
// holds Ranks.size() * MostRunsOf(N) of them.
void UnrankEachBySweep(const TCountTables& Counts, int32_t N, std::span<const int64_t> Ranks, std::span<TPartRun> Runs);
// The same among the partitions of N (0 <= N <= 405) into parts of at most
// Cap (>= 1), each rank within 1 .. P(N, Cap).
void UnrankEachCappedBySweep(const TCountTables& Counts, int32_t N, int32_t Cap, std::span<const int64_t> Ranks,
                             std::span<TPartRun> Runs);
// The 1-based rank of Partition, non-increasing parts summing to N <= 405,
// among all partitions of N in reverse lexicographic order.
int64_t RankBySweep(const TCountTables& Counts, int32_t N, std::span<const int32_t> Partition);
// The same two among the partitions of M (0 <= M <= 405) into parts of at
// most Cap (>= 1), as a block of largest part K holds those of N - K under
// K: a rank outside 1 .. P(M, Cap), or parts above Cap, throw ERangeError.
int32_t UnrankCappedBySweep(const TCountTables& Counts, int32_t M, int32_t Cap, int64_t Rank,
                            TCheckedSpan<int32_t> Parts);
int64_t RankCappedBySweep(const TCountTables& Counts, int32_t M, int32_t Cap, std::span<const int32_t> Partition);
