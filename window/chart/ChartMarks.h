// SPDX-License-Identifier: MIT
// What the chart of counts marks, and the titles that say so: bar K where
// the listing's mode reads K, and Ramanujan's congruences on the growth of
// p(n).
#pragma once

#include "Listing.h"

#include <QLatin1String>
#include <QScatterSeries>
#include <QString>

struct TCongruence {
    int32_t Modulus;
    int32_t Residue;
    QScatterSeries::MarkerShape Shape;
};
// Ramanujan's congruences: p(5k + 4), p(7k + 5) and p(11k + 6) are divisible
// by 5, 7 and 11.
inline constexpr TCongruence Congruences[3] = {{5, 4, QScatterSeries::MarkerShapeCircle},
                                               {7, 5, QScatterSeries::MarkerShapeRectangle},
                                               {11, 6, QScatterSeries::MarkerShapeTriangle}};

// The rule's words after "partitions of N" in the chart's texts, with the
// blank before them: " into distinct parts"; empty for the default rule.
[[nodiscard]] QString RuleText(const TPartRule& rule);

// Short, so that the legend has room for every name; the note below the
// chart says what the marks mean.
[[nodiscard]] QString CongruenceName(const TCongruence& congruence);

// Whether the chart by number of parts marks bar K: where the mode reads K
// and K is one of its bars, 1 to N.
[[nodiscard]] bool MarksK(const TListing& listing);

// "Partitions of 12 by number of parts, K = 4 marked".
[[nodiscard]] QString ByPartsTitle(const TListing& listing);

// The growth chart's title; the rule's counts go on a line of their own in
// the chart, after `between`.
[[nodiscard]] QString GrowthTitle(const TPartRule& rule, QLatin1String between);

// The title's line break in the chart, and what stands for it where a title
// is a single line.
inline constexpr QLatin1String TitleLineBreak("<br>");
inline constexpr QLatin1String TitleComma(", ");
