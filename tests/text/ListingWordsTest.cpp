// SPDX-License-Identifier: MIT
// A listing in words and as a file's name: N, the rule, then what the mode
// fixes, the same words wherever the program writes them.
#include "ListingWords.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TWordsRow {
    const char* Name;
    TListing Listing;
    std::string Words;
    std::string FileStem;
};

const TWordsRow Rows[] = {
    {"all", {12, TListingMode::All, 0, {}}, "partitions of 12", "partitions-of-12"},
    {"all, K not read", {12, TListingMode::All, 5, {}}, "partitions of 12", "partitions-of-12"},
    {"3 parts", {12, TListingMode::WithKParts, 3, {}}, "partitions of 12 with 3 parts", "partitions-of-12-with-3-parts"},
    {"1 part", {7, TListingMode::WithKParts, 1, {}}, "partitions of 7 with 1 part", "partitions-of-7-with-1-part"},
    {"largest part 5", {12, TListingMode::WithMaxPartK, 5, {}}, "partitions of 12 with largest part 5",
     "partitions-of-12-with-largest-part-5"},
    {"distinct", {12, TListingMode::All, 0, TPartRule::DistinctParts()}, "partitions of 12 into distinct parts",
     "partitions-of-12-into-distinct-parts"},
    {"odd, 3 parts", {12, TListingMode::WithKParts, 3, TPartRule::Odd()}, "partitions of 12 into odd parts with 3 parts",
     "partitions-of-12-into-odd-parts-with-3-parts"},
    {"distinct odd, largest 9", {20, TListingMode::WithMaxPartK, 9, TPartRule::Odd(true)},
     "partitions of 20 into distinct odd parts with largest part 9",
     "partitions-of-20-into-distinct-odd-parts-with-largest-part-9"},
    {"a set with a range", {16, TListingMode::WithMaxPartK, 5, TPartRule::FromSet({10, 1, 2, 3, 4, 5})},
     "partitions of 16 into parts from {1-5,10} with largest part 5",
     "partitions-of-16-into-parts-from-1-5-10-with-largest-part-5"},
    {"distinct from a set", {16, TListingMode::All, 0, TPartRule::FromSet({2, 7}, true)},
     "partitions of 16 into distinct parts from {2,7}", "partitions-of-16-into-distinct-parts-from-2-7"},
};

TEST(ListingWords, name_n_then_the_rule_then_what_the_mode_fixes)
{
    for (const TWordsRow& row : Rows) {
        EXPECT_EQ(ListingWords(row.Listing), row.Words) << row.Name;
        EXPECT_EQ(ListingFileStem(row.Listing), row.FileStem) << row.Name;
    }
}

TEST(ListingWords, a_count_names_its_own_n_beyond_32_bits)
{
    EXPECT_EQ(ListingWords({1, TListingMode::All, 0, TPartRule::Odd()}, 10'000'000'000),
              "partitions of 10000000000 into odd parts");
}

TEST(ListingWords, the_rule_and_the_mode_alone_begin_with_a_blank_and_the_default_has_none)
{
    EXPECT_EQ(RuleWords(TPartRule()), "");
    EXPECT_EQ(RuleWords(TPartRule::DistinctParts()), " into distinct parts");
    EXPECT_EQ(ModeWords({12, TListingMode::All, 3, {}}), "");
    EXPECT_EQ(ModeWords({12, TListingMode::WithKParts, 12, {}}), " with 12 parts");
    EXPECT_EQ(ModeWords({12, TListingMode::WithMaxPartK, 1, {}}), " with largest part 1");
}

} // namespace
