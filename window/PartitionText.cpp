#include "PartitionText.h"

QString PartitionLine(std::span<const int32_t> parts)
{
    QString line;
    line.reserve(static_cast<qsizetype>(parts.size()) * 4 + 2);
    line += u'{';
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            line += u',';
        line += QString::number(parts[i]);
    }
    line += u'}';
    return line;
}
