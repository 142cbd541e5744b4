// SPDX-License-Identifier: MIT
#include "Arguments.h"

#include "BigCountTables.h"
#include "BigCounts.h"
#include "BoundedCounts.h"
#include "BoltzmannDraws.h"
#include "Echo.h"
#include "ListingWriter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <map>

namespace {

// Reads the words of a command line into a TRequest, or throws EUsageError with a message that
// names the problem. A table of grammars lists the operands and options of each command, and
// SortWords sorts the words by it without reading their values. ReadRequest then checks the number
// of operands, reads the part rule, the bounds and the format, and only then N, because the range
// allowed for N depends on the listing built so far. The sorted words are views into the caller's
// text, so that text must stay alive until the request is built.
struct TOptionForm {
    std::string_view Name;
    // What follows it ("K"); empty for an option that stands alone.
    std::string_view Value;
};

// One command's row. It drives the parsing as well as the wording of the messages, so a change
// here alters both.
struct TGrammar {
    TCommand Command;
    std::string_view Name;
    // The operands, in order; with LastOptional the last may be left out.
    std::vector<std::string_view> Operands;
    // Lowers the number of operands that ReadOperandCount demands by one; the largest number
    // accepted stays the same.
    bool LastOptional = false;
    // An option that is not in this list is refused for the command, and OptionsTaken names them
    // in this order.
    std::vector<TOptionForm> Options;
};

const TOptionForm Parts{"--parts", "K"};
const TOptionForm Largest{"--largest", "K"};
const TOptionForm Smallest{"--smallest", "K"};
const TOptionForm Times{"--times", "M"};
const TOptionForm Distinct{"--distinct", ""};
const TOptionForm Odd{"--odd", ""};
const TOptionForm From{"--from", "LIST"};
// The value form is only what messages show after the name; ReadFormat decides which words are
// accepted, and those are more than csv.
const TOptionForm Format{"--format", "csv"};
const TOptionForm Start{"--start", "R"};
const TOptionForm Limit{"--limit", "L"};
const TOptionForm Shard{"--shard", "I/M"};
const TOptionForm Threads{"--threads", "T"};
// Spelled --count on the command line, while its value goes to Request.Draws.
const TOptionForm Draws{"--count", "C"};
const TOptionForm Seed{"--seed", "S"};

// The rows copy the option constants above, which are initialised in order of definition within
// this file, so the table has to stay below them.
const std::array<TGrammar, 7> Grammars = {{
    {TCommand::Count, "count", {"N"}, false, {Parts, Largest, Smallest, Times, Distinct, Odd, From, Format}},
    {TCommand::List, "list", {"N"}, false,
     {Parts, Largest, Smallest, Times, Start, Limit, Shard, Threads, Distinct, Odd, From, Format}},
    {TCommand::At, "at", {"N", "R"}, false, {Parts, Largest, Smallest, Times, Distinct, Odd, From, Format}},
    {TCommand::Rank, "rank", {"PARTITION"}, false, {Parts, Largest, Smallest, Times, Distinct, Odd, From}},
    {TCommand::Facts, "facts", {"PARTITION"}, false, {Parts, Largest, Smallest, Times, Distinct, Odd, From, Format}},
    {TCommand::Random, "random", {"N"}, false,
     {Parts, Largest, Smallest, Times, Distinct, Odd, From, Draws, Seed, Format}},
    {TCommand::Help, "help", {"COMMAND"}, true, {}},
}};

// The search result is used without a check for the end, so every TCommand value needs a row in
// Grammars.
const TGrammar& GrammarOf(TCommand Command)
{
    return *std::find_if(Grammars.begin(), Grammars.end(), [Command](const TGrammar& g) { return g.Command == Command; });
}


std::string CommandList()
{
    std::string list;
    for (size_t i = 0; i < Grammars.size(); ++i) {
        // Puts "and" before the last name only: count, list, at, rank, facts, random and help.
        if (i > 0)
            list += i + 1 == Grammars.size() ? " and " : ", ";
        list += Grammars[i].Name;
    }
    return list;
}

// The words of one command, sorted into operands and options.
struct TWords {
    const TGrammar* Grammar = nullptr;
    std::vector<std::string_view> Operands;
    // Keyed by the name with its dashes. An option that stands alone is stored with an empty
    // value, so its presence is asked with Has and not by looking at the value.
    std::map<std::string_view, std::string_view> Options;
    bool Help = false;

    [[nodiscard]] bool Has(const TOptionForm& Option) const { return Options.count(Option.Name) != 0; }
    // at() throws std::out_of_range for an option that was not given, so callers ask Has first.
    [[nodiscard]] std::string_view Value(const TOptionForm& Option) const { return Options.at(Option.Name); }
};

// Being noreturn, it lets callers use a checked value straight after the test, and lets ReadShard
// end without a return.
[[noreturn]] void Refuse(const TGrammar& Grammar, const std::string& Problem)
{
    throw EUsageError(std::string(Grammar.Name) + ": " + Problem);
}

std::string SeeHelp(const TGrammar& Grammar)
{
    return " (morvale help " + std::string(Grammar.Name) + " shows the usage)";
}

std::string OptionsTaken(const TGrammar& Grammar)
{
    if (Grammar.Options.empty())
        return std::string(Grammar.Name) + " takes no options";
    std::string taken = std::string(Grammar.Name) + " takes ";
    for (size_t i = 0; i < Grammar.Options.size(); ++i) {
        if (i > 0)
            taken += ", ";
        taken += Grammar.Options[i].Name;
        if (!Grammar.Options[i].Value.empty())
            taken.append(" ").append(Grammar.Options[i].Value);
    }
    return taken + " and --help";
}

// A word is an option when it starts with "-" and is no negative number,
// which is an operand that the number's reader refuses by name.
bool IsOption(std::string_view Word)
{
    // A lone "-" and words such as "-5" are operands. "--" passes as an option by this test, and
    // SortWords handles it before looking up names.
    return Word.size() > 1 && Word[0] == '-' && !(Word[1] >= '0' && Word[1] <= '9');
}

TWords SortWords(const TGrammar& Grammar, std::span<const std::string_view> Words)
{
    TWords words;
    words.Grammar = &Grammar;
    // --help answers whatever else the line holds.
    for (const std::string_view word : Words) {
        // Words after "--" are operands, so a --help there is not a request for help.
        if (word == "--")
            break;
        // This pass looks at each word without regard to its neighbours, so a --help standing
        // where another option's value would be also asks for help.
        if (word == "--help") {
            words.Help = true;
            return words;
        }
    }
    bool operandsOnly = false;
    for (size_t i = 0; i < Words.size(); ++i) {
        const std::string_view word = Words[i];
        // operandsOnly is tested first, so after "--" even a word that starts with dashes is taken
        // as an operand.
        if (operandsOnly || !IsOption(word)) {
            words.Operands.push_back(word);
            continue;
        }
        if (word == "--") {
            operandsOnly = true;
            continue;
        }
        // Without "=" the position is npos and substr takes the whole word as the name. With it,
        // --parts=3 gives the name --parts and the value 3.
        const size_t equals = word.find('=');
        const std::string_view name = word.substr(0, equals);
        const auto option = std::find_if(Grammar.Options.begin(), Grammar.Options.end(),
                                         [name](const TOptionForm& o) { return o.Name == name; });
        if (option == Grammar.Options.end())
            Refuse(Grammar, "unknown option " + Quoted(word) + "; " + OptionsTaken(Grammar));
        // Without this check the later value would silently replace the earlier one in the map.
        if (words.Options.count(name) != 0)
            Refuse(Grammar, std::string(name) + " is given twice");
        std::string_view value;
        if (option->Value.empty()) {
            if (equals != std::string_view::npos)
                Refuse(Grammar, std::string(name) + " takes no value, but is given " + Quoted(word));
        } else if (equals != std::string_view::npos) {
            value = word.substr(equals + 1);
        } else if (i + 1 < Words.size()) {
            // Takes the next word whatever it looks like and moves past it, so "--start -1" reads
            // -1 as the value, which the number's reader then refuses.
            value = Words[++i];
        } else {
            Refuse(Grammar, std::string(name) + " needs its " + std::string(option->Value) + " after it");
        }
        words.Options[name] = value;
    }
    return words;
}

// The value of Text when it is decimal digits alone and fits Number.
template <typename Number>
std::optional<Number> WholeNumber(std::string_view Text)
{
    Number value = 0;
    // Needed beside from_chars, which accepts a leading minus for signed types. Leading zeros
    // pass, so "007" reads as 7.
    const bool digits = !Text.empty() && std::all_of(Text.begin(), Text.end(), [](char c) { return c >= '0' && c <= '9'; });
    const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), value);
    // Too many digits come back as an error from from_chars, so a number that overflows gives
    // nullopt and is never cut short.
    if (!digits || error != std::errc() || end != Text.data() + Text.size())
        return std::nullopt;
    return value;
}

// The test of ReadNumber without its refusal, for ReadCount, which has another way to read an N
// that fails it.
template <typename Number>
bool ReadsAsNumber(std::string_view Text, Number Lowest, Number Highest)
{
    const std::optional<Number> value = WholeNumber<Number>(Text);
    return value && *value >= Lowest && *value <= Highest;
}

// Text as a whole number from Lowest to Highest, or the message that names
// What, the range and the text.
template <typename Number>
Number ReadNumber(const TGrammar& Grammar, std::string_view What, std::string_view Text, Number Lowest,
                  Number Highest, std::string_view Where = "")
{
    // Bad digits, overflow and a value out of range all end in the same message. Callers name
    // Number outright, since a literal 1 beside an int64_t limit would deduce two different types.
    const std::optional<Number> value = WholeNumber<Number>(Text);
    if (!value || *value < Lowest || *value > Highest)
        Refuse(Grammar, std::string(What) + std::string(Where) + " must be a whole number from " +
                            std::to_string(Lowest) + " to " + std::to_string(Highest) + ", not " + Quoted(Text));
    return *value;
}

std::vector<int32_t> ReadPartition(const TGrammar& Grammar, std::string_view Text)
{
    TTypedPartition typed = ReadTypedPartition(Text, MaxWideRankN, TTypedIn::CommandLine);
    // An empty Problem is the sign of success; otherwise its text ends the message, after the two
    // accepted ways of writing a partition.
    if (!typed.Problem.empty())
        Refuse(Grammar, Quoted(Text) + " is not a partition of at most " + std::to_string(MaxWideRankN) +
                            " written {8,3,1} or 8+3+1: " + typed.Problem);
    return typed.Parts;
}

// The value of --parts, --largest or --smallest: K, or a range A-B, of
// whole numbers from 1.
TBounds ReadBounds(const TGrammar& Grammar, const TOptionForm& Option, std::string_view Text)
{
    constexpr int32_t most = std::numeric_limits<int32_t>::max();
    // Any dash makes the text a range. "3-5" splits into 3 and 5; "-5" and "3-" leave one side
    // empty, and "1-2-3" leaves "2-3" as the upper end, so all three are refused below.
    const size_t dash = Text.find('-');
    if (dash == std::string_view::npos) {
        const int32_t k = ReadNumber<int32_t>(Grammar, "K", Text, 1, most, std::string(" of ") + std::string(Option.Name));
        return TBounds::Exactly(k);
    }
    const std::optional<int32_t> low = WholeNumber<int32_t>(Text.substr(0, dash));
    const std::optional<int32_t> high = WholeNumber<int32_t>(Text.substr(dash + 1));
    if (!low || !high || *low < 1 || *high < 1)
        Refuse(Grammar, std::string(Option.Name) + " takes K or a range A-B of whole numbers from 1 to " +
                            std::to_string(most) + ", not " + Quoted(Text));
    // Equal ends are allowed: 4-4 gives the same bounds as 4 alone.
    if (*high < *low)
        Refuse(Grammar, "the range " + Quoted(Text) + " of " + std::string(Option.Name) + " runs downwards");
    return {*low, *high};
}

// --parts and --largest: a single K sets the listing's mode, as the window's
// mode group does (the first of them given alone); every other value bounds
// the rule.
void ReadBoundsOptions(const TWords& Words, TListing& Listing)
{
    const TGrammar& grammar = *Words.Grammar;
    // The order of this list, not of the words typed, decides which option gets the mode. With
    // --parts 3 --largest 5 the mode is WithKParts with K = 3, and the largest part becomes a
    // bound of the rule.
    for (const auto& [option, mode] : {std::pair{Parts, TListingMode::WithKParts},
                                       std::pair{Largest, TListingMode::WithMaxPartK}}) {
        if (!Words.Has(option))
            continue;
        const TBounds bounds = ReadBounds(grammar, option, Words.Value(option));
        // Compares the ends, so 4-4 sets the mode just as 4 does. With --parts 2-4 --largest 5 the
        // range bounds the rule and leaves the mode free, so the largest part takes it with K = 5.
        if (bounds.Low == bounds.High && Listing.Mode == TListingMode::All) {
            Listing.Mode = mode;
            Listing.K = bounds.Low;
        } else if (mode == TListingMode::WithKParts) {
            Listing.Rule = Listing.Rule.WithParts(bounds);
        } else {
            Listing.Rule = Listing.Rule.WithLargest(bounds);
        }
    }
    if (Words.Has(Smallest))
        Listing.Rule = Listing.Rule.WithSmallest(ReadBounds(grammar, Smallest, Words.Value(Smallest)));
}

// Has to run before ReadBoundsOptions: the assignments here replace the whole rule and would drop
// any bounds already set on it.
void ReadRule(const TWords& Words, TListing& Listing)
{
    const TGrammar& grammar = *Words.Grammar;
    // Read first because it is no rule of its own when --odd or --from is given: it is passed on
    // to either, and stands alone only without them.
    const bool distinct = Words.Has(Distinct);
    if (Words.Has(Odd) && Words.Has(From))
        Refuse(grammar, "--odd and --from cannot be given together");
    if (Words.Has(Odd)) {
        Listing.Rule = TPartRule::Odd(distinct);
    } else if (Words.Has(From)) {
        std::string problem;
        auto items = ParseAllowedPartLimits(Words.Value(From), problem);
        // No items means that the list could not be parsed, and problem then holds the reason that
        // ends the message.
        if (!items)
            Refuse(grammar, "--from takes part sizes such as 1,2,5,10 or 1-10,15, but " + problem);
        Listing.Rule = TPartRule::FromSetWithLimits(std::move(*items), distinct);
    } else if (distinct) {
        Listing.Rule = TPartRule::DistinctParts();
    }
    if (Words.Has(Times)) {
        const int32_t most = ReadNumber<int32_t>(grammar, "M", Words.Value(Times), 1,
                                                 std::numeric_limits<int32_t>::max(), " of --times");
        // --distinct with --times 1 is let through, as both ask for parts that appear at most
        // once.
        if (distinct && most > 1)
            Refuse(grammar, "--distinct and --times " + std::to_string(most) +
                                " cannot be given together: distinct parts appear once each");
        // Added on top of the rule chosen above, so it also limits repeats among odd parts or the
        // sizes of --from.
        Listing.Rule = Listing.Rule.WithTimes(most);
    }
}

void ReadFormat(const TWords& Words, TRequest& Request)
{
    if (!Words.Has(Format))
        return;
    const std::string_view form = Words.Value(Format);
    // count writes no partition: its csv is the table's header.
    const bool powers = Words.Grammar->Command != TCommand::Count;
    // For count, "powers" fails the second test and is refused by the third. "braces" passes
    // through without setting anything, so Request.Form keeps its default.
    if (form == "csv")
        Request.Form = TLineForm::Csv;
    else if (powers && form == "powers")
        Request.Form = TLineForm::Powers;
    else if (form != "braces")
        Refuse(*Words.Grammar,
               std::string("--format takes csv") + (powers ? ", braces or powers" : " or braces") + ", not " + Quoted(form));
}

// I/M, two whole numbers with 1 <= I <= M.
TRequest::TShardAsked ReadShard(const TWords& Words)
{
    const TGrammar& grammar = *Words.Grammar;
    const std::string_view text = Words.Value(Shard);
    const size_t slash = text.find('/');
    if (slash != std::string_view::npos) {
        const std::optional<int64_t> i = WholeNumber<int64_t>(text.substr(0, slash));
        const std::optional<int64_t> m = WholeNumber<int64_t>(text.substr(slash + 1));
        if (i && m && *i >= 1 && *i <= *m)
            return {*i, *m};
    }
    Refuse(grammar, "--shard takes I/M, shard I of M with I from 1 to M, such as 3/8, not " + Quoted(text));
}

// A partition typed {8,3,1} without quotes reaches a command as the words
// 8 3 1: bash's brace expansion split it. Said as such, with the two ways to
// write it that every shell passes whole.
void RefuseSplitPartition(const TGrammar& Grammar, const std::vector<std::string_view>& Operands)
{
    const bool takesPartition = Grammar.Operands.size() == 1 && Grammar.Operands[0] == "PARTITION";
    // An empty list would count as all numbers, but the only caller gets here with more operands
    // than the command takes.
    const bool allNumbers = std::all_of(Operands.begin(), Operands.end(), [](std::string_view word) {
        return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
    });
    // Returns quietly when the words do not look like a split partition, and the caller then gives
    // its general message.
    if (!takesPartition || !allNumbers)
        return;
    std::string words;
    std::string sum;
    std::string braces;
    for (const std::string_view word : Operands) {
        // An empty sum marks the first word, which works because no word here is empty. The words
        // 8 3 1 end up as "8 3 1", "8+3+1" and "8,3,1".
        const bool first = sum.empty();
        words.append(first ? "" : " ").append(word);
        sum.append(first ? "" : "+").append(word);
        braces.append(first ? "" : ",").append(word);
    }
    Refuse(Grammar, "the shell has split the partition into the words " + Quoted(words) +
                        "; a partition is one word: write " + Echoed(sum) + ", or quote it: '{" + Echoed(braces) +
                        "}'");
}

void ReadOperandCount(const TWords& Words)
{
    const TGrammar& grammar = *Words.Grammar;
    const size_t wanted = grammar.Operands.size();
    if (Words.Operands.size() > wanted) {
        // Tried first because it gives the more exact message; it returns when it does not apply.
        RefuseSplitPartition(grammar, Words.Operands);
        Refuse(grammar, "unexpected argument " + Quoted(Words.Operands[wanted]) + SeeHelp(grammar));
    }
    const size_t needed = grammar.LastOptional ? wanted - 1 : wanted;
    // The number of operands given is also the index of the first one missing: "at 12" has one, so
    // the message names R.
    if (Words.Operands.size() < needed)
        Refuse(grammar, std::string(grammar.Operands[Words.Operands.size()]) + " is missing" + SeeHelp(grammar));
}

// The mode is named before the rule, so --parts 3 --distinct is described as " with --parts". The
// views point to string literals and stay valid.
std::string_view ListingWhere(const TListing& Listing)
{
    return Listing.Mode == TListingMode::WithKParts     ? " with --parts"
           : Listing.Mode == TListingMode::WithMaxPartK ? " with --largest"
           : Listing.Rule.IsDefault()                   ? ""
                                                        : " under a rule";
}

// count A-B: the counts of every N from A to B, one sweep.
void ReadCountTable(const TWords& Words, std::string_view First, std::string_view Last, TRequest& Request)
{
    const TGrammar& grammar = *Words.Grammar;
    TListing& listing = Request.Listing;
    // Depends on the mode and the rule, so both have to be in the listing already.
    const int64_t most = BigTableMaxN(listing);
    Request.TableFirst = ReadNumber<int64_t>(grammar, "A", First, 1, most, " of A-B");
    // A is the lowest value allowed for B, so 9-5 is refused with a range that starts at 9, and
    // the table always has at least one row.
    Request.N = ReadNumber<int64_t>(grammar, "B", Last, Request.TableFirst, most,
                                    std::string(" of A-B") + std::string(ListingWhere(listing)));
    listing.N = static_cast<int32_t>(Request.N);
}

void ReadCount(const TWords& Words, TRequest& Request)
{
    const TGrammar& grammar = *Words.Grammar;
    TListing& listing = Request.Listing;
    const bool plain = listing.Mode == TListingMode::All && listing.Rule.IsDefault();
    const std::string_view text = Words.Operands[0];
    const size_t dash = text.find('-');
    // A dash at the very start is not a range: "-5" goes on to the readers of a single N, which
    // refuse it.
    if (dash != std::string_view::npos && dash > 0) {
        ReadCountTable(Words, text.substr(0, dash), text.substr(dash + 1), Request);
        return;
    }
    if (plain) {
        // A count of all partitions has its own, separate upper limit for N.
        Request.N = ReadNumber<int64_t>(grammar, "N", text, 1, MaxBigPartitionN);
    } else if (IsBoundedListing(listing) && !ReadsAsNumber<int64_t>(text, 1, BigListingMaxN(listing))) {
        // Parts from a bounded list of sizes: N of any size the digits allow.
        const bool digits = !text.empty() && text.size() <= size_t{MaxBoundedDigits} && text[0] != '0' &&
                            std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
        // Only the number of digits is limited, as the value may be far past 64 bits. A leading
        // zero is refused, which also rules out 0 itself.
        if (!digits)
            Refuse(grammar, "N" + std::string(ListingWhere(listing)) + " must be a whole number from 1 to " +
                                "10^" + std::to_string(MaxBoundedDigits) + " - 1 (" + std::to_string(MaxBoundedDigits) +
                                " digits), not " + Quoted(text));
        // Leaves Request.N and Listing.N unset; a BoundedN that is not empty tells CountAnswer to
        // use the text instead.
        Request.BoundedN = std::string(text);
        return;
    } else {
        Request.N = ReadNumber<int64_t>(grammar, "N", text, 1, BigListingMaxN(listing), ListingWhere(listing));
    }
    // Only a count of all partitions can have an N above this limit here. It is then kept in
    // Request.N alone, and the cast is not made for it.
    if (Request.N <= BigListingMaxN(listing))
        listing.N = static_cast<int32_t>(Request.N);
}

} // namespace

std::string Quoted(std::string_view Text)
{
    std::string quoted(1, '\'');
    quoted.append(Echoed(Text)).append(1, '\'');
    return quoted;
}

bool IsBoltzmannDrawn(const TListing& Listing)
{
    // Distinct odd parts pass neither of the two last tests, so that listing is drawn over tables.
    // ReadRequest picks the range of N by this function and DrawAnswers the way of drawing, so
    // both must go on asking the same question.
    const TPartRule& rule = Listing.Rule;
    return Listing.Mode == TListingMode::All && HasOnlyModeAndRule(Listing) &&
           (rule.IsDefault() || (rule.Sizes() == TPartRule::TSizes::Any && rule.Distinct()) ||
            (rule.Sizes() == TPartRule::TSizes::Odd && !rule.Distinct()));
}

// The whole name has to match; a prefix such as "fac" gives nullopt, and the callers word the
// refusal.
std::optional<TCommand> CommandNamed(std::string_view Name)
{
    for (const TGrammar& grammar : Grammars)
        if (grammar.Name == Name)
            return grammar.Command;
    return std::nullopt;
}

std::string_view NameOf(TCommand Command)
{
    return GrammarOf(Command).Name;
}

TRequest ReadRequest(std::span<const std::string_view> Words)
{
    // The first word is the command, so the program's own name must not be among the words passed
    // in.
    if (Words.empty())
        throw EUsageError("no command given; the commands are " + CommandList());
    const std::optional<TCommand> command = CommandNamed(Words[0]);
    if (!command)
        throw EUsageError(Quoted(Words[0]) + " is not a command; the commands are " + CommandList());
    const TGrammar& grammar = GrammarOf(*command);
    const TWords words = SortWords(grammar, Words.subspan(1));

    TRequest request;
    request.Command = *command;
    // Returns before the operands are counted, so "list --help" is answered although N is missing.
    if (words.Help) {
        request.ShowHelp = true;
        request.HelpOn = *command;
        return request;
    }
    // Comes before the switch, which indexes Operands without checking that they are there.
    ReadOperandCount(words);
    ReadRule(words, request.Listing);
    ReadBoundsOptions(words, request.Listing);
    ReadFormat(words, request);

    // Used by list, by at, and by random where tables are needed. It fills both copies of N, which
    // the answers read separately.
    const auto readListedN = [&](std::string_view text) {
        request.N = ReadNumber<int32_t>(grammar, "N", text, 1, MaxWideRankN);
        request.Listing.N = static_cast<int32_t>(request.N);
    };
    const auto readPartition = [&](std::string_view text) {
        request.Parts = ReadPartition(grammar, text);
        // Adding in int32_t relies on ReadPartition having refused partitions of more than
        // MaxWideRankN. N is never typed for these commands: 8+3+1 sets it to 12.
        int32_t sum = 0;
        for (const int32_t part : request.Parts)
            sum += part;
        request.N = sum;
        request.Listing.N = sum;
    };
    constexpr int64_t most = std::numeric_limits<int64_t>::max();
    switch (*command) {
    case TCommand::Count:
        ReadCount(words, request);
        break;
    case TCommand::List:
        readListedN(words.Operands[0]);
        // N has to be read already, as it decides which field is filled: Start as a number up to
        // MaxListedN, StartText as checked text above it.
        if (words.Has(Start) && request.N <= MaxListedN)
            request.Start = ReadNumber<int64_t>(grammar, "R", words.Value(Start), 1, most, " of --start");
        if (words.Has(Start) && request.N > MaxListedN) {
            // Past the window's limit a rank may pass 64 bits.
            TWideCount start;
            if (!WideFromDecimal(words.Value(Start), start) || start.IsZero())
                Refuse(grammar, "R of --start must be a whole number from 1 (of at most 58 digits), not " +
                                    Quoted(words.Value(Start)));
            request.StartText = std::string(words.Value(Start));
        }
        // A limit of 0 is allowed and lists nothing.
        if (words.Has(Limit))
            request.Limit = ReadNumber<int64_t>(grammar, "L", words.Value(Limit), 0, most, " of --limit");
        if (words.Has(Shard)) {
            // A shard sets its own starting rank, so a second one from --start would contradict
            // it.
            if (words.Has(Start))
                Refuse(grammar, "--shard and --start cannot be given together");
            request.Shard = ReadShard(words);
        }
        if (words.Has(Threads))
            request.Threads = ReadNumber<int32_t>(grammar, "T", words.Value(Threads), 1, TListingWriter::MostThreads,
                                                  " of --threads");
        break;
    case TCommand::At:
        readListedN(words.Operands[0]);
        // R is checked against the listing's count, which names the range.
        request.RankText = words.Operands[1];
        // Text that is no number or passes 64 bits becomes 0, which is no valid rank. AtAnswer
        // refuses it up to MaxListedN and reads RankText instead above that.
        request.Rank = WholeNumber<int64_t>(request.RankText).value_or(0);
        break;
    case TCommand::Rank:
    case TCommand::Facts:
        readPartition(words.Operands[0]);
        break;
    case TCommand::Random:
        // Needs the rule and the bounds read above, as a single bound such as --parts 3 already
        // moves the request to the tables and their smaller range of N.
        if (IsBoltzmannDrawn(request.Listing)) {
            // All partitions, into distinct or into odd parts: drawn without
            // tables past the window's limit.
            request.N = ReadNumber<int64_t>(grammar, "N", words.Operands[0], 1, MaxBoltzmannN,
                                            request.Listing.Rule.IsDefault() ? "" : " under a rule");
            request.Listing.N = static_cast<int32_t>(request.N);
        } else {
            readListedN(words.Operands[0]);
        }
        if (words.Has(Draws))
            request.Draws = ReadNumber<int64_t>(grammar, "C", words.Value(Draws), 0, most, " of --count");
        // The whole range of uint64_t is accepted, 0 included. Without the option Seed stays
        // empty, and DrawSeed makes a fresh one.
        if (words.Has(Seed))
            request.Seed = ReadNumber<uint64_t>(grammar, "S", words.Value(Seed), 0,
                                                std::numeric_limits<uint64_t>::max(), " of --seed");
        break;
    case TCommand::Help:
        request.ShowHelp = true;
        // Without an operand HelpOn stays empty, which sets plain "help" apart from help on one
        // command.
        if (!words.Operands.empty()) {
            request.HelpOn = CommandNamed(words.Operands[0]);
            if (!request.HelpOn)
                Refuse(grammar, Quoted(words.Operands[0]) + " is not a command; the commands are " + CommandList());
        }
        break;
    }
    return request;
}
