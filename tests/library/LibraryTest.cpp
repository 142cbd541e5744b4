// SPDX-License-Identifier: MIT
// The installed library's interface, linked as a program links it: listings,
// counts, ranks, slices and shards against a brute-force enumeration, and
// every refusal, draw and fact against what the command line gives for the
// same words.
#include "BruteForce.h"
#include "CommandLine.h"

#include <morvale/Morvale.h>

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using BruteForce::Partition;

// Gathers what the command line writes in one string, in the order written. Write always reports
// success, so a run into it meets no output failure.
class TKeptOutput : public TOutput {
public:
    bool Write(std::string_view Bytes) override
    {
        Text.append(Bytes);
        return true;
    }
    [[nodiscard]] std::string Failure() const override { return {}; }

    std::string Text;
};

// What one run of the command line left behind: its status and the text of its two outputs.
// RunWords fills in all three fields.
struct TRun {
    int Status = -1;
    std::string Out;
    std::string Err;
};

// Runs the command line inside the test process by calling RunCommandLine, with no shell between,
// so words such as "{3,3}" need no quoting. The first word is the command itself, such as "count",
// not a program name.
TRun RunWords(const std::vector<std::string>& Words)
{
    // The views point into the strings of Words, which the caller keeps alive for the whole call.
    const std::vector<std::string_view> views(Words.begin(), Words.end());
    TKeptOutput out;
    TKeptOutput err;
    const int status = RunCommandLine(views, out, err);
    return {status, out.Text, err.Text};
}

// Splits text at its newlines. A newline at the end adds no empty line: "a\nb\n" gives two lines,
// and an empty text gives none.
std::vector<std::string> Lines(const std::string& Text)
{
    std::vector<std::string> lines;
    std::istringstream in(Text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Writes parts as the command line takes and prints them, with commas and no spaces: 8, 3, 1
// become "{8,3,1}" and no parts become "{}". Tests compare this text with printed lines character
// by character, so a change of spacing here breaks them.
std::string Braces(std::span<const int32_t> Parts)
{
    std::string text = "{";
    for (size_t i = 0; i < Parts.size(); ++i)
        text += (i > 0 ? "," : "") + std::to_string(Parts[i]);
    return text + "}";
}

// Walks a slice to its end and copies each partition out, since a span owns none of the numbers it
// shows. The order of the walk is kept, so comparing the result with an expected vector checks
// order and repeats as well as content.
std::vector<Partition> Listed(const morvale::Partitions& Slice)
{
    std::vector<Partition> listed;
    for (std::span<const int32_t> parts : Slice)
        listed.emplace_back(parts.begin(), parts.end());
    return listed;
}

// Looks only at neighbours, which is enough because the parts of a partition stand in descending
// order and equal parts are therefore side by side: {3,3,1} fails, {4,2,1} passes.
bool Distinct(const Partition& P)
{
    return std::adjacent_find(P.begin(), P.end()) == P.end();
}

// Parts are positive, so a remainder of 1 marks exactly the odd ones; in C++ a negative odd number
// would leave -1.
bool AllOdd(const Partition& P)
{
    return std::all_of(P.begin(), P.end(), [](int32_t part) { return part % 2 == 1; });
}

// A listing, the partitions of N that the enumeration keeps for it, and
// whether its constraints are a rule alone (which rank and at take).
struct TListingCase {
    // Becomes part of the test's name, so it must be unique in its table and hold only letters,
    // digits and underscores, as GoogleTest requires.
    const char* Name;
    int32_t N;
    // A function rather than a value: each use in the test builds its own Constraints, so the
    // listing, the table of counts and the ranks share no object.
    std::function<morvale::Constraints()> Options;
    // Is asked about partitions of every n from 1 to N, not of N alone, so it must state the rule
    // without relying on N. It may read the first and last part, because a partition of 1 or more
    // is never empty.
    std::function<bool(const Partition&)> Keep;
    bool RuleOnly;
};

// Each row states one rule twice, once as Constraints and once as a plain predicate, and the two
// must be changed together. The set 5, 2, 3 is given out of order on purpose of no effect on the
// expected listing, which stays in the enumeration's order. The last row asks for a largest part
// of 7 in partitions of 6, so its listing is empty and its count is "0".
const std::vector<TListingCase> ListingCases = {
    {"all_of_12", 12, [] { return morvale::Constraints(); }, [](const Partition&) { return true; }, true},
    {"exactly_3_parts_of_12", 12, [] { return morvale::Constraints().Parts(3); },
     [](const Partition& p) { return p.size() == 3; }, false},
    {"largest_part_4_of_13", 13, [] { return morvale::Constraints().Largest(4); },
     [](const Partition& p) { return p[0] == 4; }, false},
    {"distinct_parts_of_15", 15, [] { return morvale::Constraints().Distinct(); }, Distinct, true},
    {"odd_parts_of_15", 15, [] { return morvale::Constraints().Odd(); }, AllOdd, true},
    {"distinct_odd_parts_of_16", 16, [] { return morvale::Constraints().Odd().Distinct(); },
     [](const Partition& p) { return Distinct(p) && AllOdd(p); }, true},
    {"parts_from_2_3_5_of_14", 14, [] { return morvale::Constraints().From(std::vector<int64_t>{5, 2, 3}); },
     [](const Partition& p) { return std::all_of(p.begin(), p.end(), [](int32_t x) { return x == 2 || x == 3 || x == 5; }); },
     true},
    {"parts_from_a_range_written_as_text_of_11", 11, [] { return morvale::Constraints().From("1-3,7"); },
     [](const Partition& p) { return std::all_of(p.begin(), p.end(), [](int32_t x) { return x <= 3 || x == 7; }); },
     true},
    {"distinct_with_3_parts_of_13", 13, [] { return morvale::Constraints().Parts(3).Distinct(); },
     [](const Partition& p) { return p.size() == 3 && Distinct(p); }, false},
    {"from_2_to_4_parts_of_14", 14, [] { return morvale::Constraints().Parts(2, 4); },
     [](const Partition& p) { return p.size() >= 2 && p.size() <= 4; }, true},
    {"largest_part_from_3_to_5_of_14", 14, [] { return morvale::Constraints().Largest(3, 5); },
     [](const Partition& p) { return p[0] >= 3 && p[0] <= 5; }, true},
    {"smallest_part_2_of_14", 14, [] { return morvale::Constraints().Smallest(2); },
     [](const Partition& p) { return p.back() == 2; }, true},
    {"smallest_part_from_2_to_3_with_3_parts_of_17", 17, [] { return morvale::Constraints().Smallest(2, 3).Parts(3); },
     [](const Partition& p) { return p.back() >= 2 && p.back() <= 3 && p.size() == 3; }, true},
    {"each_part_at_most_twice_of_12", 12, [] { return morvale::Constraints().Times(2); },
     [](const Partition& p) { return std::all_of(p.begin(), p.end(), [&](int32_t x) { return std::count(p.begin(), p.end(), x) <= 2; }); },
     true},
    {"largest_part_above_n_holds_none", 6, [] { return morvale::Constraints().Largest(7); },
     [](const Partition&) { return false; }, false},
};

class LibraryListing : public testing::TestWithParam<TListingCase> {};

// Puts each row through the ways of reading one listing: its count, its iterator, its callback,
// the table of counts, and, for a rule alone, picking by rank and ranking. All are held against
// one expected vector, whose order is part of what is checked.
TEST_P(LibraryListing, lists_counts_picks_and_ranks_as_the_enumeration_does)
{
    const TListingCase& row = GetParam();
    const std::vector<Partition> expected = BruteForce::Where(BruteForce::AllPartitions(row.N), row.Keep);
    const morvale::Listing listing(row.N, row.Options());

    EXPECT_EQ(listing.Count(), std::to_string(expected.size()));
    std::vector<Partition> listed;
    for (std::span<const int32_t> parts : listing)
        listed.emplace_back(parts.begin(), parts.end());
    EXPECT_EQ(listed, expected);

    // The callback sees the same, and stops where it says.
    std::vector<Partition> visited;
    // The answer returned after each partition says whether to go on: true after the first and
    // second, false after the third. A listing of fewer than three simply ends, which is why the
    // expected stretch is cut to the shorter length.
    listing.ForEach([&](std::span<const int32_t> parts) {
        visited.emplace_back(parts.begin(), parts.end());
        return visited.size() < 3;
    });
    EXPECT_EQ(visited, std::vector<Partition>(expected.begin(), expected.begin() + std::min<size_t>(3, expected.size())));

    // The table of counts of every n up to N, from one sweep.
    std::vector<std::string> counts;
    // Enumerates each n afresh, so entries for small n may well be "0": with exactly 3 parts, n of
    // 1 and 2 have none.
    for (int32_t n = 1; n <= row.N; ++n)
        counts.push_back(std::to_string(BruteForce::Where(BruteForce::AllPartitions(n), row.Keep).size()));
    EXPECT_EQ(morvale::Counts(1, row.N, row.Options()), counts);

    if (!row.RuleOnly)
        return;
    // Ranks start at 1 while the vector starts at 0, hence the added 1. At and Rank are checked as
    // inverses: rank to partition, then that partition back to its rank.
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(listing.At(int64_t(i) + 1), expected[i]) << "rank " << i + 1;
        EXPECT_EQ(morvale::Rank(expected[i], row.Options()), int64_t(i) + 1) << Braces(expected[i]);
    }
}

// The last argument names each test after its row, so a failure shows the rule instead of an
// index.
INSTANTIATE_TEST_SUITE_P(Rows, LibraryListing, testing::ValuesIn(ListingCases),
                         [](const testing::TestParamInfo<TListingCase>& row) { return row.param.Name; });

TEST(LibraryListing, slices_are_the_stretches_of_the_whole_listing)
{
    const std::vector<Partition> all = BruteForce::AllPartitions(20); // 627 partitions
    const morvale::Listing listing(20);
    struct TSlice {
        int64_t Start;
        int64_t Limit;
    };
    // A negative limit means up to the end. From 620 that leaves 8 of the 627 partitions; from 627
    // a limit of 10 still gives only 1. Start 628, one past the last, is accepted and gives an
    // empty slice, as does a limit of 0.
    for (const TSlice slice : {TSlice{1, 5}, TSlice{100, 300}, TSlice{620, -1}, TSlice{627, 10}, TSlice{628, -1},
                               TSlice{5, 0}, TSlice{1, -1}}) {
        // Turns the rank into an index and holds it within the vector, so start 628 becomes 627,
        // the end position, and the iterators below stay in range.
        const size_t from = std::min<size_t>(size_t(slice.Start - 1), all.size());
        const size_t to = slice.Limit < 0 ? all.size() : std::min(all.size(), from + size_t(slice.Limit));
        EXPECT_EQ(Listed(listing.Slice(slice.Start, slice.Limit)),
                  std::vector<Partition>(all.begin() + long(from), all.begin() + long(to)))
            << slice.Start << " " << slice.Limit;
    }
    // Long enough to take several batches: every partition once, in order.
    const std::vector<Partition> forty = BruteForce::AllPartitions(40); // 37,338
    EXPECT_EQ(Listed(morvale::Listing(40).All()), forty);
}

// Makes a new listing and counts it from inside the walk of another. The outer walk must carry on
// unharmed, so its seven partitions each add one count: {3,1,1} has 3 parts and asks for 13, which
// gives "101".
TEST(LibraryListing, a_callback_may_ask_the_library_while_a_listing_is_walked)
{
    std::vector<std::string> counts;
    morvale::Listing(5).ForEach([&](std::span<const int32_t> parts) {
        counts.push_back(morvale::Listing(int64_t(parts.size()) + 10).Count());
        return true;
    });
    // p(11) .. p(15) for 1 .. 5 parts: {5}, {4,1}, {3,2}, {3,1,1}, ...
    EXPECT_EQ(counts, (std::vector<std::string>{"56", "77", "77", "101", "101", "135", "176"}));
}

TEST(LibraryCounts, are_exact_past_64_bits)
{
    // p(1000) as tabulated; the partitions of 10,000 into two parts, 5,000 by
    // hand; p(10^6) has 1,108 digits beginning 1471684986358223398...
    EXPECT_EQ(morvale::Listing(1000).Count(), "24061467864032622473692149727991");
    // A pair is fixed by its smaller part, which runs from 1 to 5,000.
    EXPECT_EQ(morvale::Listing(10000, morvale::Constraints().Parts(2)).Count(), "5000");
    const std::string million = morvale::Listing(1'000'000).Count();
    EXPECT_EQ(million.size(), 1108u);
    EXPECT_EQ(million.substr(0, 19), "1471684986358223398");
}

// The magnitude of a decimal as bytes, least significant first, by long
// division of its digits by 256.
std::vector<uint8_t> BytesOfDecimal(std::string Digits)
{
    std::vector<uint8_t> bytes;
    while (!(Digits.empty() || Digits == "0")) {
        std::string quotient;
        int remainder = 0;
        for (const char digit : Digits) {
            // The remainder is at most 255, so the value is at most 2,559 and the quotient digit
            // at most 9: one character is always enough.
            const int value = remainder * 10 + (digit - '0');
            // Leaves out leading zeros. Without this the quotient would never become empty, and a
            // text such as "00" would keep the outer loop running.
            if (!quotient.empty() || value / 256 > 0)
                quotient += char('0' + value / 256);
            remainder = value % 256;
        }
        bytes.push_back(uint8_t(remainder));
        Digits = quotient;
    }
    return bytes;
}

TEST(LibraryRanks, past_64_bits_are_decimal_and_slices_walk_on_across_their_batches)
{
    // 1 + p(0) + ... + p(999) (SymPy): every partition whose first part is
    // above 1000 comes before {1000,1000}.
    EXPECT_EQ(morvale::RankDecimal(std::vector<int32_t>{1000, 1000}), "588705167358449946848906713603965");
    EXPECT_EQ(morvale::RankDecimal("{12}"), "1");
    // The same rank that RankDecimal gives as text does not fit the 64-bit result of Rank, which
    // must throw rather than return a cut-off number.
    EXPECT_THROW((void)morvale::Rank(std::vector<int32_t>{1000, 1000}), morvale::Error);
    // p(2000), from SymPy: the slice from its rank before last holds the
    // last two partitions.
    const morvale::Listing big(2000);
    std::vector<std::vector<int32_t>> last;
    for (std::span<const int32_t> parts : morvale::Partitions(big, "4720819175619413888601432406799959512200344165", ""))
        last.emplace_back(parts.begin(), parts.end());
    // One 2 and 1,998 ones make 1,999 parts that sum to 2,000, the last partition but one; after
    // it come only the 2,000 ones.
    std::vector<int32_t> two(1999, 1);
    two[0] = 2;
    EXPECT_EQ(last, (std::vector<std::vector<int32_t>>{two, std::vector<int32_t>(2000, 1)}));
    // A slice read in batches of 1,024 then 16,384 goes on where the last
    // batch ended: each partition comes after the one before, and those
    // at the batch edges are the partitions of their ranks.
    const morvale::Listing listing(400, morvale::Constraints().Parts(5, 40));
    int64_t rank = 0;
    std::vector<int32_t> before;
    for (std::span<const int32_t> parts : listing.Slice(1, 20000)) {
        ++rank;
        const std::vector<int32_t> here(parts.begin(), parts.end());
        // Vectors compare part by part, so each partition must be strictly below the one before.
        // This catches a repeat or a step back at any rank, not just at the batch edges. The first
        // partition has nothing before it.
        ASSERT_TRUE(before.empty() || before > here) << rank;
        // The first batch ends at 1,024 and the second at 1,024 + 16,384 = 17,408, so these ranks
        // are the two sides of each edge. At finds the same partitions without walking there.
        if (rank == 1 || rank == 1024 || rank == 1025 || rank == 17408 || rank == 17409) {
            EXPECT_EQ(here, listing.At(rank)) << rank;
        }
        // Must come after the comparison, which needs the partition of the step before.
        before = here;
    }
    EXPECT_EQ(rank, 20000);
    // Shards past 375 where their starts fit: the 200 partitions of 400
    // into 2 parts in 7, of 29 (four) and 28 (three); past 64 bits refused.
    EXPECT_EQ(morvale::Listing(400, morvale::Constraints().Parts(2)).Shards(7),
              (std::vector<morvale::Listing::Shard>{{1, 29}, {30, 29}, {59, 29}, {88, 29}, {117, 28}, {145, 28}, {173, 28}}));
    EXPECT_THROW((void)morvale::Listing(2000).Shards(2), morvale::Error);
}

TEST(LibraryCounts, as_bytes_are_the_decimal_counts_magnitude)
{
    // Checks the helper itself first, since the comparisons below rest on it: 258 is 1 times 256
    // plus 2.
    EXPECT_EQ(BytesOfDecimal("258"), (std::vector<uint8_t>{2, 1}));
    EXPECT_EQ(morvale::Listing(12, morvale::Constraints().Parts(3)).CountBytes(), std::vector<uint8_t>{12});
    // A count of zero has an empty magnitude, not a single zero byte, and BytesOfDecimal follows
    // the same rule.
    EXPECT_EQ(morvale::Listing(6, morvale::Constraints().Largest(7)).CountBytes(), std::vector<uint8_t>{});
    for (const morvale::Listing& listing : {morvale::Listing(375), morvale::Listing(1000), morvale::Listing(123'456),
                                            morvale::Listing(5000, morvale::Constraints().Distinct())})
        EXPECT_EQ(listing.CountBytes(), BytesOfDecimal(listing.Count())) << listing.N();
}

// A request the library makes, and the command line's words for it.
struct TRefusalCase {
    const char* Name;
    // Makes the request and drops its answer. The whole chain of calls is inside, so a row passes
    // whichever of them throws, be it building the constraints, the listing or the final call.
    std::function<void()> Ask;
    // The same request in words. A change to one side of a row needs the same change on the other,
    // or the two messages are no longer about the same thing.
    std::vector<std::string> Words;
};

// Several rows sit just past an edge. There are 77 partitions of 12, so rank 78 is the first
// refused; 15 of them have distinct parts, so there it is 16. The row for no shards is written
// "1/0" on the command line, where a shard is asked for by its number and the total.
const std::vector<TRefusalCase> RefusalCases = {
    {"n_of_zero", [] { (void)morvale::Listing(0).Count(); }, {"count", "0"}},
    {"n_past_the_largest_count", [] { (void)morvale::Listing("1000000000001").Count(); }, {"count", "1000000000001"}},
    {"n_of_digits_beyond_64_bits", [] { (void)morvale::Listing("123456789012345678901234567890").Count(); },
     {"count", "123456789012345678901234567890"}},
    {"negative_n", [] { (void)morvale::Listing(-4).Count(); }, {"count", "-4"}},
    {"parts_of_zero", [] { (void)morvale::Listing(12, morvale::Constraints().Parts(0)).Count(); },
     {"count", "12", "--parts", "0"}},
    {"odd_and_a_set_together", [] { (void)morvale::Listing(12, morvale::Constraints().Odd().From("1,2")).Count(); },
     {"count", "12", "--odd", "--from", "1,2"}},
    {"a_size_of_zero", [] { (void)morvale::Listing(12, morvale::Constraints().From(std::vector<int64_t>{0, 2})).Count(); },
     {"count", "12", "--from", "0,2"}},
    {"listing_above_3080", [] { (void)morvale::Listing(3081).All(); }, {"list", "3081"}},
    {"start_of_zero", [] { (void)morvale::Listing(12).Slice(0); }, {"list", "12", "--start", "0"}},
    {"rank_past_the_count", [] { (void)morvale::Listing(12).At(78); }, {"at", "12", "78"}},
    {"rank_past_the_count_of_a_rule", [] { (void)morvale::Listing(12, morvale::Constraints().Distinct()).At(16); },
     {"at", "12", "16", "--distinct"}},
    {"pick_from_an_empty_listing", [] { (void)morvale::Listing(2, morvale::Constraints().From("3")).At(1); },
     {"at", "2", "1", "--from", "3"}},
    {"rank_of_a_partition_breaking_the_rule", [] { (void)morvale::Rank(std::vector{3, 3}, morvale::Constraints().Distinct()); },
     {"rank", "{3,3}", "--distinct"}},
    {"rank_of_a_part_zero", [] { (void)morvale::Rank(std::vector{3, 0}); }, {"rank", "{3,0}"}},
    {"rank_of_no_parts", [] { (void)morvale::Rank(std::vector<int32_t>{}); }, {"rank", "{}"}},
    {"facts_of_bad_text", [] { (void)morvale::Facts("8+x"); }, {"facts", "8+x"}},
    {"draws_from_an_empty_listing", [] { (void)morvale::Listing(5, morvale::Constraints().Parts(6)).Random(1, 1); },
     {"random", "5", "--parts", "6", "--seed", "1"}},
    {"no_shards", [] { (void)morvale::Listing(18).Shards(0); }, {"list", "18", "--shard", "1/0"}},
    {"a_table_running_downwards", [] { (void)morvale::Counts(5, 3); }, {"count", "5-3"}},
    {"a_table_past_its_limit", [] { (void)morvale::Counts("1", "1000000"); }, {"count", "1-1000000"}},
    {"a_limit_of_zero_in_the_set", [] { (void)morvale::Listing(12, morvale::Constraints().From("1:0,2")).At(1); },
     {"at", "12", "1", "--from", "1:0,2"}},
};

class LibraryRefusal : public testing::TestWithParam<TRefusalCase> {};

// Takes the expected message from a live run instead of a fixed text, so the wording may change
// freely as long as the library and the command line change together.
TEST_P(LibraryRefusal, throws_the_command_lines_message)
{
    const TRefusalCase& row = GetParam();
    const TRun run = RunWords(row.Words);
    // Stops here if the command line did not refuse the words, because then there is no message to
    // compare.
    ASSERT_EQ(run.Status, BadCommandLineStatus) << run.Err;
    const std::string prefix = "morvale: ";
    ASSERT_EQ(run.Err.substr(0, prefix.size()), prefix);
    // Cuts off the prefix and the last character, the newline that ends the message, since the
    // library's error carries the bare sentence.
    const std::string message = run.Err.substr(prefix.size(), run.Err.size() - prefix.size() - 1);
    try {
        row.Ask();
        // Reached only when the request went through, which would otherwise let the test pass
        // without comparing anything.
        ADD_FAILURE() << "no error; the command line says " << message;
    } catch (const morvale::Error& error) {
        EXPECT_EQ(std::string(error.what()), message);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, LibraryRefusal, testing::ValuesIn(RefusalCases),
                         [](const testing::TestParamInfo<TRefusalCase>& row) { return row.param.Name; });

// Holds the library and the command line to the same 20 draws in the same order for one seed, so a
// change in how either one uses its random numbers shows up here.
TEST(LibraryRandom, draws_what_the_command_line_draws_for_the_seed)
{
    struct TDrawCase {
        int32_t N;
        morvale::Constraints Options;
        std::vector<std::string> OptionWords;
        uint64_t Seed;
    };
    // The second seed is the largest 64-bit unsigned value, which a signed number on either path
    // could not hold.
    const std::vector<TDrawCase> rows = {
        {30, {}, {}, 1},
        {40, morvale::Constraints().Distinct(), {"--distinct"}, 18446744073709551615u},
        {25, morvale::Constraints().Parts(4), {"--parts", "4"}, 7},
        {375, morvale::Constraints().From("1,2,5,10,20,50,100,200"), {"--from", "1,2,5,10,20,50,100,200"}, 2027},
    };
    for (const TDrawCase& row : rows) {
        std::vector<std::string> words{"random", std::to_string(row.N), "--count", "20", "--seed",
                                       std::to_string(row.Seed)};
        words.insert(words.end(), row.OptionWords.begin(), row.OptionWords.end());
        const TRun run = RunWords(words);
        ASSERT_EQ(run.Status, AnsweredStatus) << run.Err;
        std::vector<std::string> drawn;
        // Random returns its draws as whole vectors, so they can be walked after the listing that
        // made them is gone.
        for (const std::vector<int32_t>& parts : morvale::Listing(row.N, row.Options).Random(20, row.Seed))
            drawn.push_back(Braces(parts));
        EXPECT_EQ(drawn, Lines(run.Out)) << row.N;
    }
}

// Writes each fact as "name: value" and compares the lines with those printed for the same
// partition, so names, values, their order and their number must all agree.
TEST(LibraryFacts, are_the_command_lines_facts_by_name_and_value)
{
    struct TFactsCase {
        morvale::Constraints Rule;
        std::vector<std::string> RuleWords;
        std::vector<int32_t> Parts;
    };
    const std::vector<TFactsCase> rows = {
        {{}, {}, {8, 3, 1}},
        {morvale::Constraints().Distinct(), {"--distinct"}, {9, 4, 2, 1}},
        {{}, {}, {4, 3, 2, 1}},
        {{}, {}, {40, 30, 20, 10, 5, 4, 3, 2, 1}},
    };
    for (const TFactsCase& row : rows) {
        std::vector<std::string> words{"facts", Braces(row.Parts)};
        words.insert(words.end(), row.RuleWords.begin(), row.RuleWords.end());
        const TRun run = RunWords(words);
        ASSERT_EQ(run.Status, AnsweredStatus) << run.Err;
        std::vector<std::string> lines;
        for (const morvale::Fact& fact : morvale::Facts(row.Parts, row.Rule)) {
            std::string value;
            // A fact holds one of several types. get_if gives null for a type not held, so the
            // chain falls through to the one that is there; the last branch uses get, which throws
            // if a new type was added without a branch here.
            if (const auto* number = std::get_if<int64_t>(&fact.Value))
                value = std::to_string(*number);
            else if (const auto* yes = std::get_if<bool>(&fact.Value))
                value = *yes ? "yes" : "no";
            else if (const auto* parts = std::get_if<std::vector<int32_t>>(&fact.Value))
                value = Braces(*parts);
            else if (const auto* text = std::get_if<std::string>(&fact.Value))
                value = *text;
            else
                value = std::get<morvale::BigNumber>(fact.Value).Decimal;
            lines.push_back(fact.Name + ": " + value);
        }
        EXPECT_EQ(lines, Lines(run.Out));
    }
    // By hand, for {8,3,1}: its conjugate and its 891 tableaux.
    const std::vector<morvale::Fact> facts = morvale::Facts("8+3+1");
    // Reads the facts by position, second and last, so adding or moving a fact may need a change
    // here. The conjugate counts, for each size from 1 to 8, the parts at least that large: 3
    // parts reach 1, 2 reach 2 and 3, and only the 8 goes further.
    EXPECT_EQ(std::get<std::vector<int32_t>>(facts[1].Value), (std::vector<int32_t>{3, 2, 2, 1, 1, 1, 1, 1}));
    // By the hook length formula: 12! = 479,001,600 divided by the product of the hooks, 537,600,
    // is 891.
    EXPECT_EQ(std::get<morvale::BigNumber>(facts.back().Value).Decimal, "891");
}

// Takes the shards one after another and joins their slices, which must rebuild the whole listing
// with no gap, overlap or change of order.
TEST(LibraryShards, split_the_listing_into_even_stretches_in_order)
{
    const std::vector<Partition> all = BruteForce::AllPartitions(18); // 385
    // The totals cover one shard, uneven and even splits, one partition a shard, and more shards
    // than partitions. Two shards hold 193 and 192, seven hold 55 each, and with 400 the last 15
    // are empty.
    for (const int64_t m : {1, 2, 7, 385, 400}) {
        const std::vector<morvale::Listing::Shard> shards = morvale::Listing(18).Shards(m);
        // Empty shards are returned too, so the number of shards is always the number asked for.
        ASSERT_EQ(int64_t(shards.size()), m);
        std::vector<Partition> joined;
        for (size_t i = 0; i < shards.size(); ++i) {
            const morvale::Listing::Shard& shard = shards[i];
            // The larger first, by one at most.
            EXPECT_GE(shard.Limit, shards.front().Limit - 1);
            // Together with the check above, limits that never rise and never fall more than one
            // below the first put all the larger shards in front.
            if (i > 0) {
                EXPECT_LE(shard.Limit, shards[i - 1].Limit);
            }
            // The listing made here lives until the end of the statement, so Listed walks the
            // slice while it still exists.
            const std::vector<Partition> part = Listed(morvale::Listing(18).Slice(shard.Start, shard.Limit));
            EXPECT_EQ(int64_t(part.size()), shard.Limit);
            joined.insert(joined.end(), part.begin(), part.end());
        }
        EXPECT_EQ(joined, all) << m;
    }
}

TEST(LibraryThreads, each_thread_answers_on_its_own_engine)
{
    // Two threads walk and count at once; each gets every answer right.
    const std::vector<Partition> thirty = BruteForce::AllPartitions(30);
    std::vector<bool> right(4, false);
    std::vector<std::thread> threads;
    // The index is captured by value because the loop goes on changing it while the threads run.
    // The expected partitions are captured by reference and only read.
    for (size_t t = 0; t < right.size(); ++t)
        threads.emplace_back([&, t] {
            bool ok = true;
            // Repeats the work so that the threads have more chance to overlap, and ends at the
            // first wrong answer.
            for (int round = 0; round < 5 && ok; ++round) {
                ok = Listed(morvale::Listing(30).All()) == thirty &&
                     morvale::Listing(30, morvale::Constraints().Distinct()).Count() == "296";
            }
            right[t] = ok;
        });
    // Every thread must be joined before the vector goes out of scope, since destroying one that
    // is still joinable ends the program.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(right, std::vector<bool>(4, true));
}

// Compares the library's answer with the version macro as a whole and with its three numbers
// joined by dots, so a version changed in only one of those places fails.
TEST(LibraryVersion, is_the_projects)
{
    EXPECT_EQ(morvale::Version(), MORVALE_VERSION);
    EXPECT_EQ(morvale::Version(), std::to_string(MORVALE_VERSION_MAJOR) + "." + std::to_string(MORVALE_VERSION_MINOR) +
                                      "." + std::to_string(MORVALE_VERSION_PATCH));
}

} // namespace
