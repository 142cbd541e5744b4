// SPDX-License-Identifier: MIT
#include "CommandLine.h"

#include "Arguments.h"
#include "BigCounts.h"
#include "Help.h"
#include "ListingWriter.h"
#include "PartitionFacts.h"
#include "PartitionInvariants.h"
#include "RankDraw.h"
#include "Shards.h"
#include "UIntegerpartition.h"

#include <algorithm>
#include <exception>
#include <random>
#include <vector>

namespace {

// The answer of one command through the listing writer's buffer, so that a
// long answer reaches Out in large pieces.
class TAnswer {
public:
    TAnswer(TOutput& Out, TLineForm Form)
        : Out(Out), Writer([&Out](const char* Data, size_t Size) { return Out.Write({Data, Size}); }, Form), Form(Form)
    {
    }

    TListingWriter& Listing() { return Writer; }

    bool Line(std::string_view Text) { return Writer.WriteText(Text) && Writer.WriteText("\n"); }

    bool Fact(std::string_view Name, std::string_view Value)
    {
        return Writer.WriteText(Name) && Writer.WriteText(": ") && Line(Value);
    }

    bool PartitionLine(std::span<const int32_t> Parts)
    {
        Text.resize(size_t(LongestLine(int64_t(Parts.size()))) + 1);
        char* const end = WritePartitionLine(Text.data(), Parts, Form);
        *end = '\n';
        return Writer.WriteText({Text.data(), size_t(end + 1 - Text.data())});
    }

    std::string PartitionText(std::span<const int32_t> Parts) const { return PartitionLineString(Parts, Form); }

    // Hands on what is left; the status the command ends with.
    int Finish(bool Written, TOutput& Err)
    {
        if (Written && Writer.Flush())
            return AnsweredStatus;
        const std::string why = Out.Failure();
        if (!why.empty())
            Err.Write("morvale: cannot write the answer: " + why + "\n");
        return FailedStatus;
    }

private:
    TOutput& Out;
    TListingWriter Writer;
    TLineForm Form;
    std::vector<char> Text;
};

// "partitions of 12 with exactly 3 parts into distinct parts"
std::string ListingWords(const TListing& Listing)
{
    std::string words = "partitions of " + std::to_string(Listing.N);
    if (Listing.Mode == TListingMode::WithKParts)
        words += " with exactly " + std::to_string(Listing.K) + " parts";
    else if (Listing.Mode == TListingMode::WithMaxPartK)
        words += " with largest part " + std::to_string(Listing.K);
    if (!Listing.Rule.IsDefault())
        words.append(" ").append(Listing.Rule.Describe());
    return words;
}

[[noreturn]] void Refuse(TCommand Command, const std::string& Problem)
{
    throw EUsageError(std::string(NameOf(Command)) + ": " + Problem);
}

// The listing's count, which must not be 0 for a command that picks one of
// its partitions.
int64_t CountToPickFrom(const TRequest& Request)
{
    const int64_t count = IntPartition.CountListing(Request.Listing);
    if (count == 0)
        Refuse(Request.Command, "there are no " + ListingWords(Request.Listing));
    return count;
}

void RequireRuleHeld(const TRequest& Request, TAnswer& Answer)
{
    if (!Request.Listing.Rule.Holds(Request.Parts))
        Refuse(Request.Command, Answer.PartitionText(Request.Parts) + " is not a partition " +
                                    Request.Listing.Rule.Describe());
}

int Count(const TRequest& Request, TOutput& Out, TOutput& Err)
{
    TAnswer answer(Out, Request.Form);
    const TListing& listing = Request.Listing;
    std::string count;
    if (Request.N <= MaxListedN) {
        count = std::to_string(IntPartition.CountListing(listing));
    } else if (listing.Mode == TListingMode::All && listing.Rule.IsDefault()) {
        count = BigPartitionCount(Request.N);
    } else {
        const int64_t steps = BigSetSteps(listing);
        if (steps > MaxBigSetSteps)
            Refuse(Request.Command,
                   "above N = " + std::to_string(MaxListedN) + ", exactly K parts from --from sizes are counted " +
                       "within " + std::to_string(MaxBigSetSteps) +
                       " steps (sizes x (K + 1) x (N - K x smallest size + 1)); this count takes " +
                       std::to_string(steps));
        count = BigListingCount(listing);
    }
    return answer.Finish(answer.Line(count), Err);
}

int List(const TRequest& Request, TOutput& Out, TOutput& Err)
{
    TAnswer answer(Out, Request.Form);
    TListingRange range{Request.Start, Request.Limit};
    if (Request.Shard) {
        const TListingShard shard = ListingShard(IntPartition, Request.Listing, Request.Shard->I, Request.Shard->M);
        range = {shard.Start, Request.Limit < 0 ? shard.Limit : std::min(Request.Limit, shard.Limit)};
    }
    const TListingWritten written = answer.Listing().Write(Request.Listing, range);
    return answer.Finish(written.End == TListingEnd::Done, Err);
}

int At(const TRequest& Request, TOutput& Out, TOutput& Err)
{
    TAnswer answer(Out, Request.Form);
    const int64_t count = CountToPickFrom(Request);
    if (Request.Rank < 1 || Request.Rank > count)
        Refuse(Request.Command, "R must be a whole number from 1 to " + std::to_string(count) + " (the " +
                                    ListingWords(Request.Listing) + "), not '" + Request.RankText + "'");
    IntPartition.PartitionAtListingRank(Request.Listing, Request.Rank);
    return answer.Finish(answer.PartitionLine(IntPartition.Parts.First(IntPartition.PartCount)), Err);
}

int Rank(const TRequest& Request, TOutput& Out, TOutput& Err)
{
    TAnswer answer(Out, Request.Form);
    RequireRuleHeld(Request, answer);
    const int64_t rank = Request.Listing.Rule.IsDefault() ? RankInAllPartitions(Request.Parts)
                                                          : IntPartition.ListingRankOf(Request.Listing, Request.Parts);
    return answer.Finish(answer.Line(std::to_string(rank)), Err);
}

int Facts(const TRequest& Request, TOutput& Out, TOutput& Err)
{
    TAnswer answer(Out, Request.Form);
    RequireRuleHeld(Request, answer);
    const TPartitionFacts facts = FactsOf(Request.Parts);
    const TPartitionInvariants invariants = InvariantsOf(Request.Parts);
    bool written = answer.Fact("partition", answer.PartitionText(facts.Parts)) &&
                   answer.Fact("conjugate", answer.PartitionText(facts.Conjugate)) &&
                   answer.Fact("rank", std::to_string(facts.Rank));
    if (written && !Request.Listing.Rule.IsDefault())
        written = answer.Fact("rank under the rule",
                              std::to_string(IntPartition.ListingRankOf(Request.Listing, Request.Parts)));
    written = written && answer.Fact("durfee square", std::to_string(invariants.Durfee)) &&
              answer.Fact("self-conjugate", invariants.SelfConjugate ? "yes" : "no") &&
              answer.Fact("dyson rank", std::to_string(invariants.DysonRank)) &&
              answer.Fact("crank", std::to_string(invariants.Crank)) &&
              answer.Fact("standard tableaux", invariants.StandardTableaux);
    return answer.Finish(written, Err);
}

int Random(const TRequest& Request, TOutput& Out, TOutput& Err)
{
    TAnswer answer(Out, Request.Form);
    const int64_t count = CountToPickFrom(Request);
    uint64_t seed = 0;
    if (Request.Seed) {
        seed = *Request.Seed;
    } else {
        std::random_device device;
        seed = (uint64_t{device()} << 32) ^ device();
    }
    TRankDraw draw(seed);
    bool written = true;
    for (int64_t i = 0; written && i < Request.Draws; ++i) {
        IntPartition.PartitionAtListingRank(Request.Listing, draw.Next(count));
        written = answer.PartitionLine(IntPartition.Parts.First(IntPartition.PartCount));
    }
    return answer.Finish(written, Err);
}

int Help(const TRequest& Request, TOutput& Out, TOutput& Err)
{
    TAnswer answer(Out, Request.Form);
    const std::string text = Request.HelpOn ? CommandHelp(*Request.HelpOn) : std::string(ProgramHelp());
    return answer.Finish(answer.Listing().WriteText(text), Err);
}

int Answer(const TRequest& Request, TOutput& Out, TOutput& Err)
{
    if (Request.ShowHelp)
        return Help(Request, Out, Err);
    switch (Request.Command) {
    case TCommand::Count:
        return Count(Request, Out, Err);
    case TCommand::List:
        return List(Request, Out, Err);
    case TCommand::At:
        return At(Request, Out, Err);
    case TCommand::Rank:
        return Rank(Request, Out, Err);
    case TCommand::Facts:
        return Facts(Request, Out, Err);
    case TCommand::Random:
        return Random(Request, Out, Err);
    case TCommand::Help:
        break;
    }
    return Help(Request, Out, Err);
}

} // namespace

bool IsCommandWord(std::string_view Word)
{
    return !Word.empty() && Word.front() != '-';
}

int RunCommandLine(std::span<const std::string_view> Words, TOutput& Out, TOutput& Err)
{
    try {
        return Answer(ReadRequest(Words), Out, Err);
    } catch (const EUsageError& error) {
        Err.Write("morvale: " + std::string(error.what()) + "\n");
        return BadCommandLineStatus;
    } catch (const std::exception& error) {
        // Nothing the command line lets through should get here; memory that
        // runs out can.
        Err.Write("morvale: " + std::string(error.what()) + "\n");
        return FailedStatus;
    }
}
