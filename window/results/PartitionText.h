// SPDX-License-Identifier: MIT
// The partition line in Qt's text, written by the line unit shared with the
// command line.
#pragma once

#include <QString>

#include <cstdint>
#include <span>

QString PartitionLine(std::span<const int32_t> parts);

// Writes the same text at the end of `text`, digits straight into its buffer:
// a listing of a thousand long partitions builds no string per part.
void AppendPartitionLine(QString& text, std::span<const int32_t> parts);
