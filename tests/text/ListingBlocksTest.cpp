// SPDX-License-Identifier: MIT
// The listing writer on more threads: the same bytes as brute force and as
// one thread for every range, rule, form and block size; a sink that fails,
// a progress that stops and a busy engine end it as on one thread.
#include "BruteForce.h"
#include "ListingWriter.h"
#include "TextLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using BruteForce::Partition;

struct TKeptBytes {
    std::string Text;
    std::vector<size_t> Pieces;
    TByteSink Sink()
    {
        return [this](const char* data, size_t size) {
            Text.append(data, size);
            Pieces.push_back(size);
            return true;
        };
    }
};

struct TListingRow {
    const char* Name;
    TListing Listing;
    std::function<bool(const Partition&)> Keep;
    bool Csv;
};

TListing Listing(int32_t n, TListingMode mode = TListingMode::All, int32_t k = 0, TPartRule rule = {})
{
    TListing listing;
    listing.N = n;
    listing.Mode = mode;
    listing.K = k;
    listing.Rule = std::move(rule);
    return listing;
}

bool Odd(const Partition& p)
{
    return std::all_of(p.begin(), p.end(), [](int32_t s) { return s % 2 == 1; });
}

bool Distinct(const Partition& p)
{
    return std::adjacent_find(p.begin(), p.end()) == p.end();
}

const TListingRow Listings[] = {
    {"all of 14", Listing(14), [](const Partition&) { return true; }, false},
    {"4 parts of 16, csv", Listing(16, TListingMode::WithKParts, 4), [](const Partition& p) { return p.size() == 4; },
     true},
    {"largest part 5 of 16", Listing(16, TListingMode::WithMaxPartK, 5), [](const Partition& p) { return p[0] == 5; },
     false},
    {"distinct parts of 20", Listing(20, TListingMode::All, 0, TPartRule::DistinctParts()), Distinct, false},
    {"odd parts of 18, 6 of them", Listing(18, TListingMode::WithKParts, 6, TPartRule::Odd()),
     [](const Partition& p) { return Odd(p) && p.size() == 6; }, false},
    {"coins of 20, csv", Listing(20, TListingMode::All, 0, TPartRule::FromSet({1, 2, 5, 10})),
     [](const Partition& p) {
         return std::all_of(p.begin(), p.end(), [](int32_t s) { return s == 1 || s == 2 || s == 5 || s == 10; });
     },
     true},
    {"distinct odd parts of 25, largest 9", Listing(25, TListingMode::WithMaxPartK, 9, TPartRule::Odd(true)),
     [](const Partition& p) { return Odd(p) && Distinct(p) && p[0] == 9; }, false},
    {"none: twos of 15", Listing(15, TListingMode::All, 0, TPartRule::FromSet({2})),
     [](const Partition&) { return false; }, false},
};

TEST(ListingBlocks, threads_write_the_brute_force_lines_for_every_range_rule_form_and_block_size)
{
    for (const TListingRow& row : Listings) {
        const std::vector<Partition> kept = BruteForce::Where(BruteForce::AllPartitions(row.Listing.N), row.Keep);
        const int64_t count = int64_t(kept.size());
        const struct {
            int64_t Start, Limit;
        } ranges[] = {{1, -1}, {7, -1}, {3, 25}, {std::max<int64_t>(count, 1), 5}, {count + 1, -1}, {1, 1},
                      {2, std::max<int64_t>(count - 2, 0)}};
        for (const auto& range : ranges) {
            std::vector<Partition> expected;
            for (int64_t rank = range.Start; rank <= count; ++rank) {
                if (range.Limit >= 0 && int64_t(expected.size()) >= range.Limit)
                    break;
                expected.push_back(kept[size_t(rank - 1)]);
            }
            for (const int32_t threads : {2, 3, 7}) {
                // One line a block, two or three, about thirty.
                for (const int64_t blockBytes : {1, 100, 1000}) {
                    SCOPED_TRACE(std::string(row.Name) + ", from " + std::to_string(range.Start) + ", at most " +
                                 std::to_string(range.Limit) + ", on " + std::to_string(threads) + " threads, blocks of " +
                                 std::to_string(blockBytes) + " bytes");
                    TKeptBytes bytes;
                    TIntPartition engine;
                    TListingWriter writer(bytes.Sink(), row.Csv ? TLineForm::Csv : TLineForm::Braces, engine);
                    writer.SetThreads(threads, blockBytes);
                    const TListingWritten written = writer.Write(row.Listing, {range.Start, range.Limit});
                    ASSERT_EQ(bytes.Text, TextLines(expected, row.Csv));
                    EXPECT_EQ(written.Lines, int64_t(expected.size()));
                    EXPECT_EQ(written.End, TListingEnd::Done);
                }
            }
        }
    }
}

TEST(ListingBlocks, many_full_blocks_on_eight_threads_are_the_bytes_of_one_thread_in_pieces_of_whole_lines)
{
    const struct {
        const char* Name;
        TListing Listing;
        TLineForm Form;
    } rows[] = {
        // 966,467 lines, about 95 blocks.
        {"all of 60", Listing(60), TLineForm::Braces},
        {"10 parts of 70, csv", Listing(70, TListingMode::WithKParts, 10), TLineForm::Csv},
        {"odd parts of 100", Listing(100, TListingMode::All, 0, TPartRule::Odd()), TLineForm::Braces},
        {"largest part 300 of 375", Listing(375, TListingMode::WithMaxPartK, 300), TLineForm::Braces},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        TKeptBytes one;
        TIntPartition engine;
        TListingWriter(one.Sink(), row.Form, engine).Write(row.Listing);
        TKeptBytes eight;
        TListingWriter writer(eight.Sink(), row.Form, engine);
        writer.SetThreads(8);
        const TListingWritten written = writer.Write(row.Listing);
        EXPECT_EQ(written.End, TListingEnd::Done);
        EXPECT_EQ(written.Lines, std::count(one.Text.begin(), one.Text.end(), '\n'));
        ASSERT_EQ(eight.Text.size(), one.Text.size());
        EXPECT_TRUE(eight.Text == one.Text);
        EXPECT_GT(eight.Pieces.size(), 8u);
        size_t end = 0;
        for (const size_t piece : eight.Pieces) {
            end += piece;
            EXPECT_LE(int64_t(piece), TListingWriter::BufferBytes);
            ASSERT_EQ(eight.Text[end - 1], '\n') << "a piece ends with a whole line";
        }
    }
}

TEST(ListingBlocks, a_sink_that_fails_stops_every_thread_and_is_not_called_again)
{
    const std::string whole = TextLines(BruteForce::AllPartitions(30));
    for (const int taken : {0, 1, 5}) {
        SCOPED_TRACE(std::to_string(taken) + " pieces taken");
        std::string text;
        int calls = 0;
        TIntPartition engine;
        TListingWriter writer(
            [&](const char* data, size_t size) {
                if (++calls > taken)
                    return false;
                text.append(data, size);
                return true;
            },
            TLineForm::Braces, engine);
        writer.SetThreads(4, 200);
        const TListingWritten written = writer.Write(Listing(30));
        EXPECT_EQ(written.End, TListingEnd::SinkFailed);
        EXPECT_EQ(calls, taken + 1);
        EXPECT_EQ(text, whole.substr(0, text.size()));
        EXPECT_EQ(written.Lines, std::count(text.begin(), text.end(), '\n'));
        EXPECT_FALSE(writer.WriteText("more\n"));
        EXPECT_EQ(calls, taken + 1);
    }
}

TEST(ListingBlocks, progress_is_told_from_the_calling_thread_and_may_stop_every_thread)
{
    const std::vector<Partition> all = BruteForce::AllPartitions(40);
    TKeptBytes bytes;
    TIntPartition engine;
    TListingWriter writer(bytes.Sink(), TLineForm::Braces, engine);
    std::vector<int64_t> told;
    writer.SetProgress(
        [&](int64_t lines) {
            told.push_back(lines);
            return told.size() < 3;
        },
        1000);
    // 40 lines a block of about 3300 bytes: one call a block past 1000 lines.
    writer.SetThreads(5, 3300);
    const TListingWritten written = writer.Write(Listing(40));
    EXPECT_EQ(told, (std::vector<int64_t>{1000, 2000, 3000}));
    EXPECT_EQ(written.End, TListingEnd::Stopped);
    EXPECT_EQ(written.Lines, 3000);
    EXPECT_EQ(bytes.Text, TextLines({all.begin(), all.begin() + 3000}));
}

TEST(ListingBlocks, text_of_the_callers_own_keeps_its_place_around_the_blocks)
{
    TKeptBytes bytes;
    TIntPartition engine;
    TListingWriter writer(bytes.Sink(), TLineForm::Csv, engine);
    writer.SetThreads(3, 1);
    EXPECT_TRUE(writer.WriteText("first\n"));
    writer.Write(Listing(4));
    EXPECT_TRUE(writer.WriteText("last\n"));
    EXPECT_TRUE(writer.Flush());
    EXPECT_EQ(bytes.Text, "first\n4\n3,1\n2,2\n2,1,1\n1,1,1,1\nlast\n");
}

TEST(ListingBlocks, a_write_inside_a_listing_of_the_same_engine_is_refused_as_busy)
{
    TKeptBytes bytes;
    TIntPartition engine;
    TListingWriter writer(bytes.Sink(), TLineForm::Braces, engine);
    writer.SetThreads(4, 1);
    engine.GenerateListing(Listing(5), [&] {
        EXPECT_THROW(writer.Write(Listing(10)), EEngineBusy);
        return false;
    });
    EXPECT_EQ(bytes.Text, "");
}

TEST(ListingBlocks, a_thread_count_outside_the_range_is_taken_as_its_nearest_end)
{
    const std::string expected = TextLines(BruteForce::AllPartitions(12));
    for (const int32_t threads : {-3, 0, 1, TListingWriter::MostThreads + 1, 100000}) {
        SCOPED_TRACE(threads);
        TKeptBytes bytes;
        TIntPartition engine;
        TListingWriter writer(bytes.Sink(), TLineForm::Braces, engine);
        writer.SetThreads(threads, 1);
        EXPECT_EQ(writer.Write(Listing(12)).Lines, 77);
        EXPECT_EQ(bytes.Text, expected);
    }
}

} // namespace
