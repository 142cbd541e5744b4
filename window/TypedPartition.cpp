// SPDX-License-Identifier: MIT
#include "TypedPartition.h"

#include <algorithm>
#include <functional>

namespace {

class TReader {
public:
    explicit TReader(QStringView text) : Text(text) {}

    void SkipBlanks()
    {
        while (Pos < Text.size() && (Text[Pos] == u' ' || Text[Pos] == u'\t'))
            ++Pos;
    }

    // Takes `c`, with the blanks before it.
    bool Take(char16_t c)
    {
        SkipBlanks();
        if (Pos == Text.size() || Text[Pos] != c)
            return false;
        ++Pos;
        return true;
    }

    // Takes a part, with the blanks before it. A part larger than `limit` is
    // read to its end and reported as limit + 1, so no digit string overflows.
    std::optional<int32_t> Part(int32_t limit)
    {
        SkipBlanks();
        const qsizetype start = Pos;
        int64_t value = 0;
        while (Pos < Text.size() && Text[Pos] >= u'0' && Text[Pos] <= u'9') {
            value = std::min<int64_t>(value * 10 + (Text[Pos].unicode() - u'0'), int64_t(limit) + 1);
            ++Pos;
        }
        if (Pos == start)
            return std::nullopt;
        return static_cast<int32_t>(value);
    }

    [[nodiscard]] bool AtEnd()
    {
        SkipBlanks();
        return Pos == Text.size();
    }

private:
    QStringView Text;
    qsizetype Pos = 0;
};

} // namespace

std::optional<std::vector<int32_t>> ParseTypedPartition(QStringView text, int32_t maxSum)
{
    TReader reader(text);
    const bool braced = reader.Take(u'{');
    const char16_t separator = braced ? u',' : u'+';
    std::vector<int32_t> parts;
    int32_t sum = 0;
    do {
        const std::optional<int32_t> part = reader.Part(maxSum);
        if (!part || *part < 1 || *part > maxSum - sum)
            return std::nullopt;
        sum += *part;
        parts.push_back(*part);
    } while (reader.Take(separator));
    if (braced && !reader.Take(u'}'))
        return std::nullopt;
    // Without braces, one part alone is a rank.
    if (!reader.AtEnd() || (!braced && parts.size() < 2))
        return std::nullopt;
    std::sort(parts.begin(), parts.end(), std::greater<>());
    return parts;
}
