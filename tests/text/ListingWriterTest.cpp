// SPDX-License-Identifier: MIT
#include "BruteForce.h"
#include "ListingWriter.h"
#include "TextLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using BruteForce::Partition;

// A sink that keeps what it is given, in the pieces it was given in.
struct TKeptBytes {
    std::vector<std::string> Pieces;
    std::string Text() const
    {
        std::string text;
        for (const std::string& piece : Pieces)
            text += piece;
        return text;
    }
    TByteSink Sink()
    {
        return [this](const char* data, size_t size) {
            Pieces.emplace_back(data, size);
            return true;
        };
    }
};

TListing Listing(int32_t n, TListingMode mode = TListingMode::All, int32_t k = 0)
{
    TListing listing;
    listing.N = n;
    listing.Mode = mode;
    listing.K = k;
    return listing;
}

TEST(ListingWriter, writes_the_partitions_of_4_one_line_each)
{
    TKeptBytes kept;
    TIntPartition engine;
    TListingWriter writer(kept.Sink(), TLineForm::Braces, engine);
    const TListingWritten written = writer.Write(Listing(4));
    EXPECT_EQ(kept.Text(), "{4}\n{3,1}\n{2,2}\n{2,1,1}\n{1,1,1,1}\n");
    EXPECT_EQ(written.Lines, 5);
    EXPECT_EQ(written.End, TListingEnd::Done);
}

TEST(ListingWriter, csv_lines_hold_the_parts_alone)
{
    TKeptBytes kept;
    TIntPartition engine;
    TListingWriter writer(kept.Sink(), TLineForm::Csv, engine);
    writer.Write(Listing(4, TListingMode::WithKParts, 2));
    EXPECT_EQ(kept.Text(), "3,1\n2,2\n");
}

struct TRangeRow {
    const char* Name;
    int32_t N;
    TListingMode Mode;
    int32_t K;
    int64_t Start;
    int64_t Limit;
};

class ListingWriterRange : public testing::TestWithParam<TRangeRow> {};

// The expected lines: the brute-force listing of the mode, from Start, at
// most Limit of them.
std::vector<Partition> ExpectedRange(const TRangeRow& row)
{
    const auto all = BruteForce::AllPartitions(row.N);
    const auto inMode = BruteForce::Where(all, [&](const Partition& p) {
        return row.Mode == TListingMode::All || (row.Mode == TListingMode::WithKParts && int32_t(p.size()) == row.K) ||
               (row.Mode == TListingMode::WithMaxPartK && p[0] == row.K);
    });
    std::vector<Partition> range;
    for (int64_t rank = row.Start; rank <= int64_t(inMode.size()); ++rank) {
        if (row.Limit >= 0 && int64_t(range.size()) == row.Limit)
            break;
        range.push_back(inMode[size_t(rank - 1)]);
    }
    return range;
}

TEST_P(ListingWriterRange, writes_the_lines_of_the_range_as_brute_force_lists_them)
{
    const TRangeRow& row = GetParam();
    TKeptBytes kept;
    TIntPartition engine;
    TListingWriter writer(kept.Sink(), TLineForm::Braces, engine);
    const TListingWritten written = writer.Write(Listing(row.N, row.Mode, row.K), {row.Start, row.Limit});
    const auto expected = ExpectedRange(row);
    EXPECT_EQ(kept.Text(), TextLines(expected));
    EXPECT_EQ(written.Lines, int64_t(expected.size()));
    EXPECT_EQ(written.End, TListingEnd::Done);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ListingWriterRange,
    testing::Values(TRangeRow{"all_of_12", 12, TListingMode::All, 0, 1, -1},
                    TRangeRow{"all_of_20_from_rank_100", 20, TListingMode::All, 0, 100, -1},
                    TRangeRow{"ten_of_20_from_rank_100", 20, TListingMode::All, 0, 100, 10},
                    TRangeRow{"the_last_of_20_alone", 20, TListingMode::All, 0, 627, 5},
                    TRangeRow{"a_start_past_the_end_writes_nothing", 20, TListingMode::All, 0, 628, -1},
                    TRangeRow{"limit_zero_writes_no_partition_line", 20, TListingMode::All, 0, 1, 0},
                    TRangeRow{"five_parts_of_15_from_the_third", 15, TListingMode::WithKParts, 5, 3, 4},
                    TRangeRow{"every_part_count_of_1", 1, TListingMode::WithKParts, 1, 1, -1},
                    TRangeRow{"k_above_n_has_no_lines", 7, TListingMode::WithKParts, 8, 1, -1},
                    TRangeRow{"largest_part_4_of_13", 13, TListingMode::WithMaxPartK, 4, 1, -1},
                    TRangeRow{"largest_part_4_of_13_from_the_tenth", 13, TListingMode::WithMaxPartK, 4, 10, 3},
                    TRangeRow{"largest_part_above_n_has_no_lines", 6, TListingMode::WithMaxPartK, 7, 1, -1}),
    [](const testing::TestParamInfo<TRangeRow>& row) { return std::string(row.param.Name); });

// The distinct partitions of 10 are {10}, {9,1}, {8,2}, {7,3}, {7,2,1},
// {6,4}, {6,3,1}, {5,4,1}, {5,3,2}, {4,3,2,1}.
TEST(ListingWriter, a_range_under_a_rule_starts_at_its_rank_within_the_rule)
{
    TKeptBytes kept;
    TIntPartition engine;
    TListingWriter writer(kept.Sink(), TLineForm::Braces, engine);
    TListing listing = Listing(10);
    listing.Rule = TPartRule::DistinctParts();
    const TListingWritten written = writer.Write(listing, {5, 3});
    EXPECT_EQ(kept.Text(), "{7,2,1}\n{6,4}\n{6,3,1}\n");
    EXPECT_EQ(written.Lines, 3);
    EXPECT_EQ(writer.Write(listing, {10, -1}).Lines, 1);
    EXPECT_EQ(writer.Write(listing, {11, -1}).Lines, 0);
}

TEST(ListingWriter, a_long_listing_reaches_the_sink_in_pieces_that_join_into_every_line)
{
    // The partitions of 45 take about 2.7 MB as lines, more than the buffer.
    TKeptBytes kept;
    TIntPartition engine;
    TListingWriter writer(kept.Sink(), TLineForm::Braces, engine);
    const TListingWritten written = writer.Write(Listing(45));
    EXPECT_EQ(kept.Text(), TextLines(BruteForce::AllPartitions(45)));
    EXPECT_EQ(written.Lines, 89134);
    EXPECT_GT(kept.Pieces.size(), 1u);
    for (const std::string& piece : kept.Pieces) {
        EXPECT_LE(int64_t(piece.size()), TListingWriter::BufferBytes);
        EXPECT_EQ(piece.back(), '\n') << "a piece ends with a whole line";
    }
}

TEST(ListingWriter, a_failing_sink_stops_the_listing_at_its_first_refusal)
{
    int64_t calls = 0;
    TIntPartition engine;
    TListingWriter writer(
        [&](const char*, size_t) {
            ++calls;
            return false;
        },
        TLineForm::Braces, engine);
    const TListingWritten written = writer.Write(Listing(45));
    EXPECT_EQ(written.End, TListingEnd::SinkFailed);
    EXPECT_EQ(calls, 1);
    EXPECT_LT(written.Lines, 89134);
    // Nothing more goes to a sink that failed.
    EXPECT_FALSE(writer.WriteText("more\n"));
    EXPECT_EQ(writer.Write(Listing(3)).End, TListingEnd::SinkFailed);
    EXPECT_EQ(calls, 1);
}

TEST(ListingWriter, progress_is_told_every_so_many_lines_and_may_stop_the_listing)
{
    TKeptBytes kept;
    TIntPartition engine;
    TListingWriter writer(kept.Sink(), TLineForm::Braces, engine);
    std::vector<int64_t> told;
    writer.SetProgress(
        [&](int64_t lines) {
            told.push_back(lines);
            return lines < 3000;
        },
        1000);
    const TListingWritten written = writer.Write(Listing(30));
    EXPECT_EQ(told, (std::vector<int64_t>{1000, 2000, 3000}));
    EXPECT_EQ(written.End, TListingEnd::Stopped);
    EXPECT_EQ(written.Lines, 3000);
    // The lines written before the stop are handed on, whole.
    const auto all = BruteForce::AllPartitions(30);
    EXPECT_EQ(kept.Text(), TextLines({all.begin(), all.begin() + 3000}));
}

TEST(ListingWriter, text_of_the_callers_own_goes_out_in_its_place)
{
    TKeptBytes kept;
    TIntPartition engine;
    TListingWriter writer(kept.Sink(), TLineForm::Csv, engine);
    EXPECT_TRUE(writer.WriteText("first\n"));
    writer.Write(Listing(3));
    EXPECT_TRUE(writer.WriteText("last\n"));
    EXPECT_TRUE(writer.Flush());
    EXPECT_EQ(kept.Text(), "first\n3\n2,1\n1,1,1\nlast\n");
}

TEST(ListingWriter, an_engine_error_passes_through_after_the_lines_before_it)
{
    TKeptBytes kept;
    TIntPartition engine;
    TListingWriter writer(kept.Sink(), TLineForm::Braces, engine);
    EXPECT_TRUE(writer.WriteText("before\n"));
    EXPECT_THROW(writer.Write(Listing(0)), ERangeError);
    EXPECT_EQ(kept.Text(), "before\n");
}

} // namespace
