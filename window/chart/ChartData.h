// SPDX-License-Identifier: MIT
// The numbers the "Chart of counts" window draws, one row a bar or point:
// the partitions of N by their number of parts, and p(n) as n grows beside
// Hardy and Ramanujan's estimate; under a rule on the parts, the rule's
// counts too. For N = 5: k = 1..5 has 1, 2, 2, 1, 1 partitions, and p(1..5)
// is 1, 2, 3, 5, 7.
#pragma once

#include "Listing.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class TIntPartition;

// The largest n the growth of p(n) is drawn to: the window's largest N.
inline constexpr int32_t LastGrowthN = 375;

struct TChartRow {
    // k, or n.
    int32_t Key = 0;
    int64_t Count = 0;
    // Under a rule on the parts, the rule's count.
    int64_t RuleCount = 0;
    // On the growth chart, Hardy and Ramanujan's estimate of p(n).
    double Estimate = 0;
};

struct TChartTable {
    // The columns, in the order of a row: the key, the count, then the
    // rule's count and the estimate where the table has them.
    QStringList Header;
    bool HasRule = false;
    bool HasEstimate = false;
    std::vector<TChartRow> Rows;
};

// e^(π√(2n/3)) / (4n√3), n >= 1.
[[nodiscard]] double HardyRamanujanEstimate(int32_t n);

// The partitions of listing.N (1..375) with exactly k parts, k = 1..N, from
// the engine's kept counts, and under listing's rule the rule's partitions of
// N with k parts, all k from one run of their recurrence. The engine is only
// read: the count tables it keeps for the window's listing stay as they are.
[[nodiscard]] TChartTable CountsByParts(const TIntPartition& engine, const TListing& listing);

// p(n) for n = 1..LastGrowthN with its estimate, and under `rule` the number
// of partitions of n that keep it, every n from one run.
[[nodiscard]] TChartTable GrowthOfCounts(const TIntPartition& engine, const TPartRule& rule);

// The table as comma-separated values: the header line, then one line a row,
// each ended by a line feed; a field with a comma or a quote is quoted.
[[nodiscard]] QString CsvText(const TChartTable& table);
