// SPDX-License-Identifier: MIT
#include "PartitionLine.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <functional>

namespace {

// Parts below this (every part of the window's partitions, N <= 375) are
// written from a table.
constexpr int32_t TabledParts = 1000;

// A tabled part's digits and the separator after them, padded to four
// characters so that one fixed-size copy writes any of them.
template <typename Char>
struct TPartText {
    std::array<Char, 4> Chars;
    int32_t Length;
};

template <typename Char>
constexpr std::array<TPartText<Char>, TabledParts> PartTexts = [] {
    std::array<TPartText<Char>, TabledParts> table{};
    for (int32_t part = 0; part < TabledParts; ++part) {
        TPartText<Char>& text = table[size_t(part)];
        for (int32_t unit = part >= 100 ? 100 : part >= 10 ? 10 : 1; unit > 0; unit /= 10)
            text.Chars[size_t(text.Length++)] = Char('0' + part / unit % 10);
        text.Chars[size_t(text.Length++)] = Char(',');
    }
    return table;
}();

// Writes Part and a comma at Out, which has room for WidestPart + 1
// characters, and returns the end.
template <typename Char>
Char* WritePart(Char* Out, int32_t Part)
{
    if (Part >= 0 && Part < TabledParts) {
        const TPartText<Char>& text = PartTexts<Char>[size_t(Part)];
        std::memcpy(Out, text.Chars.data(), sizeof text.Chars);
        return Out + text.Length;
    }
    char digits[WidestPart];
    char* const end = std::to_chars(digits, digits + WidestPart, Part).ptr;
    Out = std::copy(digits, end, Out);
    *Out++ = Char(',');
    return Out;
}

template <typename Char>
bool IsBlank(Char C)
{
    return C == Char(' ') || C == Char('\t');
}

template <typename Char>
bool IsDigit(Char C)
{
    return C >= Char('0') && C <= Char('9');
}

// Reads a typed partition from left to right, blanks skipped before every
// token.
template <typename Char>
class TReader {
public:
    explicit TReader(std::basic_string_view<Char> AText) : Text(AText) {}

    // Takes C, with the blanks before it.
    bool Take(char C)
    {
        SkipBlanks();
        if (Pos == Text.size() || Text[Pos] != Char(C))
            return false;
        ++Pos;
        return true;
    }

    // Takes a separator: "," in braces; "+" without them, or on the command
    // line "," as well.
    bool TakeSeparator(bool Braced, TTypedIn Where)
    {
        if (Braced)
            return Take(',');
        return Take('+') || (Where == TTypedIn::CommandLine && Take(','));
    }

    // Takes a part, with the blanks before it, or says what stands there
    // instead. A part larger than Limit is read to its end and reported as
    // Limit + 1, so no digit string overflows.
    std::optional<int32_t> Part(int32_t Limit, std::string& Problem)
    {
        SkipBlanks();
        const size_t start = Pos;
        int64_t value = 0;
        while (Pos < Text.size() && IsDigit(Text[Pos])) {
            value = std::min<int64_t>(value * 10 + (Text[Pos] - Char('0')), int64_t{Limit} + 1);
            ++Pos;
        }
        if (Pos > start)
            return static_cast<int32_t>(value);
        if (Pos == Text.size() || Text[Pos] == Char(',') || Text[Pos] == Char('+') || Text[Pos] == Char('}'))
            Problem = "a part is missing";
        else if (Text[Pos] == Char('-') && Pos + 1 < Text.size() && IsDigit(Text[Pos + 1]))
            Problem = "a part is negative";
        else
            Problem = "a part is not a whole number";
        return std::nullopt;
    }

    [[nodiscard]] bool AtEnd()
    {
        SkipBlanks();
        return Pos == Text.size();
    }

private:
    void SkipBlanks()
    {
        while (Pos < Text.size() && IsBlank(Text[Pos]))
            ++Pos;
    }

    std::basic_string_view<Char> Text;
    size_t Pos = 0;
};

// In the rank field a text is a partition when it holds a brace, or a "+"
// after a digit: "+7" is a signed rank, "8+3" a partition.
template <typename Char>
bool WrittenAsPartition(std::basic_string_view<Char> Text)
{
    for (size_t i = 0; i < Text.size(); ++i) {
        if (Text[i] == Char('{') || Text[i] == Char('}'))
            return true;
        if (Text[i] == Char('+')) {
            size_t before = i;
            while (before > 0 && IsBlank(Text[before - 1]))
                --before;
            if (before > 0 && IsDigit(Text[before - 1]))
                return true;
        }
    }
    return false;
}

template <typename Char>
TTypedPartition Read(std::basic_string_view<Char> Text, int32_t MaxSum, TTypedIn Where)
{
    TTypedPartition result;
    if (Where == TTypedIn::RankField && !WrittenAsPartition(Text))
        return result;
    TReader<Char> reader(Text);
    const auto refuse = [&result](std::string Problem) {
        result.Parts.clear();
        result.Problem = std::move(Problem);
        return result;
    };
    if (reader.AtEnd())
        return refuse("it has no parts");
    const bool braced = reader.Take('{');
    if (!braced && Text.find(Char('}')) != Text.npos)
        return refuse("the opening brace is missing");
    if (braced && reader.Take('}'))
        return refuse("it has no parts");
    int32_t sum = 0;
    do {
        std::string problem;
        const std::optional<int32_t> part = reader.Part(MaxSum, problem);
        if (!part)
            return refuse(std::move(problem));
        if (*part < 1)
            return refuse("a part is 0");
        if (*part > MaxSum - sum)
            return refuse("its parts sum to more than " + std::to_string(MaxSum));
        sum += *part;
        result.Parts.push_back(*part);
    } while (reader.TakeSeparator(braced, Where));
    if (braced && !reader.Take('}'))
        return refuse(reader.AtEnd() ? "the closing brace is missing" : "a part is not a whole number");
    if (!reader.AtEnd())
        return refuse(braced ? "there is text after the closing brace" : "a part is not a whole number");
    // Without braces, one part alone in the rank field is a rank.
    if (Where == TTypedIn::RankField && !braced && result.Parts.size() < 2)
        return refuse("a part is missing");
    std::sort(result.Parts.begin(), result.Parts.end(), std::greater<>());
    return result;
}

// The powers line of Parts: each run of equal parts as the part, then ^ and
// its length when it holds more than one, the runs separated by blanks.
template <typename Char>
Char* WritePowersLine(Char* Out, std::span<const int32_t> Parts)
{
    for (size_t i = 0; i < Parts.size();) {
        size_t end = i + 1;
        while (end < Parts.size() && Parts[end] == Parts[i])
            ++end;
        if (i > 0)
            *Out++ = Char(' ');
        // The part's comma gives way to what follows it.
        Out = WritePart(Out, Parts[i]) - 1;
        if (end - i > 1) {
            *Out++ = Char('^');
            char digits[WidestPart];
            char* const last = std::to_chars(digits, digits + WidestPart, end - i).ptr;
            Out = std::copy(digits, last, Out);
        }
        i = end;
    }
    return Out;
}

} // namespace

template <typename Char>
Char* WritePartitionLine(Char* Out, std::span<const int32_t> Parts, TLineForm Form)
{
    if (Form == TLineForm::Powers)
        return WritePowersLine(Out, Parts);
    const bool braces = Form == TLineForm::Braces;
    if (braces)
        *Out++ = Char('{');
    for (const int32_t part : Parts)
        Out = WritePart(Out, part);
    // The last part's comma, if there is one, gives way to the closing brace.
    if (!Parts.empty())
        --Out;
    if (braces)
        *Out++ = Char('}');
    return Out;
}

template char* WritePartitionLine<char>(char*, std::span<const int32_t>, TLineForm);
template char16_t* WritePartitionLine<char16_t>(char16_t*, std::span<const int32_t>, TLineForm);

std::string PartitionLineString(std::span<const int32_t> Parts, TLineForm Form)
{
    std::string line(size_t(LongestLine(int64_t(Parts.size()))), '\0');
    line.resize(size_t(WritePartitionLine(line.data(), Parts, Form) - line.data()));
    return line;
}

std::optional<std::vector<int32_t>> ParsePartitionLine(std::string_view Line, int32_t MaxSum)
{
    if (Line.size() < 3 || Line.front() != '{' || Line.back() != '}')
        return std::nullopt;
    std::vector<int32_t> parts;
    int64_t sum = 0;
    const std::string_view inside = Line.substr(1, Line.size() - 2);
    size_t start = 0;
    while (start <= inside.size()) {
        const size_t comma = std::min(inside.find(',', start), inside.size());
        const std::string_view digits = inside.substr(start, comma - start);
        if (digits.empty() || digits.front() == '0' || digits.size() > 9)
            return std::nullopt;
        int32_t part = 0;
        for (const char c : digits) {
            if (!IsDigit(c))
                return std::nullopt;
            part = part * 10 + (c - '0');
        }
        sum += part;
        if ((!parts.empty() && part > parts.back()) || sum > MaxSum)
            return std::nullopt;
        parts.push_back(part);
        start = comma + 1;
    }
    return parts;
}

TTypedPartition ReadTypedPartition(std::string_view Text, int32_t MaxSum, TTypedIn Where)
{
    return Read(Text, MaxSum, Where);
}

TTypedPartition ReadTypedPartition(std::u16string_view Text, int32_t MaxSum, TTypedIn Where)
{
    return Read(Text, MaxSum, Where);
}
