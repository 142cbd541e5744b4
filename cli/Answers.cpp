// SPDX-License-Identifier: MIT
#include "Answers.h"

#include "BigCountTables.h"
#include "BigCounts.h"
#include "BoundedCounts.h"
#include "BoltzmannDraws.h"
#include "Constraints.h"
#include "CountTables.h"
#include "PartitionFacts.h"
#include "PartitionInvariants.h"
#include "RankDraw.h"
#include "WideConstraints.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <random>

namespace {

// Turns a parsed request into its answer as plain values: counts, a partition at a rank, a rank, a
// list of facts or random draws. Up to MaxListedN the work goes through the TIntPartition engine
// and 64-bit counts; above it, through wide constraint counts, big-number counts or Boltzmann
// draws. Picking by rank needs a nonzero count first, then a rank from 1 to that count, which the
// engine or a TWideConstrainedWalk turns into parts. Ranking a typed partition needs
// RequireRuleHeld to pass first. Walks and draws hand partitions to a Take callback, which ends
// them by returning false.
[[noreturn]] void Refuse(TCommand Command, const std::string& Problem)
{
    throw EUsageError(std::string(NameOf(Command)) + ": " + Problem);
}

// The listing's count, which must not be 0 for a command that picks one of
// its partitions.
int64_t CountToPickFrom(TIntPartition& Engine, const TRequest& Request)
{
    // Ranks run from 1 to this count, so a count of 0 would leave AtAnswer with an empty range to
    // name and DrawAnswers with nothing to draw from.
    const int64_t count = Engine.CountListingToPick(Request.Listing);
    if (count == 0)
        Refuse(Request.Command, "there are no " + ListingWords(Request.Listing));
    return count;
}

// The partition of rank and facts must be a member of the listing the
// options ask for.
void RequireRuleHeld(const TRequest& Request)
{
    const TListing& listing = Request.Listing;
    const std::string text = PartitionLineString(Request.Parts, Request.Form);
    // The rule is checked before the mode. A single K given to --parts or --largest lives in the
    // listing's Mode and K, not in its Rule, so the two tests below are needed as well.
    if (!listing.Rule.Holds(Request.Parts))
        Refuse(Request.Command, text + " is not a partition" + RuleWords(listing.Rule));
    if (listing.Mode == TListingMode::WithKParts && int64_t(Request.Parts.size()) != listing.K)
        Refuse(Request.Command, text + " does not have exactly " + std::to_string(listing.K) + " parts");
    // Takes the first part for the largest, so Parts must be non-empty and in descending order:
    // 8+3+1 passes for K = 8 and is refused for K = 3.
    if (listing.Mode == TListingMode::WithMaxPartK && Request.Parts.front() != listing.K)
        Refuse(Request.Command, text + " does not have largest part " + std::to_string(listing.K));
}

// The listing is all partitions of N.
bool IsWhole(const TListing& Listing)
{
    return Listing.Mode == TListingMode::All && Listing.Rule.IsDefault();
}

// Copies the engine's first PartCount parts, so the result outlives the next call that writes to
// Engine.Parts.
std::vector<int32_t> CurrentParts(const TIntPartition& Engine)
{
    const auto parts = Engine.Parts.First(Engine.PartCount);
    return {parts.begin(), parts.end()};
}

// Past the window's limit: the listing's wide counts, refused when their
// tables would pass the memory they may take, and when they hold nothing to
// pick from.
std::unique_ptr<TWideConstraintCounts> WideCounts(const TRequest& Request, const TListing& Listing)
{
    // The size is worked out from the listing alone, before any table is built, so a listing that
    // is too large is refused without taking the memory.
    const int64_t bytes = TWideConstraintCounts::TableBytes(Listing);
    // The shift by 20 turns bytes into MB. The size asked for is rounded up first: 3 MB and 1 byte
    // is reported as 4 MB, so a table just past the limit never reads as equal to it.
    if (bytes > MaxWideTableBytes)
        Refuse(Request.Command, "above N = " + std::to_string(MaxListedN) + ", a listing is ranked over tables of " +
                                    "at most " + std::to_string(MaxWideTableBytes >> 20) + " MB; this one's would take " +
                                    std::to_string((bytes + (1 << 20) - 1) >> 20) + " MB");
    return std::make_unique<TWideConstraintCounts>(Listing);
}

// The wide twin of CountToPickFrom. It hands back the counts and not just their total, because the
// walk that finds a partition needs the tables too.
std::unique_ptr<TWideConstraintCounts> WideCountsToPickFrom(const TRequest& Request)
{
    std::unique_ptr<TWideConstraintCounts> counts = WideCounts(Request, Request.Listing);
    if (counts->Total().IsZero())
        Refuse(Request.Command, "there are no " + ListingWords(Request.Listing));
    return counts;
}

// Listing is passed apart from the request so that FactsAnswer can rank the same parts both under
// the rule and among all partitions. The parts must belong to Listing. The tables live only until
// this call returns.
TWideCount WideRankOf(const TRequest& Request, const TListing& Listing)
{
    return WideConstrainedRankOf(*WideCounts(Request, Listing), Request.Parts);
}

void RequireSetStepsWithin(const TRequest& Request)
{
    // Both refusals compare with the same MaxBigSetSteps; only the wording differs. The first is
    // for listings with bounds, and as Refuse does not return, the second speaks for the others.
    const int64_t steps = BigSetSteps(Request.Listing);
    if (steps > MaxBigSetSteps && Request.Listing.HasBounds())
        Refuse(Request.Command, "above N = " + std::to_string(MaxListedN) + ", counts with --parts ranges, " +
                                    "--smallest, --times or limits in --from are counted within " +
                                    std::to_string(MaxBigSetSteps) + " steps; this count takes " +
                                    std::to_string(steps));
    // By the formula in this message, exactly 2 parts from the sizes 1, 2 and 5 at N = 10 take 3 x
    // 3 x (10 - 2 x 1 + 1) = 81 steps.
    if (steps > MaxBigSetSteps)
        Refuse(Request.Command,
               "above N = " + std::to_string(MaxListedN) + ", exactly K parts from --from sizes are counted " +
                   "within " + std::to_string(MaxBigSetSteps) +
                   " steps (sizes x (K + 1) x (N - K x smallest size + 1)); this count takes " +
                   std::to_string(steps));
}

} // namespace

// Tests Request.N and not Listing.N, because ReadCount leaves Listing.N unset when N is above
// BigListingMaxN.
bool IsBigPartitionCount(const TRequest& Request)
{
    return Request.N > MaxListedN && Request.Listing.Mode == TListingMode::All && Request.Listing.Rule.IsDefault();
}

namespace {

// True when the bounded count of N is within its sums and its work.
bool IsBoundedCountWithin(const TListing& Listing, const std::string& N)
{
    // The same limits as in BoundedCountAnswer, asked without refusing. Keep the two in step:
    // CountAnswer relies on a true here to mean that the bounded count will not be refused. N is
    // text because a bounded count's N may have more digits than 64 bits hold.
    const TBoundedDegrees degrees = BoundedDegrees(Listing);
    return degrees.Unlimited <= MaxBoundedDegree && degrees.Limited <= MaxBoundedNumerator &&
           BoundedListingWork(Listing, N) <= MaxBoundedWork;
}

// A bounded count of N, past the listing's own range or its steps, its
// limits named.
std::string BoundedCountAnswer(const TRequest& Request, const std::string& N)
{
    const TListing& listing = Request.Listing;
    // Comes before the limits, so an N that no choice of parts can reach is answered with 0 even
    // where its sums or work would be refused.
    if (BoundedListingHasNone(listing, N))
        return "0";
    // Past the listing's own range, or past the steps of its tables.
    const std::string where = Request.BoundedN.empty()
                                  ? "past " + std::to_string(MaxBigSetSteps) + " steps of its tables"
                                  : "above N = " + std::to_string(BigListingMaxN(listing));
    const TBoundedDegrees degrees = BoundedDegrees(listing);
    // Two sums, each with its own limit. The message ends with the one that broke its limit: the
    // unlimited sum when that is too large, otherwise the limited one.
    if (degrees.Unlimited > MaxBoundedDegree || degrees.Limited > MaxBoundedNumerator)
        Refuse(Request.Command,
               where + ", a count sweeps the sizes its parts can take: " +
                   "those any number of times may sum to " + std::to_string(MaxBoundedDegree) +
                   " at most, the others times their most to " + std::to_string(MaxBoundedNumerator) +
                   "; this count's sum to " +
                   std::to_string(degrees.Unlimited > MaxBoundedDegree ? degrees.Unlimited : degrees.Limited));
    const int64_t work = BoundedListingWork(listing, N);
    if (work > MaxBoundedWork)
        Refuse(Request.Command, where + ", a count with bounded parts is made within " + std::to_string(MaxBoundedWork) +
                                    " steps ((sum of the sizes + 1) x sizes x binary digits of N squared); this " +
                                    "count takes " + std::to_string(work));
    return BoundedListingCount(listing, N);
}

} // namespace

std::string CountAnswer(TIntPartition& Engine, const TRequest& Request)
{
    const TListing& listing = Request.Listing;
    // Must stay first: when BoundedN is set, ReadCount has returned without filling Request.N or
    // Listing.N, so none of the tests below would mean anything.
    if (!Request.BoundedN.empty())
        return BoundedCountAnswer(Request, Request.BoundedN);
    if (Request.N <= MaxListedN)
        return std::to_string(Engine.CountListing(listing));
    // Comes before the tests that read the listing's own N, which may be unset for a plain count
    // this large.
    if (IsBigPartitionCount(Request))
        return BigPartitionCount(Request.N);
    // A bounded count whose tables would take too many steps is a few
    // counts into sizes instead, where those are within their own limits.
    if (IsBoundedListing(listing) && BigSetSteps(listing) > MaxBigSetSteps &&
        IsBoundedCountWithin(listing, std::to_string(Request.N)))
        return BoundedCountAnswer(Request, std::to_string(Request.N));
    // Any other such count, the ranks' table of wide counts makes when it
    // fits.
    if (Request.N <= MaxWideRankN && BigSetSteps(listing) > MaxBigSetSteps &&
        TWideConstraintCounts::TableBytes(listing) <= MaxWideTableBytes)
        return WideDecimal(TWideConstraintCounts(listing).Total());
    // Reached when the steps are within their limit or when neither route above took the count
    // over. In the second case this refuses, so BigListingCount runs only on counts within the
    // limit.
    RequireSetStepsWithin(Request);
    return BigListingCount(listing);
}

std::vector<std::string> CountTableAnswer(const TRequest& Request)
{
    // Up to the 64-bit counts' limit, one table of the constraints' counts
    // of B holds those of every N below it.
    if (Request.Listing.HasBounds() && Request.Listing.N <= MaxCountableN) {
        // CountsUpTo gives the counts from TableFirst on, so count 5-8 makes four strings. The
        // cast relies on A being at most B, which ReadCountTable checks.
        std::vector<std::string> counts;
        for (const int64_t count : TConstraintCounts::CountsUpTo(Request.Listing, static_cast<int32_t>(Request.TableFirst)))
            counts.push_back(std::to_string(count));
        return counts;
    }
    // A bounded listing's table sweeps the rows of its counts into sizes,
    // not the tables whose steps are limited.
    const int64_t sizes = BoundedTableSizes(Request.Listing);
    // A negative number of sizes is treated like one that is too large: the count then falls to
    // the step-limited tables, and only in these two cases does the step limit apply.
    if (sizes < 0 || sizes > MaxBoundedTableSizes)
        RequireSetStepsWithin(Request);
    return BigListingCounts(Request.Listing, static_cast<int32_t>(Request.TableFirst));
}

std::vector<int32_t> AtAnswer(TIntPartition& Engine, const TRequest& Request)
{
    if (Request.N > MaxListedN) {
        const std::unique_ptr<TWideConstraintCounts> counts = WideCountsToPickFrom(Request);
        const TWideCount total = counts->Total();
        TWideCount rank;
        // WideFromDecimal has to run first, since it fills rank; the short-circuit keeps the other
        // two tests from reading it after a failure.
        if (!WideFromDecimal(Request.RankText, rank) || rank.IsZero() || rank > total)
            Refuse(Request.Command, "R must be a whole number from 1 to " + WideDecimal(total) + " (the " +
                                        ListingWords(Request.Listing) + "), not " + Quoted(Request.RankText));
        TCheckedArray<int32_t> parts;
        TWideConstrainedWalk walk(*counts, parts);
        walk.Start(rank);
        // Copies the parts out before the walk and its counts are destroyed at the return.
        return {walk.Current().begin(), walk.Current().end()};
    }
    const int64_t count = CountToPickFrom(Engine, Request);
    // ReadRequest stores Rank 0 for text that is no number or does not fit 64 bits, so this one
    // test refuses words, zero and overflow alike. The message therefore quotes RankText, not
    // Rank.
    if (Request.Rank < 1 || Request.Rank > count)
        Refuse(Request.Command, "R must be a whole number from 1 to " + std::to_string(count) + " (the " +
                                    ListingWords(Request.Listing) + "), not " + Quoted(Request.RankText));
    // Leaves its result in the engine's Parts and PartCount, which CurrentParts reads next; no
    // other engine call may come between.
    Engine.PartitionAtListingRank(Request.Listing, Request.Rank);
    return CurrentParts(Engine);
}

int64_t RankAnswer(TIntPartition& Engine, const TRequest& Request)
{
    RequireRuleHeld(Request);
    if (Request.N > MaxListedN) {
        const int64_t rank = WideRankOf(Request, Request.Listing).Narrow();
        // A negative result from Narrow is taken to mean that the rank does not fit int64_t.
        // RankDecimalAnswer gives such ranks in full.
        if (rank < 0)
            Refuse(Request.Command, "the rank of " + PartitionLineString(Request.Parts, Request.Form) +
                                        " passes 64 bits; its decimal rank is the one to ask for");
        return rank;
    }
    return Engine.ListingRankOf(Request.Listing, Request.Parts);
}

std::string RankDecimalAnswer(TIntPartition& Engine, const TRequest& Request)
{
    if (Request.N <= MaxListedN)
        return std::to_string(RankAnswer(Engine, Request));
    // Only the wide path checks the rule here, since RankAnswer makes the same check itself.
    RequireRuleHeld(Request);
    return WideDecimal(WideRankOf(Request, Request.Listing));
}

// Unlike WideCountsToPickFrom, this lets an empty listing through: its total is 0, so WalkWide
// finds any start past the end and writes nothing.
std::shared_ptr<const TWideConstraintCounts> WideListingCounts(const TRequest& Request)
{
    return WideCounts(Request, Request.Listing);
}

TWideCount WideStartOf(const TRequest& Request)
{
    // Without a --start the walk begins at rank 1. ReadRequest has already refused bad start text,
    // so a throw here means that StartText was filled in some other way.
    TWideCount start{1};
    if (!Request.StartText.empty() && (!WideFromDecimal(Request.StartText, start) || start.IsZero())) [[unlikely]]
        ThrowRangeError();
    return start;
}

bool WalkWide(const TWideConstraintCounts& Counts, const TWideCount& Start, int64_t Limit,
              const std::function<bool(std::span<const int32_t>)>& Take)
{
    // A start past the listing's end writes nothing, as below the limit.
    if (Start.IsZero() || Start > Counts.Total() || Limit == 0)
        return true;
    TCheckedArray<int32_t> parts;
    TWideConstrainedWalk walk(Counts, parts);
    walk.Start(Start);
    // The count is compared after each Take and before Next, so no step is made past the last
    // partition wanted: with Limit 2 there are two Takes and one Next. A negative Limit is never
    // equal to taken, so the walk runs to the listing's end. Limit 0 has to return above, as the
    // first Take comes before any comparison.
    for (int64_t taken = 0;;) {
        if (!Take(walk.Current()))
            return false;
        if (++taken == Limit || !walk.Next())
            return true;
    }
}

bool WideListingAnswers(const TRequest& Request, const std::function<bool(std::span<const int32_t>)>& Take)
{
    const std::shared_ptr<const TWideConstraintCounts> counts = WideListingCounts(Request);
    if (!Request.Shard)
        return WalkWide(*counts, WideStartOf(Request), Request.Limit, Take);
    // A shard's size past 63 bits is more lines than any walk writes.
    const TWideShard shard = WideShardOfCount(counts->Total(), Request.Shard->I, Request.Shard->M);
    int64_t limit = shard.Limit.Narrow();
    if (limit < 0)
        limit = std::numeric_limits<int64_t>::max();
    // A negative Request.Limit means no limit and must not enter the minimum, where it would win.
    // A shard of 100 partitions with --limit 30 gives 30; with --limit 500 it gives 100.
    if (Request.Limit >= 0)
        limit = std::min(limit, Request.Limit);
    return WalkWide(*counts, shard.Start, limit, Take);
}

std::vector<TFact> FactsAnswer(TIntPartition& Engine, const TRequest& Request)
{
    RequireRuleHeld(Request);
    std::vector<TFact> answer;
    TPartitionFacts facts;
    if (Request.N > MaxListedN) {
        // The ranks over wide counts, one table at a time: the rule's, then
        // that of all partitions.
        facts.Parts = Request.Parts;
        facts.Conjugate = ConjugateOf(facts.Parts);
        // Worked out before the plain rank but added after it, so that the facts come in the same
        // order as in the branch below.
        TBigNumber ruleRank;
        if (!IsWhole(Request.Listing))
            ruleRank.Decimal = WideDecimal(WideRankOf(Request, Request.Listing));
        answer.push_back({"partition", facts.Parts});
        answer.push_back({"conjugate", facts.Conjugate});
        // A fresh listing with only N set stands for all partitions of N, so "rank" does not
        // depend on the request's rule.
        TListing whole;
        whole.N = Request.Listing.N;
        answer.push_back({"rank", TBigNumber{WideDecimal(WideRankOf(Request, whole))}});
        if (!IsWhole(Request.Listing))
            answer.push_back({"rank under the rule", ruleRank});
    } else {
        facts = FactsOf(Engine, Request.Parts);
        answer.push_back({"partition", facts.Parts});
        answer.push_back({"conjugate", facts.Conjugate});
        answer.push_back({"rank", facts.Rank});
        if (!IsWhole(Request.Listing))
            answer.push_back({"rank under the rule", Engine.ListingRankOf(Request.Listing, Request.Parts)});
    }
    // Needs both Parts and Conjugate, which each branch above has filled by now.
    const TPartitionInvariants invariants = InvariantsOf(facts.Parts, facts.Conjugate);
    // TFactValue holds bool as well as int64_t, so the integer facts are made int64_t by name,
    // which leaves no doubt about the alternative chosen.
    answer.push_back({"durfee square", int64_t{invariants.Durfee}});
    answer.push_back({"self-conjugate", invariants.SelfConjugate});
    answer.push_back({"dyson rank", int64_t{invariants.DysonRank}});
    answer.push_back({"crank", int64_t{invariants.Crank}});
    // The hook lengths row by row, the rows parted by " / ".
    std::string hooks;
    // For 3+1 the rows are 4 2 1 and 1, joined as "4 2 1 / 1".
    for (const std::vector<int32_t>& row : HookLengths(facts.Parts)) {
        if (!hooks.empty())
            hooks += " / ";
        for (size_t j = 0; j < row.size(); ++j) {
            if (j > 0)
                hooks += ' ';
            hooks += std::to_string(row[j]);
        }
    }
    answer.push_back({"hook lengths", TFactText{hooks}});
    // Glaisher's bijection, for a partition into odd or into distinct parts.
    const bool allOdd = std::all_of(facts.Parts.begin(), facts.Parts.end(), [](int32_t part) { return part % 2 == 1; });
    // adjacent_find sees only neighbours, so equal parts must stand together, as they do in
    // descending order. A partition such as 5+3+1 is both odd and distinct and gets both Glaisher
    // facts; 4+4 gets neither.
    const bool distinct = std::adjacent_find(facts.Parts.begin(), facts.Parts.end()) == facts.Parts.end();
    // Equal odd parts merge in pairs until none repeat: 3+3+1 becomes 6+1, and the other direction
    // splits 6+1 back into 3+3+1.
    if (allOdd)
        answer.push_back({"glaisher odd to distinct", GlaisherOddToDistinct(facts.Parts)});
    if (distinct)
        answer.push_back({"glaisher distinct to odd", GlaisherDistinctToOdd(facts.Parts)});
    answer.push_back({"standard tableaux", TBigNumber{invariants.StandardTableaux}});
    return answer;
}

uint64_t DrawSeed(const TRequest& Request)
{
    if (Request.Seed)
        return *Request.Seed;
    std::random_device device;
    // Two 32-bit words make the 64-bit seed. The first is widened before the shift, since shifting
    // a 32-bit value by 32 is undefined.
    return (uint64_t{device()} << 32) ^ device();
}

void DrawAnswers(TIntPartition& Engine, const TRequest& Request, uint64_t Seed,
                 const std::function<bool(std::span<const int32_t>)>& Take)
{
    if (Request.N > MaxListedN && !IsBoltzmannDrawn(Request.Listing)) {
        // Past the window's limit under any other listing, ranks below its
        // wide count from the seed's twister.
        const std::unique_ptr<TWideConstraintCounts> counts = WideCountsToPickFrom(Request);
        const TWideCount total = counts->Total();
        std::mt19937_64 random(Seed);
        TCheckedArray<int32_t> parts;
        TWideConstrainedWalk walk(*counts, parts);
        for (int64_t i = 0; i < Request.Draws; ++i) {
            // One walk serves all the draws; Start moves it to each new rank, so the tables are
            // built once.
            walk.Start(DrawWideRank(total, random));
            if (!Take(walk.Current()))
                return;
        }
        return;
    }
    if (Request.N > MaxListedN) {
        // Past the window's limit, Boltzmann draws from the seed's twister.
        const TDrawnParts kind = Request.Listing.Rule.IsDefault() ? TDrawnParts::Any
                                 : Request.Listing.Rule.Distinct() ? TDrawnParts::Distinct
                                                                   : TDrawnParts::Odd;
        std::mt19937_64 random(Seed);
        std::vector<int32_t> parts;
        for (int64_t i = 0; i < Request.Draws; ++i) {
            parts.clear();
            // Each drawn size comes with its multiplicity and is written out in full: size 3 taken
            // 2 times appends 3, 3.
            for (const TPartPower& power : BoltzmannDraw(Request.N, kind, random))
                parts.insert(parts.end(), size_t(power.Times), static_cast<int32_t>(power.Part));
            if (!Take(parts))
                return;
        }
        return;
    }
    const int64_t count = CountToPickFrom(Engine, Request);
    TRankDraw draw(Seed);
    const bool largest = Request.Listing.Rule.IsDefault() && Request.Listing.Mode == TListingMode::WithMaxPartK;
    if (IsWhole(Request.Listing) || largest) {
        // Among all partitions, or those of one largest part, the draws are
        // found a batch at a time, each batch from one sweep over the counts.
        constexpr int64_t batch = 1024;
        std::vector<int64_t> ranks;
        // With 2500 draws the batches hold 1024, 1024 and 452 ranks. The ranks are taken from the
        // generator in order.
        for (int64_t first = 0; first < Request.Draws; first += batch) {
            ranks.clear();
            for (int64_t i = first; i < std::min(Request.Draws, first + batch); ++i)
                ranks.push_back(draw.Next(count));
            // The last argument fixes the largest part, with 0 standing for all partitions. A
            // false result means that Take has stopped the draws.
            if (!Engine.PartitionsAtRanks(Request.N, ranks, Take, largest ? Request.Listing.K : 0))
                return;
        }
        return;
    }
    for (int64_t i = 0; i < Request.Draws; ++i) {
        Engine.PartitionAtListingRank(Request.Listing, draw.Next(count));
        // Take gets a view of the engine's own parts, which the next draw overwrites, so a Take
        // that keeps a partition has to copy it.
        if (!Take(Engine.Parts.First(Engine.PartCount)))
            return;
    }
}
