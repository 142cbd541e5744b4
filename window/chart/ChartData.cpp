// SPDX-License-Identifier: MIT
#include "ChartData.h"

#include "RuleCountsByParts.h"
#include "ChartMarks.h"
#include "UIntegerpartition.h"

#include <QLocale>

#include <cmath>
#include <numbers>

// Builds the chart's two tables and turns either into CSV text. Both builders fix the flags and
// the header first, then add one row for each key, taking plain counts from the engine's kept
// tables and rule counts from one run made before the loop. CsvText reads the same flags, so
// header names and row values have to keep one order. The estimate divides by n and so needs n of
// at least 1; at n = 1 it gives about 1.88 where p(1) is 1.
double HardyRamanujanEstimate(int32_t n)
{
    const double x = n;
    return std::exp(std::numbers::pi * std::sqrt(2.0 * x / 3.0)) / (4.0 * x * std::numbers::sqrt3);
}

TChartTable CountsByParts(const TIntPartition& engine, const TListing& listing)
{
    TChartTable table;
    const int32_t n = listing.N;
    table.HasRule = !listing.Rule.IsDefault();
    table.Header << QStringLiteral("k") << QStringLiteral("partitions of %1 with k parts").arg(n);
    if (table.HasRule)
        table.Header << QStringLiteral("partitions of %1%2 with k parts").arg(n).arg(RuleText(listing.Rule));
    // Row n of the kept table: entry k is the number with exactly k parts.
    const auto byParts = engine.KeptCounts().ByParts()[n];
    // Stays empty without a rule, so it may be indexed only where HasRule is set, as the loop
    // does.
    const TCheckedArray<int64_t> ruleByParts =
        table.HasRule ? RuleCountsByParts(n, listing.Rule) : TCheckedArray<int64_t>();
    table.Rows.reserve(size_t(n));
    for (int32_t k = 1; k <= n; ++k) {
        TChartRow row{k, byParts[k]};
        if (table.HasRule)
            row.RuleCount = ruleByParts[k];
        table.Rows.push_back(row);
    }
    return table;
}

TChartTable GrowthOfCounts(const TIntPartition& engine, const TPartRule& rule)
{
    TChartTable table;
    table.HasRule = !rule.IsDefault();
    table.HasEstimate = true;
    table.Header << QStringLiteral("n") << QStringLiteral("p(n)");
    if (table.HasRule)
        table.Header << QStringLiteral("partitions of n") + RuleText(rule);
    // Comes after the rule's name because CsvText writes the rule's count before the estimate.
    table.Header << QStringLiteral("Hardy-Ramanujan estimate");
    const TCountTables& kept = engine.KeptCounts();
    const TCheckedArray<int64_t> ruleCounts =
        table.HasRule ? RuleCountsUpTo(LastGrowthN, rule) : TCheckedArray<int64_t>();
    table.Rows.reserve(size_t(LastGrowthN));
    for (int32_t n = 1; n <= LastGrowthN; ++n) {
        TChartRow row{n, kept.Total(n)};
        if (table.HasRule)
            row.RuleCount = ruleCounts[n];
        row.Estimate = HardyRamanujanEstimate(n);
        table.Rows.push_back(row);
    }
    return table;
}

namespace {

// Quotes inside the text are doubled before the outer pair goes on, or that pair would be doubled
// too: a,"b" becomes "a,""b""".
QString CsvField(const QString& text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n'))
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

} // namespace

QString CsvText(const TChartTable& table)
{
    QStringList header;
    for (const QString& name : table.Header)
        header << CsvField(name);
    QString text = header.join(u',') + u'\n';
    for (const TChartRow& row : table.Rows) {
        // QString::number ignores the user's locale, so no grouping sign or decimal comma can
        // split a number into two fields.
        text += QString::number(row.Key) + u',' + QString::number(row.Count);
        if (table.HasRule)
            text += u',' + QString::number(row.RuleCount);
        // The fewest digits that read back as the same double.
        if (table.HasEstimate)
            text += u',' + QString::number(row.Estimate, 'g', QLocale::FloatingPointShortest);
        text += u'\n';
    }
    return text;
}
