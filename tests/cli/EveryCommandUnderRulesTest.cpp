// SPDX-License-Identifier: MIT
// Every command form under each kind of rule and their mixes, at N = 12, 20
// and 30, against the enumeration of all partitions filtered by the rule as
// written here: count N and the table count 1-N, list with a limit, from a
// rank, on threads and in the other formats, at and rank of every member,
// facts and random; and at 375 under the rules the benchmarks sweep, the
// counts against a count by sizes.
#include "BruteForce.h"
#include "TextLines.h"
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using BruteForce::Partition;

// Stands in for the program's output and appends the bytes it is given to a string, so a test can
// compare the whole text of a command. Write reports success and Failure stays empty, so a command
// run against it meets no output error.
class TKeptText : public TOutput {
public:
    bool Write(std::string_view Bytes) override
    {
        Text.append(Bytes);
        return true;
    }
    [[nodiscard]] std::string Failure() const override { return {}; }

    std::string Text;
};

// Status starts at -1 and is replaced by what RunCommandLine returns; the tests expect 0 for
// success and 2 for a rank past the last member.
struct TAnswer {
    int Status = -1;
    std::string Out;
    std::string Err;
};

// Runs one command in process, with the words in the order command, rule, After. Words is taken by
// value because it is extended here. The views point into its strings, so Words must stay
// unchanged from the building of views until RunCommandLine returns.
TAnswer Answer(std::vector<std::string> Words, const std::vector<std::string>& Rule,
            const std::vector<std::string>& After = {})
{
    Words.insert(Words.end(), Rule.begin(), Rule.end());
    Words.insert(Words.end(), After.begin(), After.end());
    const std::vector<std::string_view> views(Words.begin(), Words.end());
    TKeptText out;
    TKeptText err;
    TAnswer answer;
    answer.Status = RunCommandLine(views, out, err);
    answer.Out = out.Text;
    answer.Err = err.Text;
    return answer;
}

int64_t Times(const Partition& p, int32_t part)
{
    return std::count(p.begin(), p.end(), part);
}

// The highest number of repeats of one size: {5,5,3,1} gives 2, an empty partition 0. It recounts
// for each part, which is quadratic but cheap for the at most 30 parts seen here.
int64_t MostTimes(const Partition& p)
{
    int64_t most = 0;
    for (const int32_t part : p)
        most = std::max(most, Times(p, part));
    return most;
}

bool Distinct(const Partition& p)
{
    return MostTimes(p) <= 1;
}

// The remainder test relies on parts being positive, since a negative odd number leaves -1 in C++.
bool Odd(const Partition& p)
{
    return std::all_of(p.begin(), p.end(), [](int32_t part) { return part % 2 == 1; });
}

// Both ends count as inside, matching a command line range such as 3-5, which takes in 3, 4 and 5.
bool Within(int64_t value, int64_t low, int64_t high)
{
    return low <= value && value <= high;
}

bool PartsWithin(const Partition& p, int64_t low, int64_t high)
{
    return Within(int64_t(p.size()), low, high);
}

// Parts are largest first: p[0] the largest, p.back() the smallest.
bool LargestWithin(const Partition& p, int32_t low, int32_t high)
{
    return Within(p[0], low, high);
}

// Reads p.back(), so p must have at least one part; the enumerations here start at n = 1, where
// that holds.
bool SmallestWithin(const Partition& p, int32_t low, int32_t high)
{
    return Within(p.back(), low, high);
}

bool AllIn(const Partition& p, const std::set<int32_t>& sizes)
{
    return std::all_of(p.begin(), p.end(), [&](int32_t part) { return sizes.count(part) > 0; });
}

// Options and Holds state the same rule twice, once as words for the command and once as a test on
// a partition, so they must be changed together. Name becomes part of a test name, so it has to be
// unique and keep to letters, digits and underscores.
struct TRule {
    const char* Name;
    std::vector<std::string> Options;
    std::function<bool(const Partition&)> Holds;
};

// The kinds the command line takes, alone and mixed three and four at a
// time, with values that leave members at both N.
const std::vector<TRule> Rules = {
    {"none", {}, [](const Partition&) { return true; }},
    {"parts_4", {"--parts", "4"}, [](const Partition& p) { return p.size() == 4; }},
    {"parts_3_to_5", {"--parts", "3-5"}, [](const Partition& p) { return PartsWithin(p, 3, 5); }},
    {"largest_6", {"--largest", "6"}, [](const Partition& p) { return p[0] == 6; }},
    {"smallest_2", {"--smallest", "2"}, [](const Partition& p) { return p.back() == 2; }},
    {"smallest_3", {"--smallest=3"}, [](const Partition& p) { return p.back() == 3; }},
    {"times_2", {"--times", "2"}, [](const Partition& p) { return MostTimes(p) <= 2; }},
    {"distinct", {"--distinct"}, Distinct},
    {"odd", {"--odd"}, Odd},
    {"from_coins", {"--from", "1,2,5,10"}, [](const Partition& p) { return AllIn(p, {1, 2, 5, 10}); }},
    {"from_a_range_with_a_limit", {"--from", "1-3:2,4-30"},
     [](const Partition& p) { return Times(p, 1) <= 2 && Times(p, 2) <= 2 && Times(p, 3) <= 2; }},
    {"from_coins_with_limits", {"--from", "1:3,2:2,5"},
     [](const Partition& p) { return AllIn(p, {1, 2, 5}) && Times(p, 1) <= 3 && Times(p, 2) <= 2; }},
    {"distinct_parts_3", {"--distinct", "--parts", "3"}, [](const Partition& p) { return Distinct(p) && p.size() == 3; }},
    {"odd_parts_4", {"--odd", "--parts", "4"}, [](const Partition& p) { return Odd(p) && p.size() == 4; }},
    {"largest_10_parts_3", {"--largest", "10", "--parts", "3"}, [](const Partition& p) { return p[0] == 10 && p.size() == 3; }},
    {"parts_2_to_6_times_3_smallest_2_to_3", {"--parts", "2-6", "--times", "3", "--smallest", "2-3"},
     [](const Partition& p) { return PartsWithin(p, 2, 6) && MostTimes(p) <= 3 && SmallestWithin(p, 2, 3); }},
    {"parts_2_to_6_from_a_range_with_a_limit", {"--parts", "2-6", "--from", "1-2:2,3-30"},
     [](const Partition& p) { return PartsWithin(p, 2, 6) && Times(p, 1) <= 2 && Times(p, 2) <= 2; }},
    {"times_2_largest_4_to_8", {"--times", "2", "--largest", "4-8"},
     [](const Partition& p) { return MostTimes(p) <= 2 && LargestWithin(p, 4, 8); }},
    {"distinct_parts_2_to_4_smallest_2_to_3_largest_5_to_10",
     {"--distinct", "--parts", "2-4", "--smallest", "2-3", "--largest", "5-10"},
     [](const Partition& p) {
         // At 30 a single partition is left: four distinct parts up to 10 with the smallest at
         // most 3 sum to at most 10 + 9 + 8 + 3 = 30. This row therefore covers a listing of one
         // member.
         return Distinct(p) && PartsWithin(p, 2, 4) && SmallestWithin(p, 2, 3) && LargestWithin(p, 5, 10);
     }},
    {"odd_times_3_smallest_3_up_parts_2_to_6", {"--odd", "--times", "3", "--smallest", "3-30", "--parts", "2-6"},
     [](const Partition& p) { return Odd(p) && MostTimes(p) <= 3 && p.back() >= 3 && PartsWithin(p, 2, 6); }},
    {"from_once_each_or_twelves_largest_and_smallest_in_ranges", {"--from", "1-9:1,12", "--largest", "5-12", "--smallest", "1-2"},
     [](const Partition& p) {
         // Sizes 1 to 9 may appear once, 12 as often as it fits, and 10 and 11 not at all.
         // {12,5,2,1} is kept at 20 and {12,12,5,1} at 30, while {12,8} fails because its smallest
         // part is above 2.
         return std::all_of(p.begin(), p.end(),
                            [&](int32_t part) { return (part <= 9 && Times(p, part) == 1) || part == 12; }) &&
                LargestWithin(p, 5, 12) && SmallestWithin(p, 1, 2);
     }},
};

// "{8,3,1}" without its line end, as a command takes it.
std::string Word(const Partition& p)
{
    std::string line = TextLine(p);
    line.pop_back();
    return line;
}

// The conjugate by its definition: the i-th part is the number of parts
// larger than i.
Partition Conjugate(const Partition& p)
{
    // For {4,2,1} the parts larger than 0, 1, 2 and 3 number 3, 2, 1 and 1, so the conjugate is
    // {3,2,1,1}. The largest part of p gives the number of parts of the result.
    Partition conjugate;
    for (int32_t i = 0; i < p[0]; ++i)
        conjugate.push_back(int32_t(std::count_if(p.begin(), p.end(), [i](int32_t part) { return part > i; })));
    return conjugate;
}

// Takes a position counted from 0, while the commands count ranks from 1. The end is cut to the
// size of the list, so a count that runs past it is fine, and a start at or beyond the end gives
// an empty slice, as --start does one past the last rank.
std::vector<Partition> Slice(const std::vector<Partition>& from, size_t first, size_t count)
{
    if (first >= from.size())
        return {};
    return {from.begin() + std::ptrdiff_t(first), from.begin() + std::ptrdiff_t(std::min(from.size(), first + count))};
}

class EveryCommandUnderRules : public testing::TestWithParam<TRule> {};

TEST_P(EveryCommandUnderRules, answers_as_the_filtered_enumeration_at_12_20_and_30)
{
    const TRule& rule = GetParam();
    // The table's lines for 1 .. 30, each from the enumeration of its n.
    std::vector<std::string> tableLines;
    // Computed once and shared by the three N below, whose tables are prefixes of this one. An n
    // without members still gets its line: under smallest_3 the table begins with "1,0".
    for (int32_t n = 1; n <= 30; ++n)
        tableLines.push_back(std::to_string(n) + "," +
                             std::to_string(BruteForce::Where(BruteForce::AllPartitions(n), rule.Holds).size()) + "\n");
    for (const int32_t n : {12, 20, 30}) {
        SCOPED_TRACE(std::string(rule.Name) + " at " + std::to_string(n));
        const std::string N = std::to_string(n);
        const std::vector<Partition> all = BruteForce::AllPartitions(n);
        const std::vector<Partition> kept = BruteForce::Where(all, rule.Holds);
        // The code below indexes kept[middle] and subtracts 1 from kept.size(), which would go out
        // of range or wrap on an empty list, so the test stops here if a rule leaves nothing.
        ASSERT_FALSE(kept.empty());
        // A position from 0; the same member has rank middle + 1 in the commands.
        const size_t middle = kept.size() / 2;

        EXPECT_EQ(Answer({"count", N}, rule.Options).Out, std::to_string(kept.size()) + "\n");
        std::string table;
        for (int32_t first = 1; first <= n; ++first)
            table += tableLines[size_t(first - 1)];
        EXPECT_EQ(Answer({"count", "1-" + N}, rule.Options).Out, table);
        // The newline in the search ties the match to the start of a row, and the + 1 then drops
        // it, so the expected text begins with "5,". This needs a row before 5, which the table
        // from 1 provides.
        EXPECT_EQ(Answer({"count", "5-" + N}, rule.Options).Out, table.substr(table.find("\n5,") + 1));

        // The limit of 1000 cuts the listing short in one case and exceeds it in others: without a
        // rule there are 77 partitions of 12 but 5604 of 30.
        EXPECT_EQ(Answer({"list", N}, rule.Options, {"--limit", "1000"}).Out, TextLines(Slice(kept, 0, 1000)));
        EXPECT_EQ(Answer({"list", N}, rule.Options, {"--limit", "3"}).Out, TextLines(Slice(kept, 0, 3)));
        // Compared as one text, so the threads must produce the members in the order of the
        // enumeration, not just the same set.
        EXPECT_EQ(Answer({"list", N}, rule.Options, {"--threads", "3"}).Out, TextLines(kept));
        EXPECT_EQ(Answer({"list", N}, rule.Options, {"--start", std::to_string(middle + 1), "--format", "csv"}).Out,
                  TextLines(Slice(kept, middle, kept.size()), true));
        EXPECT_EQ(Answer({"at", N, std::to_string(middle + 1)}, rule.Options, {"--format", "powers"}).Out,
                  PowersLine(kept[middle]));
        // The last value asks for the rank one past the final member. For list that is an empty
        // answer with status 0, unlike at, which is expected to refuse the same rank further down.
        for (const size_t first : {size_t(0), middle, kept.size() - 1, kept.size()}) {
            const TAnswer from = Answer({"list", N}, rule.Options, {"--start", std::to_string(first + 1), "--limit", "5"});
            EXPECT_EQ(from.Status, 0) << from.Err;
            EXPECT_EQ(from.Out, TextLines(Slice(kept, first, 5))) << "from " << first + 1;
        }

        // Checks that at and rank undo each other over the full listing. The assertions end the
        // test at the first mismatch, so one wrong offset does not report thousands of lines.
        for (size_t i = 0; i < kept.size(); ++i) {
            ASSERT_EQ(Answer({"at", N, std::to_string(i + 1)}, rule.Options).Out, TextLine(kept[i])) << i + 1;
            ASSERT_EQ(Answer({"rank", Word(kept[i])}, rule.Options).Out, std::to_string(i + 1) + "\n") << Word(kept[i]);
        }
        // One past the last rank must give status 2 and leave the output empty.
        const TAnswer past = Answer({"at", N, std::to_string(kept.size() + 1)}, rule.Options);
        EXPECT_EQ(past.Status, 2);
        EXPECT_EQ(past.Out, "");

        for (const size_t i : {size_t(0), middle, kept.size() - 1}) {
            // The rank among the partitions without the rule, which facts prints beside the rank
            // under it. For {9,3} under distinct at 12 these are 5 and 4, because {10,1,1} comes
            // earlier but is not distinct. The search succeeds since kept was filtered from all.
            const size_t inAll = size_t(std::find(all.begin(), all.end(), kept[i]) - all.begin());
            std::string expected = "partition: " + TextLine(kept[i]) + "conjugate: " + TextLine(Conjugate(kept[i])) +
                                   "rank: " + std::to_string(inAll + 1) + "\n";
            // Without options the two ranks would be the same, and the extra line is not expected.
            if (!rule.Options.empty())
                expected += "rank under the rule: " + std::to_string(i + 1) + "\n";
            const TAnswer facts = Answer({"facts", Word(kept[i])}, rule.Options);
            EXPECT_EQ(facts.Status, 0) << facts.Err;
            // Only the opening lines of the answer are compared, so facts may print more after
            // them. An answer shorter than expected still fails.
            EXPECT_EQ(facts.Out.substr(0, expected.size()), expected);
        }

        // A hundred draws, each a member; more than one member drawn where
        // there is more than one.
        const TAnswer drawn = Answer({"random", N}, rule.Options, {"--count", "100", "--seed", "1"});
        ASSERT_EQ(drawn.Status, 0) << drawn.Err;
        std::set<std::string> members;
        // Held without line ends, because getline strips them from the drawn lines.
        for (const Partition& p : kept)
            members.insert(Word(p));
        std::istringstream lines(drawn.Out);
        std::set<std::string> seen;
        int draws = 0;
        for (std::string line; std::getline(lines, line); ++draws) {
            EXPECT_EQ(members.count(line), 1u) << line;
            seen.insert(line);
        }
        EXPECT_EQ(draws, 100);
        // Where a single member exists both sides are false, so the check also holds for a rule
        // that leaves no choice.
        EXPECT_EQ(seen.size() > 1, kept.size() > 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, EveryCommandUnderRules, testing::ValuesIn(Rules),
                         [](const testing::TestParamInfo<TRule>& row) { return row.param.Name; });

// At 375, the rules the benchmarks sweep, each written as bounds and limits
// for a count by sums and numbers of parts here, one size at a time.
struct TBoundedRule {
    // The rules below use designated initializers, which C++ requires in the order of declaration,
    // so moving a field here breaks that table.
    const char* Name;
    // The same rule as the bounds below, in command line form; the two must agree for the counts
    // to match.
    std::vector<std::string> Options;
    int32_t PartsLow = 1, PartsHigh = 0; // 0: no bound above
    // As with the parts, a high end of 0 sets no bound, and a low end of 1 excludes nothing
    // because parts are at least 1.
    int32_t LargestLow = 1, LargestHigh = 0;
    int32_t SmallestLow = 1, SmallestHigh = 0;
    int32_t Times = 0; // 0: any number of times
    // How many times a size may appear: 0 none, -1 any.
    std::function<int32_t(int32_t size)> Most = [](int32_t) { return -1; };
};

// Joins the limit for one size with the limit for the whole rule and keeps the stricter. With
// Times at 3, a Most of 2 gives 2, 0 stays 0 and -1 gives 3; -1 comes back only if neither sets a
// limit.
int32_t MostTimesOf(const TBoundedRule& rule, int32_t size)
{
    int32_t most = rule.Most(size);
    if (rule.Times > 0)
        most = most < 0 ? rule.Times : std::min(most, rule.Times);
    return most;
}

// The partitions of each n up to Last whose parts are from Low to High and
// keep the rule's limits on repeats and on the number of parts.
std::vector<BruteForce::Int128> CountsOfSizesWithin(const TBoundedRule& rule, int32_t Low, int32_t High, int32_t Last)
{
    // Zero here means the number of parts is not tracked: the row shrinks to one cell, and
    // PartsLow is not consulted. A lower bound on parts therefore takes effect only together with
    // an upper one, as the rules below give them.
    const int32_t partsHigh = rule.PartsHigh > 0 ? rule.PartsHigh : 0;
    const size_t row = size_t(partsHigh + 1);
    // ways[sum * row + parts]; without a bound on the parts, parts is 0.
    std::vector<BruteForce::Int128> ways(size_t(Last + 1) * row, 0);
    // The one empty partition of 0, from which the other counts grow.
    ways[0] = 1;
    // Sizes above Last fit in no sum. The start of at least 1 matters because copies of size 0
    // would never use up the sum, and the loop over copies might not end.
    for (int32_t size = std::max(Low, 1); size <= std::min(High, Last); ++size) {
        const int32_t most = MostTimesOf(rule, size);
        if (most == 0)
            continue;
        // The copy stands for taking no part of this size. Additions read from ways, which knows
        // only the smaller sizes, so each number of copies is counted once. For sum 4 and size 2,
        // a limit of 1 adds ways for sum 2; without a limit the way for sum 0 is added too.
        std::vector<BruteForce::Int128> next = ways;
        for (int32_t sum = Last; sum >= size; --sum)
            for (int32_t parts = 0; parts <= partsHigh; ++parts) {
                BruteForce::Int128 added = 0;
                for (int32_t copies = 1; (most < 0 || copies <= most) && copies * size <= sum; ++copies) {
                    // Taking copies of this size uses up that many parts, so the rest must have
                    // been built with parts - copies. Untracked parts stay in cell 0.
                    const int32_t before = partsHigh > 0 ? parts - copies : 0;
                    // More copies would only make this more negative, so the loop can end rather
                    // than skip.
                    if (before < 0)
                        break;
                    added += ways[size_t(sum - copies * size) * row + size_t(before)];
                }
                next[size_t(sum) * row + size_t(parts)] += added;
            }
        ways = std::move(next);
    }
    std::vector<BruteForce::Int128> counts(size_t(Last + 1), 0);
    // Adds up the permitted numbers of parts. The entry for sum 0 may count the empty partition,
    // which CountsUpTo leaves out by starting at 1.
    for (int32_t sum = 0; sum <= Last; ++sum)
        for (int32_t parts = partsHigh > 0 ? rule.PartsLow : 0; parts <= partsHigh; ++parts)
            counts[size_t(sum)] += ways[size_t(sum) * row + size_t(parts)];
    return counts;
}

// By inclusion and exclusion over the bounds on the largest and smallest
// parts: largest from a to b and smallest from c to d is parts within
// [c, b], less [c, a - 1] and [d + 1, b], plus [d + 1, a - 1].
std::vector<BruteForce::Int128> CountsUpTo(const TBoundedRule& rule, int32_t Last)
{
    // An open high end becomes Last, which excludes nothing, since no part of an n up to Last is
    // larger.
    const int32_t a = rule.LargestLow, b = rule.LargestHigh > 0 ? rule.LargestHigh : Last;
    const int32_t c = rule.SmallestLow, d = rule.SmallestHigh > 0 ? rule.SmallestHigh : Last;
    std::vector<BruteForce::Int128> counts(size_t(Last + 1), 0);
    // For smallest 2 to 9 and largest 40 to 200 the ranges are [2, 200], less [2, 39] and [10,
    // 200], plus [10, 39]. The last was subtracted twice, as its partitions miss both the largest
    // and the smallest bound.
    const struct {
        int32_t Low, High, Sign;
    } terms[] = {{c, b, 1}, {c, a - 1, -1}, {d + 1, b, -1}, {d + 1, a - 1, 1}};
    for (const auto& term : terms) {
        // An open bound leads here: with a = 1 the range [c, 0] is empty. No partition of a
        // positive n has parts in it, so the term adds nothing.
        if (term.Low > term.High)
            continue;
        const std::vector<BruteForce::Int128> within = CountsOfSizesWithin(rule, term.Low, term.High, Last);
        for (int32_t n = 1; n <= Last; ++n)
            counts[size_t(n)] += term.Sign * within[size_t(n)];
    }
    return counts;
}

// Checks one partition directly, for ranks at 375 where no enumeration is at hand. An open high
// end becomes n, which neither a part nor the number of parts can exceed. The size check must come
// first: with PartsLow at least 1 it rejects an empty p before p[0] and p.back() are read.
bool Keeps(const TBoundedRule& rule, const Partition& p)
{
    const int32_t n = std::accumulate(p.begin(), p.end(), 0);
    const auto high = [n](int32_t bound) { return bound > 0 ? bound : n; };
    if (!Within(int64_t(p.size()), rule.PartsLow, high(rule.PartsHigh)) ||
        !Within(p[0], rule.LargestLow, high(rule.LargestHigh)) || !Within(p.back(), rule.SmallestLow, high(rule.SmallestHigh)))
        return false;
    return std::all_of(p.begin(), p.end(), [&](int32_t part) {
        // A limit of 0 rejects the partition here, since a part that is present appears at least
        // once.
        const int32_t most = MostTimesOf(rule, part);
        return most < 0 || Times(p, part) <= most;
    });
}

// Needed because std::to_string has no overload for 128-bit integers. It puts digits in front from
// the lowest up, so 120 grows as "0", "20", "120". The do loop makes 0 print as "0"; value must
// not be negative.
std::string Decimal(BruteForce::Int128 value)
{
    std::string digits;
    do {
        digits.insert(digits.begin(), char('0' + int(value % 10)));
        value /= 10;
    } while (value > 0);
    return digits;
}

// Parts read back from "{a,b,...}".
Partition Parts(const std::string& line)
{
    // On "{8,3,1}" the brace is dropped, then a number and the character after it are read in turn
    // until no number follows the closing brace. Only the first line of a longer text is read. The
    // line must not be empty, as substr(1) would throw.
    Partition p;
    std::istringstream in(line.substr(1));
    int32_t part = 0;
    char separator = 0;
    while (in >> part) {
        p.push_back(part);
        in >> separator;
    }
    return p;
}

// Uses the codes of Most: -1 for odd sizes, which may repeat freely, and 0 for even ones, which
// are barred.
const auto OddOnly = [](int32_t size) { return size % 2 == 1 ? -1 : 0; };
// Matches "1-30:2,31-375": sizes up to 30 at most twice, larger ones freely. No upper cut is
// needed, because a part of 375 cannot exceed 375.
const auto WithLimitsUpTo30 = [](int32_t size) { return size <= 30 ? 2 : -1; };

// An exact value is written as equal low and high ends, and distinct as Times = 1. A changed
// option needs the same change in its bounds, or the counts part ways.
const std::vector<TBoundedRule> RulesAt375 = {
    {.Name = "parts_187", .Options = {"--parts", "187"}, .PartsLow = 187, .PartsHigh = 187},
    {.Name = "parts_10_to_40", .Options = {"--parts", "10-40"}, .PartsLow = 10, .PartsHigh = 40},
    {.Name = "largest_93", .Options = {"--largest", "93"}, .LargestLow = 93, .LargestHigh = 93},
    {.Name = "smallest_5", .Options = {"--smallest", "5"}, .SmallestLow = 5, .SmallestHigh = 5},
    {.Name = "times_2", .Options = {"--times", "2"}, .Times = 2},
    {.Name = "distinct", .Options = {"--distinct"}, .Times = 1},
    {.Name = "odd", .Options = {"--odd"}, .Most = OddOnly},
    {.Name = "from_coins", .Options = {"--from", "1,2,5,10,20,50,100,200"},
     .Most = [](int32_t size) { return std::set<int32_t>{1, 2, 5, 10, 20, 50, 100, 200}.count(size) > 0 ? -1 : 0; }},
    {.Name = "from_with_limits", .Options = {"--from", "1-30:2,31-375"}, .Most = WithLimitsUpTo30},
    {.Name = "from_coins_with_limits", .Options = {"--from", "1:3,2:2,5"},
     .Most = [](int32_t size) { return size == 1 ? 3 : size == 2 ? 2 : size == 5 ? -1 : 0; }},
    {.Name = "distinct_parts_20", .Options = {"--distinct", "--parts", "20"}, .PartsLow = 20, .PartsHigh = 20, .Times = 1},
    {.Name = "odd_parts_21", .Options = {"--odd", "--parts", "21"}, .PartsLow = 21, .PartsHigh = 21, .Most = OddOnly},
    {.Name = "parts_10_to_40_times_3_smallest_2_to_9",
     .Options = {"--parts", "10-40", "--times", "3", "--smallest", "2-9"},
     .PartsLow = 10, .PartsHigh = 40, .SmallestLow = 2, .SmallestHigh = 9, .Times = 3},
    {.Name = "parts_10_to_40_from_with_limits", .Options = {"--parts", "10-40", "--from", "1-30:2,31-375"},
     .PartsLow = 10, .PartsHigh = 40, .Most = WithLimitsUpTo30},
    {.Name = "times_2_largest_50_to_100", .Options = {"--times", "2", "--largest", "50-100"},
     .LargestLow = 50, .LargestHigh = 100, .Times = 2},
    {.Name = "distinct_parts_5_to_15_smallest_2_to_9_largest_40_to_200",
     .Options = {"--distinct", "--parts", "5-15", "--smallest", "2-9", "--largest", "40-200"},
     .PartsLow = 5, .PartsHigh = 15, .LargestLow = 40, .LargestHigh = 200, .SmallestLow = 2, .SmallestHigh = 9, .Times = 1},
    {.Name = "odd_times_3_smallest_3_up_parts_10_to_40",
     .Options = {"--odd", "--times", "3", "--smallest", "3-375", "--parts", "10-40"},
     .PartsLow = 10, .PartsHigh = 40, .SmallestLow = 3, .SmallestHigh = 375, .Times = 3, .Most = OddOnly},
};

class EveryCommandUnderRulesAt375 : public testing::TestWithParam<TBoundedRule> {};

// The count of 375 and the table 1-375 against the count by sizes; at,
// rank, list from a rank and random at ranks spread over the listing: each
// partition keeps the rule, comes after the one before it, and ranks back.
TEST_P(EveryCommandUnderRulesAt375, counts_as_counted_by_sizes_and_ranks_back_what_it_unranks)
{
    const TBoundedRule& rule = GetParam();
    // One run gives the counts for 1 to 375, serving both the single count and the table.
    const std::vector<BruteForce::Int128> counts = CountsUpTo(rule, 375);
    EXPECT_EQ(Answer({"count", "375"}, rule.Options).Out, Decimal(counts[375]) + "\n");
    std::string table;
    for (int32_t n = 1; n <= 375; ++n)
        table += std::to_string(n) + "," + Decimal(counts[size_t(n)]) + "\n";
    EXPECT_EQ(Answer({"count", "1-375"}, rule.Options).Out, table);

    // Without a member there is no rank to ask for, and std::clamp below would get a low end above
    // its high end, which is undefined.
    ASSERT_GT(counts[375], 0);
    const BruteForce::Int128 last = counts[375];
    std::vector<BruteForce::Int128> ranks = {1, 2, last / 3, last / 2 + 1, last - 1, last};
    // With few members the spread falls outside the listing: for last = 2 the ranks are 1, 2, 0,
    // 2, 1, 2, and the 0 is raised to 1. Repeated ranks only repeat a check.
    for (BruteForce::Int128& rank : ranks)
        rank = std::clamp<BruteForce::Int128>(rank, 1, last);
    for (const BruteForce::Int128 rank : ranks) {
        const std::string R = Decimal(rank);
        SCOPED_TRACE(std::string(rule.Name) + " at rank " + R);
        const TAnswer at = Answer({"at", "375", R}, rule.Options);
        ASSERT_EQ(at.Status, 0) << at.Err;
        const Partition p = Parts(at.Out);
        EXPECT_EQ(std::accumulate(p.begin(), p.end(), 0), 375);
        EXPECT_TRUE(std::is_sorted(p.begin(), p.end(), std::greater<>()));
        EXPECT_TRUE(Keeps(rule, p)) << at.Out;
        EXPECT_EQ(Answer({"rank", Word(p)}, rule.Options).Out, R + "\n");
        // With a limit of 2 the answer holds the member at this rank and, unless it is the last,
        // its successor. The text after the length of at.Out is thus the next line.
        const TAnswer from = Answer({"list", "375"}, rule.Options, {"--start", R, "--limit", "2"});
        EXPECT_EQ(from.Out.substr(0, at.Out.size()), at.Out);
        if (rank < last) {
            const std::string next = from.Out.substr(at.Out.size());
            EXPECT_TRUE(Keeps(rule, Parts(next))) << next;
            // Vectors compare part by part from the largest, and the listing runs downwards in
            // that order, as {5,3} comes before {5,2,1}.
            EXPECT_GT(p, Parts(next)) << next;
            EXPECT_EQ(Answer({"at", "375", Decimal(rank + 1)}, rule.Options).Out, next);
        } else {
            // At the last rank the list ends after one line although two were allowed.
            EXPECT_EQ(from.Out, at.Out);
        }
    }
    const TAnswer drawn = Answer({"random", "375"}, rule.Options, {"--count", "30", "--seed", "5"});
    ASSERT_EQ(drawn.Status, 0) << drawn.Err;
    std::istringstream lines(drawn.Out);
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(Keeps(rule, Parts(line))) << line;
}

// The name function puts the rule's name at the end of the test name in place of an index, so a
// failure names its rule and a test filter can select it.
INSTANTIATE_TEST_SUITE_P(Table, EveryCommandUnderRulesAt375, testing::ValuesIn(RulesAt375),
                         [](const testing::TestParamInfo<TBoundedRule>& row) { return row.param.Name; });

} // namespace
