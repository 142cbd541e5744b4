// SPDX-License-Identifier: MIT
// Input echoed in a message, made safe to show: 'Echoed' of a pasted
// 131,000-digit number is its first 39 digits and "…", and text that holds
// any character beyond ASCII stands between U+2068 and U+2069 (first strong
// isolate, pop directional isolate), so that no right-to-left letter or
// bidirectional control in it can reorder the message around it:
//   Echoed("12")                  12
//   Echoed(std::string(100, '9'))  999…9 (39 nines, then …)
//   Echoed("\u202E1,2")           U+2068 U+202E 1,2 U+2069
// Plain ASCII needs no isolate and is left as typed (but cut), so that the
// messages of ordinary input read as they always have. Control characters,
// isolate marks of the text's own (which could end the isolate early) and
// bytes that are no UTF-8 each become U+FFFD. The caller adds its quotes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// About as long as an echo may be, in characters (code points), "…" included.
inline constexpr int32_t EchoLength = 40;

[[nodiscard]] std::string Echoed(std::string_view Text);
