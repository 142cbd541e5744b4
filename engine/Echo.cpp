// SPDX-License-Identifier: MIT
#include "Echo.h"

#include <optional>

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD"; // U+FFFD
constexpr std::string_view Ellipsis = "\xE2\x80\xA6";    // U+2026
constexpr std::string_view FirstStrongIsolate = "\xE2\x81\xA8";
constexpr std::string_view PopDirectionalIsolate = "\xE2\x81\xA9";

// The code point that starts Text, and its length in bytes; nothing for a
// byte that starts no well-formed UTF-8 sequence (overlong forms, surrogates
// and values past U+10FFFF included), which then stands alone.
std::optional<char32_t> Decode(std::string_view Text, size_t& Length)
{
    const auto byte = [&Text](size_t i) { return static_cast<unsigned char>(Text[i]); };
    Length = 1;
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return lead;
    size_t size = 0;
    char32_t value = 0;
    char32_t lowest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2, value = lead & 0x1F, lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3, value = lead & 0x0F, lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4, value = lead & 0x07, lowest = 0x10000;
    } else {
        return std::nullopt;
    }
    if (Text.size() < size)
        return std::nullopt;
    for (size_t i = 1; i < size; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return std::nullopt;
        value = (value << 6) | (byte(i) & 0x3F);
    }
    if (value < lowest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    Length = size;
    return value;
}

// Characters an echo may not carry as they are: C0 and C1 controls, DEL,
// and the isolate marks, whose pop could close the echo's own isolate.
bool Replaced(char32_t Character)
{
    return Character < 0x20 || (Character >= 0x7F && Character <= 0x9F) ||
           (Character >= 0x2066 && Character <= 0x2069);
}

} // namespace

std::string Echoed(std::string_view Text)
{
    std::string body;
    bool plain = true;
    int32_t shown = 0;
    for (size_t at = 0; at < Text.size();) {
        size_t length = 0;
        const std::optional<char32_t> character = Decode(Text.substr(at), length);
        // The last place holds the last character, or the ellipsis.
        if (shown == EchoLength - 1 && at + length < Text.size()) {
            body += Ellipsis;
            break;
        }
        if (!character || *character >= 0x80)
            plain = false;
        if (!character || Replaced(*character))
            body += Replacement;
        else
            body.append(Text.substr(at, length));
        at += length;
        ++shown;
    }
    if (plain)
        return body;
    return std::string(FirstStrongIsolate) + body + std::string(PopDirectionalIsolate);
}
