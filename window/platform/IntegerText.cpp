// SPDX-License-Identifier: MIT
#include "IntegerText.h"

#include <limits>

namespace {

// Reads the character as a hexadecimal digit first and checks it against the base last: "a" is 10,
// which base 16 takes and base 10 turns into -1. Digits of other scripts give -1 too.
int DigitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    int value = -1;
    if (u >= u'0' && u <= u'9')
        value = u - u'0';
    else if (u >= u'a' && u <= u'f')
        value = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F')
        value = u - u'A' + 10;
    return value < base ? value : -1;
}

} // namespace

std::optional<int64_t> ParseInteger(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    // Catches empty text, a lone sign and a prefix without digits, such as "0x".
    if (i == text.size())
        return std::nullopt;

    // The magnitude may reach 2^63, the most negative value's.
    constexpr uint64_t limit = uint64_t{1} << 63;
    uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = DigitValue(text[i], base);
        if (digit < 0)
            return std::nullopt;
        // Tested before multiplying, so the unsigned value cannot wrap: after 922337203685477580 a
        // decimal 8 still fits and gives 2^63, while a 9 is refused.
        if (magnitude > (limit - uint64_t(digit)) / uint64_t(base))
            return std::nullopt;
        magnitude = magnitude * uint64_t(base) + uint64_t(digit);
    }
    // 2^63 has no positive int64_t to negate, so the most negative value is returned directly.
    if (negative)
        return magnitude == limit ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(magnitude);
    if (magnitude == limit)
        return std::nullopt;
    return static_cast<int64_t>(magnitude);
}

std::optional<int32_t> ParseInteger32(QStringView text)
{
    // Parsed in 64 bits first, so that the range test sees the whole value before it is narrowed.
    const std::optional<int64_t> value = ParseInteger(text);
    if (!value || *value < std::numeric_limits<int32_t>::min() || *value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(*value);
}
