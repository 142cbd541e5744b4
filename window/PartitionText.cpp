// SPDX-License-Identifier: MIT
#include "PartitionText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <limits>

namespace {

// The most characters one part takes: the digits of the widest int32_t and a
// minus sign.
constexpr qsizetype WidestPart = std::numeric_limits<int32_t>::digits10 + 2;

// Parts below this (every part of the window's partitions, N <= 375) are
// written from a table.
constexpr int32_t TabledParts = 1000;

// A tabled part's digits and the comma after them, padded to four characters
// so that one fixed-size copy writes any of them.
struct TPartText {
    std::array<char16_t, 4> Chars;
    int32_t Length;
};

constexpr std::array<TPartText, TabledParts> PartTexts = [] {
    std::array<TPartText, TabledParts> table{};
    for (int32_t part = 0; part < TabledParts; ++part) {
        TPartText& text = table[size_t(part)];
        for (int32_t unit = part >= 100 ? 100 : part >= 10 ? 10 : 1; unit > 0; unit /= 10)
            text.Chars[size_t(text.Length++)] = char16_t(u'0' + part / unit % 10);
        text.Chars[size_t(text.Length++)] = u',';
    }
    return table;
}();

// Writes `part` and a comma at `out`, which has room for WidestPart + 1
// characters, and returns the end.
char16_t* WritePart(char16_t* out, int32_t part)
{
    if (part >= 0 && part < TabledParts) {
        const TPartText& text = PartTexts[size_t(part)];
        std::memcpy(out, text.Chars.data(), sizeof text.Chars);
        return out + text.Length;
    }
    char digits[WidestPart];
    char* const end = std::to_chars(digits, digits + WidestPart, part).ptr;
    out = std::copy(digits, end, out);
    *out++ = u',';
    return out;
}

} // namespace

QString PartitionLine(std::span<const int32_t> parts)
{
    QString line;
    AppendPartitionLine(line, parts);
    return line;
}

void AppendPartitionLine(QString& text, std::span<const int32_t> parts)
{
    const qsizetype start = text.size();
    // Room for the braces and, for every part, its digits and a comma; the
    // unused rest is cut off below.
    text.resize(start + 2 + static_cast<qsizetype>(parts.size()) * (WidestPart + 1));
    char16_t* const begin = reinterpret_cast<char16_t*>(text.data());
    char16_t* out = begin + start;
    *out++ = u'{';
    for (const int32_t part : parts)
        out = WritePart(out, part);
    // The last part's comma, if there is one, gives way to the closing brace.
    if (!parts.empty())
        --out;
    *out++ = u'}';
    text.truncate(out - begin);
}
