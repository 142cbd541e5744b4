// SPDX-License-Identifier: MIT
// The library's answers: each builds the words of the command that answers
// it, has the command line's reader check them into a request, and asks the
// command line's answers of this thread's engine.
#include "morvale/Listing.h"
#include "morvale/Version.h"

#include "Answers.h"
#include "Arguments.h"
#include "BigCountBytes.h"
#include "Checked.h"
#include "Shards.h"
#include "UIntegerpartition.h"

#include <algorithm>
#include <limits>

namespace morvale {

struct Partitions::Request {
    TRequest Read;
    // Past the window's limit: the listing's wide counts, read only and
    // shared by the copies of a slice, and the rank the slice starts from;
    // Next then counts from it.
    std::shared_ptr<const TWideConstraintCounts> Wide;
    TWideCount WideStart;
};

namespace {

// Each thread asks its own engine, which keeps its count tables between calls.
TIntPartition& Engine()
{
    thread_local TIntPartition engine;
    return engine;
}

// Runs Answer, turning the command line's refusals and the engine's range
// errors into morvale::Error.
template <typename TAnswerer>
auto Checked(TAnswerer&& Answer)
{
    try {
        return Answer();
    } catch (const EUsageError& error) {
        throw Error(error.what());
    } catch (const ERangeError& error) {
        throw Error(error.what());
    } catch (const EIntOverflow& error) {
        throw Error(error.what());
    }
}

TRequest ReadWords(std::string_view Command, std::vector<std::string> Operands, const Constraints& Options)
{
    // The options first, then the operands after "--", so that an operand
    // written with a leading "-" is read as one.
    std::vector<std::string_view> words{Command};
    for (const std::string& option : Options.Words())
        words.push_back(option);
    words.push_back("--");
    for (const std::string& operand : Operands)
        words.push_back(operand);
    return ReadRequest(words);
}

// A partition's parts written as its text, "{8,3,1}", for the reader.
std::string TextOf(std::span<const int32_t> Partition)
{
    std::string text = "{";
    for (size_t i = 0; i < Partition.size(); ++i) {
        if (i > 0)
            text += ',';
        text += std::to_string(Partition[i]);
    }
    return text + "}";
}

std::vector<std::string> Numbers(std::initializer_list<std::string> Texts)
{
    return Texts;
}

} // namespace

std::string Version()
{
    return MORVALE_VERSION;
}

Constraints& Constraints::Parts(std::int64_t K)
{
    return Option("--parts", std::to_string(K));
}

Constraints& Constraints::Largest(std::int64_t K)
{
    return Option("--largest", std::to_string(K));
}

namespace {

std::string RangeText(std::int64_t Lowest, std::int64_t Highest)
{
    return std::to_string(Lowest) + "-" + std::to_string(Highest);
}

} // namespace

Constraints& Constraints::Parts(std::int64_t Lowest, std::int64_t Highest)
{
    return Option("--parts", RangeText(Lowest, Highest));
}

Constraints& Constraints::Largest(std::int64_t Lowest, std::int64_t Highest)
{
    return Option("--largest", RangeText(Lowest, Highest));
}

Constraints& Constraints::Smallest(std::int64_t K)
{
    return Option("--smallest", std::to_string(K));
}

Constraints& Constraints::Smallest(std::int64_t Lowest, std::int64_t Highest)
{
    return Option("--smallest", RangeText(Lowest, Highest));
}

Constraints& Constraints::Times(std::int64_t M)
{
    return Option("--times", std::to_string(M));
}

Constraints& Constraints::Distinct()
{
    return Option("--distinct");
}

Constraints& Constraints::Odd()
{
    return Option("--odd");
}

Constraints& Constraints::From(std::span<const std::int64_t> Sizes)
{
    std::string text;
    for (const std::int64_t size : Sizes) {
        if (!text.empty())
            text += ',';
        text += std::to_string(size);
    }
    return From(std::string_view(text));
}

Constraints& Constraints::From(std::string_view Sizes)
{
    return Option("--from", Sizes);
}

Constraints& Constraints::Option(std::string_view Name, std::string_view Value)
{
    // The value as a word of its own, as a person types it: a refusal then
    // quotes the option as the command line's does.
    Options.emplace_back(Name);
    if (!Value.empty() || Name == "--from")
        Options.emplace_back(Value);
    return *this;
}

Listing::Listing(std::int64_t N, Constraints Options) : Number(std::to_string(N)), Rule(std::move(Options)) {}

Listing::Listing(std::string_view N, Constraints Options) : Number(N), Rule(std::move(Options)) {}

std::string Listing::Count() const
{
    return Checked([&] { return CountAnswer(Engine(), ReadWords("count", Numbers({Number}), Rule)); });
}

std::vector<std::string> Counts(std::int64_t First, std::int64_t Last, const Constraints& Rule)
{
    return Counts(std::string_view(std::to_string(First)), std::string_view(std::to_string(Last)), Rule);
}

std::vector<std::string> Counts(std::string_view First, std::string_view Last, const Constraints& Rule)
{
    return Checked([&] {
        std::string range(First);
        range.append("-").append(Last);
        return CountTableAnswer(ReadWords("count", Numbers({range}), Rule));
    });
}

std::vector<std::uint8_t> Listing::CountBytes() const
{
    return Checked([&] {
        const TRequest request = ReadWords("count", Numbers({Number}), Rule);
        return IsBigPartitionCount(request) ? BigPartitionCountBytes(request.N)
                                            : DecimalBytes(CountAnswer(Engine(), request));
    });
}

std::vector<std::int32_t> Listing::At(std::int64_t Rank) const
{
    return At(std::string_view(std::to_string(Rank)));
}

std::vector<std::int32_t> Listing::At(std::string_view Rank) const
{
    return Checked([&] { return AtAnswer(Engine(), ReadWords("at", Numbers({Number, std::string(Rank)}), Rule)); });
}

std::vector<std::vector<std::int32_t>> Listing::Random(std::int64_t Count, std::uint64_t Seed) const
{
    return Random(std::string_view(std::to_string(Count)), std::string_view(std::to_string(Seed)));
}

std::vector<std::vector<std::int32_t>> Listing::Random(std::string_view Count, std::string_view Seed) const
{
    return Checked([&] {
        Constraints options = Rule;
        options.Option("--count", Count).Option("--seed", Seed);
        const TRequest request = ReadWords("random", Numbers({Number}), options);
        std::vector<std::vector<std::int32_t>> draws;
        DrawAnswers(Engine(), request, *request.Seed, [&draws](std::span<const int32_t> parts) {
            draws.emplace_back(parts.begin(), parts.end());
            return true;
        });
        return draws;
    });
}

std::uint64_t Listing::FreshSeed()
{
    return DrawSeed(TRequest{});
}

Partitions Listing::Slice(std::int64_t Start, std::int64_t Limit) const
{
    return Partitions(*this, Start, Limit);
}

Partitions Listing::All() const
{
    return Partitions(*this, 1, -1);
}

void Listing::ForEach(const std::function<bool(std::span<const std::int32_t>)>& Visit, std::int64_t Start,
                      std::int64_t Limit) const
{
    // Batch by batch, so that Visit runs while the engine is idle and may
    // ask it anything.
    Partitions slice = Slice(Start, Limit);
    Batch batch;
    while (slice.Read(batch, 4096))
        for (std::int64_t i = 0; i < batch.Size(); ++i)
            if (!Visit(batch[i]))
                return;
}

std::vector<Listing::Shard> Listing::Shards(std::int64_t M) const
{
    return Shards(std::string_view(std::to_string(M)));
}

std::vector<Listing::Shard> Listing::Shards(std::string_view M) const
{
    return Checked([&] {
        // M is checked as `morvale list N --shard 1/M` checks it.
        Constraints options = Rule;
        options.Option("--shard", "1/" + std::string(M));
        const TRequest request = ReadWords("list", Numbers({Number}), options);
        const std::int64_t m = request.Shard->M;
        // Every pair is made here, unlike the command line's one shard: a
        // number of pairs past any number of workers is refused before
        // memory and time go into them.
        if (m > MaxShards)
            throw Error("shards: M must be a whole number from 1 to " + std::to_string(MaxShards) + ", not '" +
                        std::string(M) + "'");
        std::vector<Shard> shards;
        if (request.N > MaxListedN) {
            // Past the window's limit from the wide count, while the starts
            // and sizes fit the pairs.
            const TWideCount total = WideListingCounts(request)->Total();
            for (std::int64_t i = 1; i <= m; ++i) {
                const TWideShard shard = WideShardOfCount(total, i, m);
                if (shard.Start.Narrow() < 0 || shard.Limit.Narrow() < 0)
                    throw Error("shards: the shards of this listing pass 64 bits; `morvale list --shard I/M` "
                                "writes each of them");
                shards.push_back({shard.Start.Narrow(), shard.Limit.Narrow()});
            }
            return shards;
        }
        for (std::int64_t i = 1; i <= m; ++i) {
            const TListingShard shard = ListingShard(Engine(), request.Listing, i, m);
            shards.push_back({shard.Start, shard.Limit});
        }
        return shards;
    });
}

std::int64_t Rank(std::span<const std::int32_t> Partition, const Constraints& Rule)
{
    return Rank(std::string_view(TextOf(Partition)), Rule);
}

std::int64_t Rank(std::string_view Partition, const Constraints& Rule)
{
    return Checked([&] { return RankAnswer(Engine(), ReadWords("rank", Numbers({std::string(Partition)}), Rule)); });
}

std::string RankDecimal(std::span<const std::int32_t> Partition, const Constraints& Rule)
{
    return RankDecimal(std::string_view(TextOf(Partition)), Rule);
}

std::string RankDecimal(std::string_view Partition, const Constraints& Rule)
{
    return Checked(
        [&] { return RankDecimalAnswer(Engine(), ReadWords("rank", Numbers({std::string(Partition)}), Rule)); });
}

std::vector<Fact> Facts(std::span<const std::int32_t> Partition, const Constraints& Rule)
{
    return Facts(std::string_view(TextOf(Partition)), Rule);
}

std::vector<Fact> Facts(std::string_view Partition, const Constraints& Rule)
{
    return Checked([&] {
        std::vector<Fact> facts;
        for (TFact& fact : FactsAnswer(Engine(), ReadWords("facts", Numbers({std::string(Partition)}), Rule))) {
            Fact& made = facts.emplace_back();
            made.Name = fact.Name;
            std::visit(
                [&made](auto& value) {
                    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, TBigNumber>)
                        made.Value = BigNumber{std::move(value.Decimal)};
                    else if constexpr (std::is_same_v<std::decay_t<decltype(value)>, TFactText>)
                        made.Value = std::move(value.Text);
                    else
                        made.Value = std::move(value);
                },
                fact.Value);
        }
        return facts;
    });
}

Partitions::Partitions(const Listing& Of, std::int64_t Start, std::int64_t Limit)
    : Partitions(Of, std::to_string(Start), Limit < 0 ? std::string() : std::to_string(Limit))
{
}

Partitions::Partitions(const Listing& Of, std::string_view Start, std::string_view Limit)
{
    Constraints options = Of.Options();
    options.Option("--start", Start);
    if (!Limit.empty())
        options.Option("--limit", Limit);
    auto asked = std::make_shared<Request>();
    asked->Read = Checked([&] { return ReadWords("list", Numbers({Of.N()}), options); });
    if (asked->Read.N > MaxListedN) {
        asked->Wide = Checked([&] { return WideListingCounts(asked->Read); });
        asked->WideStart = WideStartOf(asked->Read);
    }
    Next = asked->Read.Start;
    Left = asked->Read.Limit;
    Asked = std::move(asked);
}

bool Partitions::Read(Batch& Into, std::int64_t Most)
{
    Into.Parts.clear();
    Into.Ends.clear();
    std::int64_t wanted = std::max<std::int64_t>(Most, 1);
    if (Left >= 0)
        wanted = std::min(wanted, Left);
    if (wanted == 0)
        return false;
    const auto take = [&](std::span<const int32_t> parts) {
        Into.Parts.insert(Into.Parts.end(), parts.begin(), parts.end());
        Into.Ends.push_back(Into.Parts.size());
        return Into.Size() < wanted;
    };
    TIntPartition& engine = Engine();
    Checked([&] {
        if (Asked->Wide) {
            // The walk starts afresh at each batch, from the rank it reached.
            const TWideCount from = CheckedAdd(Asked->WideStart, TWideCount{Next - 1});
            (void)WalkWide(*Asked->Wide, from, wanted, take);
            return;
        }
        engine.GenerateListingFrom(Asked->Read.Listing, Next, [&] { return take(engine.Parts.First(engine.PartCount)); });
    });
    Next += Into.Size();
    if (Left >= 0)
        Left -= Into.Size();
    // Nothing more when the listing ended before the batch was full.
    if (Into.Size() < wanted)
        Left = 0;
    return Into.Size() > 0;
}

Partitions::Iterator::Iterator(Partitions Slice) : Source(std::make_shared<Partitions>(std::move(Slice)))
{
    Source->Read(Block, 1024);
}

Partitions::Iterator& Partitions::Iterator::operator++()
{
    if (++At >= Block.Size()) {
        At = 0;
        Source->Read(Block, 16384);
    }
    return *this;
}

} // namespace morvale
