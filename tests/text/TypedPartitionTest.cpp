// SPDX-License-Identifier: MIT
// A partition typed by a person, in the rank field and on the command line,
// and the line of a partition written in both forms.
#include "PartitionLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TParts = std::vector<int32_t>;

struct TTypedRow {
    const char* Text;
    TTypedIn Where;
    TParts Parts;        // empty when the text is no partition
    const char* Problem; // "" when it reads, or when it is a rank
};

constexpr auto Field = TTypedIn::RankField;
constexpr auto Line = TTypedIn::CommandLine;

class TypedPartition : public testing::TestWithParam<TTypedRow> {};

TEST_P(TypedPartition, reads_the_parts_or_names_what_is_wrong)
{
    const TTypedRow& row = GetParam();
    const TTypedPartition typed = ReadTypedPartition(std::string_view(row.Text), 375, row.Where);
    EXPECT_EQ(typed.Parts, row.Parts);
    EXPECT_EQ(typed.Problem, row.Problem);
    // The window hands the same text over as UTF-16.
    const std::string text(row.Text);
    const TTypedPartition wide = ReadTypedPartition(std::u16string(text.begin(), text.end()), 375, row.Where);
    EXPECT_EQ(wide.Parts, row.Parts);
    EXPECT_EQ(wide.Problem, row.Problem);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TypedPartition,
    testing::Values(
        // Read, the parts put largest first.
        TTypedRow{"{8,3,1}", Field, {8, 3, 1}, ""}, TTypedRow{"8+3+1", Field, {8, 3, 1}, ""},
        TTypedRow{" { 1 , 8 ,3 } ", Field, {8, 3, 1}, ""}, TTypedRow{"1 + 3 + 8", Field, {8, 3, 1}, ""},
        TTypedRow{"{375}", Field, {375}, ""}, TTypedRow{"{2,2,1}", Line, {2, 2, 1}, ""},
        // Plain numbers are ranks in the rank field, parts on the command line.
        TTypedRow{"7", Field, {}, ""}, TTypedRow{"1,000", Field, {}, ""}, TTypedRow{"7", Line, {7}, ""},
        TTypedRow{"4,2,1", Line, {4, 2, 1}, ""},
        // Written as a partition, but not one.
        TTypedRow{"{}", Field, {}, "it has no parts"}, TTypedRow{"{4,,1}", Field, {}, "a part is missing"},
        TTypedRow{"8+", Field, {}, "a part is missing"}, TTypedRow{"{8,0,1}", Field, {}, "a part is 0"},
        TTypedRow{"{8,-3}", Field, {}, "a part is negative"},
        TTypedRow{"{8,x}", Field, {}, "a part is not a whole number"},
        TTypedRow{"{2.5,1}", Line, {}, "a part is not a whole number"},
        TTypedRow{"{300,76}", Field, {}, "its parts sum to more than 375"},
        TTypedRow{"{99999999999}", Field, {}, "its parts sum to more than 375"},
        TTypedRow{"{8,3,1", Field, {}, "the closing brace is missing"},
        TTypedRow{"8,3,1}", Line, {}, "the opening brace is missing"},
        TTypedRow{"{8,3}1", Field, {}, "there is text after the closing brace"}));

TEST(PartitionLine, writes_braces_and_csv_and_reads_its_own_lines_back)
{
    const TParts parts{12, 7, 7, 1};
    EXPECT_EQ(PartitionLineString(parts), "{12,7,7,1}");
    EXPECT_EQ(PartitionLineString(parts, TLineForm::Csv), "12,7,7,1");
    EXPECT_EQ(PartitionLineString(TParts{375}), "{375}");
    EXPECT_EQ(ParsePartitionLine("{12,7,7,1}", 375), parts);
    // The longest line of 375 parts has room for every part at its widest.
    const TParts ones(375, 1);
    EXPECT_LE(int64_t(PartitionLineString(ones).size()), LongestLine(375));
    EXPECT_EQ(PartitionLineString(ones).size(), 2 + 375 * 2 - 1);
}

// Worked by hand: a run of equal parts is the part ^ its length, a part
// alone stays bare; parts past the written table (1000 and up) and runs of
// two digits and more are written whole.
TEST(PartitionLine, writes_equal_parts_as_powers_largest_first)
{
    const struct {
        TParts Parts;
        const char* Line;
    } rows[] = {
        {{5, 5, 3, 1, 1, 1, 1}, "5^2 3 1^4"},
        {{7}, "7"},
        {{1}, "1"},
        {{2, 2}, "2^2"},
        {{12, 7, 7, 1}, "12 7^2 1"},
        {{4, 3, 2, 1}, "4 3 2 1"},
        {TParts(12, 1), "1^12"},
        {{375, 375, 250}, "375^2 250"},
        {{1000000, 1000000, 999, 1}, "1000000^2 999 1"},
        {{2147483647, 2147483647}, "2147483647^2"},
        {{}, ""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(PartitionLineString(row.Parts, TLineForm::Powers), row.Line);
        // The window's UTF-16 writer gives the same characters.
        std::u16string wide(size_t(LongestLine(int64_t(row.Parts.size()))), u'\0');
        wide.resize(size_t(WritePartitionLine(wide.data(), row.Parts, TLineForm::Powers) - wide.data()));
        EXPECT_EQ(wide, std::u16string(row.Line, row.Line + std::char_traits<char>::length(row.Line)));
    }
    // Never longer than the braces line, so the same room serves both.
    for (const TParts& parts : {TParts(375, 1), TParts{2, 2, 1}, TParts(187, 2)})
        EXPECT_LE(PartitionLineString(parts, TLineForm::Powers).size(), PartitionLineString(parts).size());
}

} // namespace
