// The details shown for a partition line of the results box: its Ferrers
// diagram, its size, conjugate and rank, and whether its parts are distinct
// or all odd.
#pragma once

#include "PartitionFacts.h"

#include <QImage>
#include <QLocale>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

// The facts of `line` when it is a partition line of N <= 375.
std::optional<TPartitionFacts> FactsOfLine(const QString& line);

// The details as lines of text, numbers grouped as totals are.
QStringList DetailsLines(const TPartitionFacts& facts, const QLocale& locale = QLocale());

// One row of cells per part, left-aligned, largest on top, scaled so that the
// whole diagram fits `fit`.
QImage FerrersDiagram(const std::vector<int32_t>& parts, QSize fit = QSize(320, 320));

// The details and the diagram as rich text, for a tooltip.
QString DetailsHtml(const TPartitionFacts& facts, const QLocale& locale = QLocale());
