// SPDX-License-Identifier: MIT
// Partition lines as a reader of the command line or of a written listing
// expects them, each ended by '\n': "{8,3,1}\n", in CSV form "8,3,1\n", in
// powers form "5^2 3 1^4\n" for {5,5,3,1,1,1,1}.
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

// Equal parts as powers: each distinct part, largest first, with ^ and its
// number of times when it appears more than once.
inline std::string PowersLine(const BruteForce::Partition& partition)
{
    std::string line;
    size_t times = 0;
    for (size_t i = 0; i < partition.size(); ++i) {
        ++times;
        if (i + 1 < partition.size() && partition[i + 1] == partition[i])
            continue;
        if (!line.empty())
            line += ' ';
        line += std::to_string(partition[i]);
        if (times > 1) {
            line += '^';
            line += std::to_string(times);
        }
        times = 0;
    }
    return line + "\n";
}

inline std::string PowersLines(const std::vector<BruteForce::Partition>& partitions)
{
    std::string text;
    for (const BruteForce::Partition& partition : partitions)
        text += PowersLine(partition);
    return text;
}
