// SPDX-License-Identifier: MIT
#include "Echo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string FSI = "\u2068";
const std::string PDI = "\u2069";
const std::string Ellipsis = "\u2026";
const std::string Bad = "\uFFFD";

struct TEchoCase {
    const char* Name;
    std::string Text;
    std::string Expected;
};

std::string Repeated(const std::string& Text, int Count)
{
    std::string repeated;
    for (int i = 0; i < Count; ++i)
        repeated += Text;
    return repeated;
}

std::string Nines(int Count)
{
    return Repeated("9", Count);
}

// Each expected echo written out by hand from the rules: at most 40
// characters, the 40th an ellipsis when more follow; an isolate around any
// text beyond ASCII; controls and broken bytes shown as U+FFFD.
const TEchoCase Cases[] = {
    {"empty", "", ""},
    {"short_ascii_as_typed", "1,2,5,10", "1,2,5,10"},
    {"forty_ascii_kept_whole", Nines(40), Nines(40)},
    {"forty_one_cut_to_39_and_ellipsis", Nines(41), Nines(39) + Ellipsis},
    {"131000_digits_cut", Nines(131000), Nines(39) + Ellipsis},
    {"right_to_left_override_isolated", "\u202E1,2", FSI + "\u202E1,2" + PDI},
    {"arabic_digits_isolated", "\u0661,\u0662", FSI + "\u0661,\u0662" + PDI},
    {"own_pop_isolate_replaced", "1\u2069\u202E2", FSI + "1" + Bad + "\u202E2" + PDI},
    {"escape_and_newline_replaced", "1\x1b[31m\n", "1" + Bad + "[31m" + Bad},
    {"delete_replaced", "a\x7f", "a" + Bad},
    {"c1_control_replaced", "a\u0085", FSI + "a" + Bad + PDI},
    {"stray_continuation_byte", "a\x80z", FSI + "a" + Bad + "z" + PDI},
    {"overlong_slash", "\xC0\xAF", FSI + Bad + Bad + PDI},
    {"surrogate_half", "\xED\xA0\x80", FSI + Bad + Bad + Bad + PDI},
    {"truncated_sequence_at_end", "1\xE2\x80", FSI + "1" + Bad + Bad + PDI},
    {"beyond_u10ffff", "\xF4\x90\x80\x80", FSI + Bad + Bad + Bad + Bad + PDI},
    // Characters of two bytes each: counted as characters, not bytes.
    {"cut_by_characters_not_bytes", Repeated("\u00e9", 41), FSI + Repeated("\u00e9", 39) + Ellipsis + PDI},
    // Beyond ASCII only past the cut: nothing shown needs an isolate.
    {"non_ascii_after_the_cut_not_isolated", Nines(45) + "\u202E", Nines(39) + Ellipsis},
};

class Echo : public testing::TestWithParam<TEchoCase> {};

} // namespace

TEST_P(Echo, is_cut_isolated_and_cleaned)
{
    EXPECT_EQ(Echoed(GetParam().Text), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, Echo, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<TEchoCase>& row) { return std::string(row.param.Name); });
