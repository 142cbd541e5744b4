// SPDX-License-Identifier: MIT
#include "PartitionText.h"

#include "PartitionLine.h"

QString PartitionLine(std::span<const int32_t> parts)
{
    QString line;
    AppendPartitionLine(line, parts);
    return line;
}

void AppendPartitionLine(QString& text, std::span<const int32_t> parts)
{
    const qsizetype start = text.size();
    // Room for the longest line of so many parts; the unused rest is cut off.
    text.resize(start + static_cast<qsizetype>(LongestLine(static_cast<int64_t>(parts.size()))));
    char16_t* const begin = reinterpret_cast<char16_t*>(text.data());
    text.truncate(WritePartitionLine(begin + start, parts) - begin);
}
