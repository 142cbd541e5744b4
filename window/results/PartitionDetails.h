// SPDX-License-Identifier: MIT
// The details shown for a partition line of the results box: its Ferrers
// diagram, its size, conjugate and rank, and whether its parts are distinct
// or all odd.
#pragma once

#include "PartitionFacts.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QLocale>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QToolTip>

#include <optional>

// The diagram's cells, on a light background.
inline constexpr QColor DiagramBlue(0x2e, 0x6b, 0xb0);

class TIntPartition;

// The facts of `line` when it is a partition line of N <= 375; with its rank
// under `rule` when it keeps the rule. Counted and ranked with `engine`.
std::optional<TPartitionFacts> FactsOfLine(TIntPartition& engine, const QString& line, const TPartRule& rule = {});

// The facts of a partition (positive, non-increasing parts of a sum of at
// most 375), with its rank under `rule` when it keeps the rule.
TPartitionFacts FactsUnderRule(TIntPartition& engine, std::vector<int32_t> parts, const TPartRule& rule);

// The details as lines of text, numbers grouped as totals are.
QStringList DetailsLines(const TPartitionFacts& facts, const QLocale& locale = QLocale());

// What the details window adds after those lines: the Durfee square's side,
// self-conjugacy, Dyson's rank, the crank, the hook lengths row by row, the
// number of standard Young tableaux in full, and Glaisher's image of a
// partition into odd or into distinct parts. For {8,3,1}:
//   Durfee square side: 2
//   Self-conjugate: no
//   Dyson rank: 5
//   Crank: 1
//   Hook lengths: 10 8 7 5 4 3 2 1 / 4 2 1 / 1
//   Standard Young tableaux: 891
//   Glaisher's bijection, distinct parts to odd: {3,1,1,1,1,1,1,1,1,1}
QStringList InvariantLines(const std::vector<int32_t>& parts);

// How the details window draws a diagram: each cell holding its hook length,
// and rows stacked from the bottom up (French notation) rather than from the
// top down (English).
struct TDiagramLook {
    bool Hooks = false;
    bool French = false;
};

// The diagram as FerrersDiagram draws it, in `look`. Cells that hold their
// hook length are large enough for its digits, whatever `fit` allows; with
// `smallestCell`, square cells are never smaller than that, and a long
// diagram outgrows `fit` rather than thins.
QImage DrawnDiagram(const std::vector<int32_t>& parts, TDiagramLook look, QSize fit, const QColor& cells,
                    const QColor& background, int smallestCell = 0);

// One row of cells per part, left-aligned, largest on top, scaled so that the
// whole diagram fits `fit`.
// The cells are `cells` on `background`, which may be transparent.
QImage FerrersDiagram(const std::vector<int32_t>& parts, QSize fit = QSize(320, 320),
                      const QColor& cells = DiagramBlue, const QColor& background = Qt::white);

// The details and the diagram as rich text, for a tooltip.
// The diagram has no background of its own: it sits on `background`, the
// tooltip's unless given, in cells of a blue that reads on it.
QString DetailsHtml(const TPartitionFacts& facts, const QLocale& locale = QLocale(),
                    const QColor& background = QToolTip::palette().color(QPalette::Inactive, QPalette::ToolTipBase));
