// SPDX-License-Identifier: MIT
#include "PowersLine.h"

// Only adjacent equal parts merge, so unsorted {3,5,3} would give "3 5 3"; no parts give an empty
// string.
std::string PowersLineString(std::span<const int32_t> Parts)
{
    std::string line;
    for (size_t i = 0; i < Parts.size();) {
        size_t end = i;
        // Parts[i] matches itself, so end passes i and the outer loop advances.
        while (end < Parts.size() && Parts[end] == Parts[i])
            ++end;
        if (!line.empty())
            line += ' ';
        line += std::to_string(Parts[i]);
        if (end - i > 1)
            line.append("^").append(std::to_string(end - i));
        i = end;
    }
    return line;
}
