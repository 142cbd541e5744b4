// SPDX-License-Identifier: MIT
// The platform's integer syntax, shared by the spin edits and the rank field:
// leading blanks, an optional "+" or "-", then decimal digits, or hexadecimal
// digits after "$", "x", "X", "0x" or "0X". Nothing may follow the digits.
#pragma once

#include <QStringView>

#include <cstdint>
#include <optional>

// Kept rather than QString::toLongLong, which refuses "$1F", takes blanks
// after the digits, and reads "0x" only with base 0, where "010" is octal 8.
// The value of `text`, or nothing when it does not parse or lies outside the
// signed 64-bit range.
std::optional<int64_t> ParseInteger(QStringView text);

// The same, limited to the signed 32-bit range.
std::optional<int32_t> ParseInteger32(QStringView text);
