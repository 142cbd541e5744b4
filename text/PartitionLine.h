// SPDX-License-Identifier: MIT
// The text form of one partition, written and read back, shared by the
// window and the command line: "{", the parts in decimal separated by ",",
// then "}", with no spaces, as in {8,3,1}; in CSV form the parts alone, 8,3,1.
// In powers form its equal parts are written as powers, largest first,
// separated by blanks: {5,5,3,1,1,1,1} is 5^2 3 1^4, the form a partition of
// many parts is readable in. A partition typed by a person may also be
// written 8+3+1, with blanks, in any order.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class TLineForm { Braces, Csv, Powers };

// The most characters one part takes: the digits of the widest int32_t and a
// minus sign.
inline constexpr int64_t WidestPart = std::numeric_limits<int32_t>::digits10 + 2;

// Room enough for the line of a partition of PartCount parts.
[[nodiscard]] constexpr int64_t LongestLine(int64_t PartCount)
{
    return 2 + PartCount * (WidestPart + 1);
}

// Room enough for the line of any partition of Sum, however many parts it
// has. A part p takes at most 2p characters with the comma after it ("1,",
// "10,"), so the line itself takes at most 2 * Sum + 1; WidestPart more is
// for the fixed-size copy of a part's characters, which may pass its end.
[[nodiscard]] constexpr int64_t LongestLineOfSum(int64_t Sum)
{
    return 2 * Sum + 1 + WidestPart;
}

// Writes the line of Parts at Out, which has room for LongestLine(its
// length) or LongestLineOfSum(its sum), and returns the end. A powers line
// is never longer than the braces line of the same parts: a run of M >= 2
// equal parts of D digits takes D + 2 + digits(M) characters there, against
// M x (D + 1) in braces. Written for char (files, the terminal) and
// char16_t (Qt's text).
template <typename Char>
Char* WritePartitionLine(Char* Out, std::span<const int32_t> Parts, TLineForm Form = TLineForm::Braces);

[[nodiscard]] std::string PartitionLineString(std::span<const int32_t> Parts, TLineForm Form = TLineForm::Braces);

// The parts of a line of the exact form "{a,b,...}" as the results box shows
// it: decimal parts without signs, leading zeros or spaces, positive and
// non-increasing, summing to at most MaxSum. Anything else gives nothing.
std::optional<std::vector<int32_t>> ParsePartitionLine(std::string_view Line, int32_t MaxSum);

// Where a typed partition is read.
enum class TTypedIn {
    // The window's rank field, which also takes ranks: text with no brace and
    // no "+" is a number, not a partition ("7", "1,000").
    RankField,
    // The command line, where the argument is always a partition: without
    // braces its parts may also be separated by ",", and one part stands alone.
    CommandLine,
};

struct TTypedPartition {
    // The parts, largest first; empty unless the text is a partition.
    std::vector<int32_t> Parts;
    // What is wrong with a text written as a partition ("a part is 0"); empty
    // when it is one, or when it is no partition at all (a rank).
    std::string Problem;
};

// Reads "{8,3,1}" or "8+3+1": blanks may stand around the parts, braces and
// separators, and the parts may come in any order; they must be positive
// decimals summing to at most MaxSum.
TTypedPartition ReadTypedPartition(std::string_view Text, int32_t MaxSum, TTypedIn Where);
TTypedPartition ReadTypedPartition(std::u16string_view Text, int32_t MaxSum, TTypedIn Where);
