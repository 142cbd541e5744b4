// SPDX-License-Identifier: MIT
// Partition lines as a reader of the command line or of a written listing
// expects them, each ended by '\n': "{8,3,1}\n", in CSV form "8,3,1\n".
// Written here rather than taken from the partition line's code.
#pragma once

#include "BruteForce.h"

#include <string>
#include <vector>

inline std::string TextLine(const BruteForce::Partition& partition, bool csv = false)
{
    std::string line = csv ? "" : "{";
    for (size_t i = 0; i < partition.size(); ++i) {
        if (i > 0)
            line += ',';
        line += std::to_string(partition[i]);
    }
    return line + (csv ? "" : "}") + "\n";
}

inline std::string TextLines(const std::vector<BruteForce::Partition>& partitions, bool csv = false)
{
    std::string text;
    for (const BruteForce::Partition& partition : partitions)
        text += TextLine(partition, csv);
    return text;
}
