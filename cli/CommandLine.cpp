// SPDX-License-Identifier: MIT
#include "CommandLine.h"

#include "Answers.h"
#include "Arguments.h"
#include "Help.h"
#include "ListingWriter.h"
#include "Shards.h"
#include "UIntegerpartition.h"

#include <algorithm>
#include <exception>
#include <new>
#include <optional>
#include <variant>
#include <vector>

namespace {

// The answer of one command through the listing writer's buffer, so that a
// long answer reaches Out in large pieces.
class TAnswer {
public:
    // The writer's sink captures AOut by reference, so AOut has to outlive this object. The form
    // goes to the writer for whole listings and is kept here too for the lines PartitionLine
    // builds itself.
    TAnswer(TIntPartition& AEngine, TOutput& AOut, const TRequest& ARequest)
        : Out(AOut),
          Writer([&AOut](const char* Data, size_t Size) { return AOut.Write({Data, Size}); }, ARequest.Form, AEngine),
          Form(ARequest.Form), Command(NameOf(ARequest.Command))
    {
    }

    TListingWriter& Listing() { return Writer; }

    // A failed write of the text skips the newline, and the false travels up to Finish.
    bool Line(std::string_view Text) { return Writer.WriteText(Text) && Writer.WriteText("\n"); }

    bool Fact(std::string_view Name, std::string_view Value)
    {
        return Writer.WriteText(Name) && Writer.WriteText(": ") && Line(Value);
    }

    bool PartitionLine(std::span<const int32_t> Parts)
    {
        // WritePartitionLine is given no buffer size, so the room must be there beforehand: the
        // longest line for this many parts, plus one for the newline. Shrinking a vector keeps its
        // memory, so a run of lines reuses one buffer.
        LineText.resize(size_t(LongestLine(int64_t(Parts.size()))) + 1);
        // The end returned is one past the last character. For "5^2 3 1^4" that is index 9, where
        // the newline goes, and 10 bytes are written.
        char* const end = WritePartitionLine(LineText.data(), Parts, Form);
        *end = '\n';
        return Writer.WriteText({LineText.data(), size_t(end + 1 - LineText.data())});
    }

    std::string PartitionText(std::span<const int32_t> Parts) const { return PartitionLineString(Parts, Form); }

    // Hands on what is left; the status the command ends with.
    int Finish(bool Written, TOutput& Err)
    {
        // Earlier lines may still sit in the buffer, so success needs the flush as well as the
        // writes. After a failed write no flush is tried.
        if (Written && Writer.Flush())
            return AnsweredStatus;
        const std::string why = Out.Failure();
        // With no reason to give, the command still ends with FailedStatus but writes no message
        // here.
        if (!why.empty())
            Err.Write(CannotWriteLine(Command, why));
        return FailedStatus;
    }

private:
    TOutput& Out;
    TListingWriter Writer;
    TLineForm Form;
    std::string_view Command;
    std::vector<char> LineText;
};

// One count alone on its line; a table of counts as lines "N,count", below a
// header line "N,count" with --format csv.
int Count(TIntPartition& Engine, const TRequest& Request, TOutput& Out, TOutput& Err)
{
    TAnswer answer(Engine, Out, Request);
    // TableFirst 0 marks a single count, so a table starts at 1 or above. For all partitions,
    // count 5-7 writes "5,7", "6,11" and "7,15".
    if (Request.TableFirst == 0)
        return answer.Finish(answer.Line(CountAnswer(Engine, Request)), Err);
    const std::vector<std::string> counts = CountTableAnswer(Request);
    // Without csv this is true and nothing is written; with csv it is the outcome of the header
    // line, and a failure there skips the loop.
    bool written = Request.Form != TLineForm::Csv || answer.Line("N,count");
    for (size_t i = 0; written && i < counts.size(); ++i)
        written = answer.Line(std::to_string(Request.TableFirst + int64_t(i)) + "," + counts[i]);
    return answer.Finish(written, Err);
}

int List(TIntPartition& Engine, const TRequest& Request, TOutput& Out, TOutput& Err)
{
    TAnswer answer(Engine, Out, Request);
    // 375 itself still takes the path below. Past it the whole request is handed on, and the lines
    // come back one by one through PartitionLine instead of the listing writer's own Write.
    if (Request.N > MaxListedN) {
        const bool written =
            WideListingAnswers(Request, [&](std::span<const int32_t> parts) { return answer.PartitionLine(parts); });
        return answer.Finish(written, Err);
    }
    TListingRange range{Request.Start, Request.Limit};
    if (Request.Shard) {
        const TListingShard shard = ListingShard(Engine, Request.Listing, Request.Shard->I, Request.Shard->M);
        // A shard sets the start, and the limit can only shorten it: for 20 lines from 41, --limit
        // 5 gives {41, 5} and --limit 50 gives {41, 20}. The negative "no limit" is tested first,
        // because std::min would pick -1 over 20 and lose the shard's end.
        range = {shard.Start, Request.Limit < 0 ? shard.Limit : std::min(Request.Limit, shard.Limit)};
    }
    answer.Listing().SetThreads(Request.Threads);
    const TListingWritten written = answer.Listing().Write(Request.Listing, range);
    return answer.Finish(written.End == TListingEnd::Done, Err);
}

int At(TIntPartition& Engine, const TRequest& Request, TOutput& Out, TOutput& Err)
{
    TAnswer answer(Engine, Out, Request);
    return answer.Finish(answer.PartitionLine(AtAnswer(Engine, Request)), Err);
}

int Rank(TIntPartition& Engine, const TRequest& Request, TOutput& Out, TOutput& Err)
{
    TAnswer answer(Engine, Out, Request);
    // The rank arrives as decimal text, so one past 64 bits needs no number type here.
    return answer.Finish(answer.Line(RankDecimalAnswer(Engine, Request)), Err);
}

// A fact's value as the command line writes it.
std::string FactText(const TFactValue& Value, const TAnswer& Answer)
{
    if (const auto* number = std::get_if<int64_t>(&Value))
        return std::to_string(*number);
    if (const auto* yes = std::get_if<bool>(&Value))
        return *yes ? "yes" : "no";
    if (const auto* parts = std::get_if<std::vector<int32_t>>(&Value))
        return Answer.PartitionText(*parts);
    if (const auto* text = std::get_if<TFactText>(&Value))
        return text->Text;
    // The last alternative is taken without a test. A type added to TFactValue but not tested
    // above would make std::get throw std::bad_variant_access, which RunCommandLine reports as a
    // failure.
    return std::get<TBigNumber>(Value).Decimal;
}

int Facts(TIntPartition& Engine, const TRequest& Request, TOutput& Out, TOutput& Err)
{
    TAnswer answer(Engine, Out, Request);
    bool written = true;
    // After a failed write the remaining facts are passed over without being formatted.
    for (const TFact& fact : FactsAnswer(Engine, Request))
        written = written && answer.Fact(fact.Name, FactText(fact.Value, answer));
    return answer.Finish(written, Err);
}

int Random(TIntPartition& Engine, const TRequest& Request, TOutput& Out, TOutput& Err)
{
    TAnswer answer(Engine, Out, Request);
    // True to begin with, so that a run in which the callback is never called counts as written.
    // Each draw then overwrites it, and the same value goes back to DrawAnswers.
    bool written = true;
    DrawAnswers(Engine, Request, DrawSeed(Request), [&](std::span<const int32_t> parts) {
        written = answer.PartitionLine(parts);
        return written;
    });
    return answer.Finish(written, Err);
}

int Help(TIntPartition& Engine, const TRequest& Request, TOutput& Out, TOutput& Err)
{
    TAnswer answer(Engine, Out, Request);
    const std::string text = Request.HelpOn ? CommandHelp(*Request.HelpOn) : std::string(ProgramHelp());
    // WriteText adds no newline, unlike Line, so the help text has to bring its own line ends.
    return answer.Finish(answer.Listing().WriteText(text), Err);
}

int Answer(TIntPartition& Engine, const TRequest& Request, TOutput& Out, TOutput& Err)
{
    // Tested before the command, so "list --help" writes help and never reaches List.
    if (Request.ShowHelp)
        return Help(Engine, Request, Out, Err);
    switch (Request.Command) {
    case TCommand::Count:
        return Count(Engine, Request, Out, Err);
    case TCommand::List:
        return List(Engine, Request, Out, Err);
    case TCommand::At:
        return At(Engine, Request, Out, Err);
    case TCommand::Rank:
        return Rank(Engine, Request, Out, Err);
    case TCommand::Facts:
        return Facts(Engine, Request, Out, Err);
    case TCommand::Random:
        return Random(Engine, Request, Out, Err);
    case TCommand::Help:
        break;
    }
    return Help(Engine, Request, Out, Err);
}

// What the command was doing, for the message when memory runs out: "count
// the partitions of 1000000000000".
std::string TaskOf(const TRequest& Request)
{
    if (Request.ShowHelp)
        return "write the help";
    switch (Request.Command) {
    case TCommand::Count:
        // N is passed separately because count reads it in 64 bits, up to 10^12; the other
        // commands take it from the listing.
        return "count the " + ListingWords(Request.Listing, Request.N);
    case TCommand::List:
        return "list the " + ListingWords(Request.Listing);
    case TCommand::At:
        return "find a partition among the " + ListingWords(Request.Listing);
    case TCommand::Rank:
        return "rank the partition";
    case TCommand::Facts:
        return "tell the facts of the partition";
    case TCommand::Random:
        return "draw among the " + ListingWords(Request.Listing);
    case TCommand::Help:
        break;
    }
    return "write the help";
}

} // namespace

std::string CannotWriteLine(std::string_view Asked, std::string_view Why)
{
    return "morvale: " + std::string(Asked) + ": cannot write the answer: " + std::string(Why) + "\n";
}

bool IsCommandWord(std::string_view Word)
{
    // Only the first character is looked at: "list" and an unknown "foo" pass, "--help" and "-5"
    // do not. The empty test comes first because front() on an empty view is undefined.
    return !Word.empty() && Word.front() != '-';
}

int RunCommandLine(std::span<const std::string_view> Words, TOutput& Out, TOutput& Err)
{
    // This engine lasts for one command; the other overload lets a caller keep one across several.
    TIntPartition engine;
    return RunCommandLine(Words, engine, Out, Err);
}

int RunCommandLine(std::span<const std::string_view> Words, TIntPartition& Engine, TOutput& Out, TOutput& Err)
{
    // Declared outside the try so that the handlers can see it. It stays empty if ReadRequest
    // throws, which is how they tell whether the command is known.
    std::optional<TRequest> request;
    try {
        request = ReadRequest(Words);
        return Answer(Engine, *request, Out, Err);
    } catch (const EUsageError& error) {
        // This handler must stand before the one for std::exception, which would also match and
        // give FailedStatus. It covers usage errors thrown while answering as well as while
        // reading.
        Err.Write("morvale: " + std::string(error.what()) + "\n");
        return BadCommandLineStatus;
    } catch (const std::bad_alloc&) {
        // Named after the command, as its other messages are, once it is known.
        Err.Write(request ? "morvale: " + std::string(NameOf(request->Command)) + ": not enough memory to " +
                                TaskOf(*request) + "\n"
                          : std::string("morvale: not enough memory to read the command\n"));
        return FailedStatus;
    } catch (const std::exception& error) {
        // Nothing the command line lets through should get here.
        Err.Write("morvale: " + (request ? std::string(NameOf(request->Command)) + ": " : std::string()) +
                  error.what() + "\n");
        return FailedStatus;
    }
}
