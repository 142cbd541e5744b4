// SPDX-License-Identifier: MIT
// Partition lines as the tests expect them, written here rather than taken
// from the window's code.
#pragma once

#include "BruteForce.h"

#include <QString>
#include <QStringList>

inline QString Line(const BruteForce::Partition& partition)
{
    QStringList parts;
    for (const int32_t part : partition)
        parts << QString::number(part);
    return u'{' + parts.join(u',') + u'}';
}

// The partition of `count` ones, {1,1,...,1}.
inline QString Ones(int count)
{
    return Line(BruteForce::Partition(size_t(count), 1));
}

inline QString Lines(const std::vector<BruteForce::Partition>& partitions)
{
    QStringList lines;
    for (const auto& partition : partitions)
        lines << Line(partition);
    return lines.join(u'\n');
}
