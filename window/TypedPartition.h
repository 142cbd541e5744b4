// SPDX-License-Identifier: MIT
// A partition typed into the rank field, as "{8,3,1}" or "8+3+1": blanks may
// stand around the parts, braces and signs, and the parts may come in any
// order. A lone number is not a partition here: it is a rank.
#pragma once

#include "PartitionLine.h"

#include <QStringView>

#include <cstdint>
#include <optional>
#include <vector>

// The rank field's text read by the line unit.
TTypedPartition ReadRankFieldPartition(QStringView text, int32_t maxSum);

// The parts of `text`, largest first, when it is a partition written in one
// of the two forms with positive decimal parts summing to at most `maxSum`;
// nothing otherwise ("{}", "{0,3}", "{1,,2}", "7", "1,000").
std::optional<std::vector<int32_t>> ParseTypedPartition(QStringView text, int32_t maxSum);
