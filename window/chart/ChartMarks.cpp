// SPDX-License-Identifier: MIT
#include "ChartMarks.h"

#include "ListingWords.h"

// Puts a listing and its rule into the words of the chart's titles and names. RuleText brings its
// own leading blank, so the titles join it on without a space.
QString RuleText(const TPartRule& rule)
{
    return QString::fromStdString(RuleWords(rule));
}

QString CongruenceName(const TCongruence& congruence)
{
    return QStringLiteral("n = %1k + %2").arg(congruence.Modulus).arg(congruence.Residue);
}

// For N = 12, K = 4 is marked, while K = 0 or K = 13 has no bar to mark.
bool MarksK(const TListing& listing)
{
    return listing.Mode != TListingMode::All && listing.K >= 1 && listing.K <= listing.N;
}

QString ByPartsTitle(const TListing& listing)
{
    QString title =
        QStringLiteral("Partitions of %1%2 by number of parts").arg(listing.N).arg(RuleText(listing.Rule));
    if (MarksK(listing))
        title += QStringLiteral(", K = %1 marked").arg(listing.K);
    return title;
}

QString GrowthTitle(const TPartRule& rule, QLatin1String between)
{
    QString title = QStringLiteral("p(n), the number of partitions of n, and its estimate "
                                   "e^(\u03c0\u221a(2n/3)) / (4n\u221a3)");
    // Without a rule `between` goes unused and the title stays in one piece.
    if (!rule.IsDefault())
        title += between + QStringLiteral("beside the partitions of n") + RuleText(rule);
    return title;
}
