// SPDX-License-Identifier: MIT
// The listing entry points of TIntPartition. The default rule keeps the
// walks and tables of UIntegerpartition.cpp; every other rule, and the
// ranks by number of parts or largest part, work from a TRuleCounts.
#include "Constraints.h"
#include "RuleCounts.h"
#include "UIntegerpartition.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

void RequireCallback(const TPartitionEvent& Callback)
{
    if (!Callback)
        throw std::invalid_argument("A listing needs a callback");
}

// The number of parts the listing fixes, or -1 for any number.
int32_t FixedParts(const TListing& Listing)
{
    return (Listing.Mode == TListingMode::WithKParts) ? Listing.K : -1;
}

// K is read only with K parts or largest part K; there a negative K asks
// for no listing.
bool NegativeK(const TListing& Listing)
{
    return Listing.Mode != TListingMode::All && Listing.K < 0;
}

// A listing fixed to zero parts, or to a largest part outside 1 .. N, or to
// more parts than N, holds no partition of N >= 1.
bool HoldsNoneOfAnyRule(const TListing& Listing)
{
    return Listing.Mode != TListingMode::All && (Listing.K == 0 || Listing.K > Listing.N);
}

// Where a descent over the counts stands: the parts still to come are sizes
// among S[0 .. I-1], J of them when the number is fixed, summing to R.
struct TState {
    int32_t I;
    int32_t J;
    int32_t R;
};

// The state before the listing's first free part: the whole of N, or what
// follows the fixed largest part K.
TState RootState(const TRuleCounts& Counts, const TListing& Listing)
{
    if (Listing.Mode == TListingMode::WithMaxPartK)
        return {Counts.Below(Counts.IndexOf(Listing.K)), 0, Listing.N - Listing.K};
    return {Counts.SizeCount(), std::max(Counts.Parts(), 0), Listing.N};
}

TState After(const TRuleCounts& Counts, const TState& State, int32_t L)
{
    return {Counts.Below(L), State.J - 1, State.R - Counts.Size(L)};
}

// The partitions that begin with S[L] in State.
int64_t Block(const TRuleCounts& Counts, const TState& State, int32_t L)
{
    return Counts.Ways(Counts.Below(L), State.J - 1, State.R - Counts.Size(L));
}

// The largest size a part may take in State, as an index; -1 when none.
int32_t HighestStart(const TRuleCounts& Counts, const TState& State)
{
    return std::min(State.I, Counts.SizesUpTo(Counts.LargestStart(State.J, State.R))) - 1;
}

// The number of members of the listing; Counts are its counts and the
// listing holds some partitions (not HoldsNoneOfAnyRule).
int64_t MemberCount(const TRuleCounts& Counts, const TListing& Listing)
{
    if (Listing.Mode != TListingMode::WithMaxPartK)
        return Counts.Total();
    const int32_t index = Counts.IndexOf(Listing.K);
    return (index < 0) ? 0 : Counts.Ways(Counts.Below(index), 0, Listing.N - Listing.K);
}

// The index of the part of the block that holds Target (0-based within
// State), lowering Target by the blocks before it.
int32_t ChooseBlock(const TRuleCounts& Counts, const TState& State, int64_t& Target)
{
    // Only the root has every size left and all of N to place.
    if (State.R == Counts.N() && State.I == Counts.SizeCount())
        return Counts.RootBlock(Target);
    for (int32_t l = HighestStart(Counts, State);; --l) {
        if (l < 0) // a target the counts do not hold
            ThrowRangeError();
        const int64_t block = Block(Counts, State, l);
        if (Target < block)
            return l;
        Target -= block;
    }
}

// Sets Engine.Parts/PartCount to the member of rank Rank.
void UnrankByCounts(TIntPartition& Engine, const TRuleCounts& Counts, const TListing& Listing, int64_t Rank)
{
    if (Rank < 1 || Rank > MemberCount(Counts, Listing))
        ThrowRangeError();
    Engine.Parts.SetLength(Listing.N);
    TCheckedSpan<int32_t> parts = Engine.Parts.Whole();
    int32_t depth = 0;
    if (Listing.Mode == TListingMode::WithMaxPartK)
        parts[depth++] = Listing.K;
    int64_t target = Rank - 1;
    for (TState state = RootState(Counts, Listing); state.R > 0;) {
        const int32_t l = ChooseBlock(Counts, state, target);
        parts[depth++] = Counts.Size(l);
        state = After(Counts, state, l);
    }
    Engine.PartCount = depth;
}

// The rank of a member: one more than the members in the blocks of larger
// parts at each place where it could have been larger.
int64_t RankByCounts(const TRuleCounts& Counts, const TListing& Listing, std::span<const int32_t> Parts)
{
    int64_t rank = 1;
    TState state = RootState(Counts, Listing);
    for (size_t at = (Listing.Mode == TListingMode::WithMaxPartK) ? 1 : 0; at < Parts.size(); ++at) {
        const int32_t l = Counts.IndexOf(Parts[at]);
        if (state.R == Counts.N() && state.I == Counts.SizeCount()) {
            rank = CheckedAdd(rank, Counts.RootFrom(l + 1));
        } else {
            for (int32_t larger = HighestStart(Counts, state); larger > l; --larger)
                rank = CheckedAdd(rank, Block(Counts, state, larger));
        }
        state = After(Counts, state, l);
    }
    return rank;
}

// The walk of a listing over its counts, in reverse lexicographic order: a
// step lowers the rightmost part that can be lowered to a smaller size the
// rest can still be made under, and refills what follows as large as it can
// be, so no branch that ends in no partition is entered. The parts after
// the last one above the smallest size S[0] are all S[0]; they are never
// lowered and are not rewritten, so a step writes only what changes.
class TRuleWalk {
public:
    TRuleWalk(TIntPartition& AEngine, const TRuleCounts& ACounts, const TListing& Listing)
        : Engine(AEngine), Counts(ACounts), Root(RootState(ACounts, Listing)),
          Floor(Listing.Mode == TListingMode::WithMaxPartK ? 1 : 0), Smallest(ACounts.Size(0)),
          Most(ACounts.FixedParts() ? Listing.K : Floor + Root.R / Smallest)
    {
        Index.SetLength(Most);
        Rest.SetLength(Most);
        IndexAt = Index.Whole().Stretch(0, Most);
        RestAt = Rest.Whole().Stretch(0, Most);
        Engine.Parts.SetLength(std::max(Most, 1));
        TakeParts();
        std::fill_n(PartsAt, Most, Smallest);
        if (Floor == 1) {
            PartsAt[0] = Listing.K;
            IndexAt[0] = Counts.IndexOf(Listing.K);
            RestAt[0] = Listing.N;
        }
    }

    // Makes the member of rank Rank the current partition.
    void Start(int64_t Rank)
    {
        Last = Floor - 1;
        Descend(Floor, Root, Rank - 1);
    }

    // Emits the current partition and every one after it until the callback
    // says stop; counts them in Engine.Count.
    void Run(const TPartitionEvent& Callback)
    {
        do {
            Engine.PartCount = Depth;
            Engine.Count = CheckedAdd<int64_t>(Engine.Count, 1);
            const bool goOn = Callback();
            TakeParts();
            if (!goOn)
                return;
        } while (Next());
    }

private:
    // The walk writes the engine's Parts through one view, checked to hold
    // every part, taken afresh after each callback.
    void TakeParts() { PartsAt = Engine.Parts.Whole().Stretch(0, std::max(Most, 1)); }

    // The state before the part at d.
    [[nodiscard]] TState StateAt(int32_t d) const
    {
        return {(d == Floor) ? Root.I : Counts.Below(IndexAt[d - 1]), Root.J - (d - Floor), RestAt[d]};
    }

    bool Next()
    {
        const int32_t wasLast = Last;
        for (int32_t d = Last; d >= Floor; --d) {
            const TState state = StateAt(d);
            for (int32_t l = IndexAt[d] - 1; l >= 0 && Counts.CanHold(l, state.J, state.R); --l) {
                if (Block(Counts, state, l) == 0)
                    continue;
                if (l == 0) {
                    Last = d - 1;
                    Depth = d + state.R / Smallest;
                } else {
                    PartsAt[d] = Counts.Size(l);
                    IndexAt[d] = l;
                    Last = d;
                    Descend(d + 1, After(Counts, state, l), 0);
                }
                // What was above S[0] past the new last such part is S[0] now.
                if (Last < wasLast)
                    std::fill_n(PartsAt + Last + 1, wasLast - Last, Smallest);
                return true;
            }
        }
        return false;
    }

    // Writes, from d on, the parts of the completion of State that holds
    // Target (0-based) among them: with Target 0, the largest parts that
    // complete State.
    void Descend(int32_t d, TState State, int64_t Target)
    {
        while (State.R > 0) {
            const int32_t l = ChooseBlock(Counts, State, Target);
            if (l == 0) {
                Depth = d + State.R / Smallest;
                return;
            }
            // Counts that hold the state leave room for its parts.
            if (d >= Most) [[unlikely]]
                ThrowRangeError();
            PartsAt[d] = Counts.Size(l);
            IndexAt[d] = l;
            RestAt[d] = State.R;
            Last = d;
            State = After(Counts, State, l);
            ++d;
        }
        Depth = d;
    }

    TIntPartition& Engine;
    const TRuleCounts& Counts;
    const TState Root;
    // The first part the walk may change: 1 when the largest part is fixed.
    const int32_t Floor;
    const int32_t Smallest;
    // The most parts a member has.
    const int32_t Most;
    // Per part up to Last: the index of its size, and what it and the parts
    // after it hold.
    TCheckedArray<int32_t> Index;
    TCheckedArray<int32_t> Rest;
    int32_t* IndexAt = nullptr;
    int32_t* RestAt = nullptr;
    int32_t* PartsAt = nullptr;
    // The last part above S[0] that the walk may lower (Floor - 1: none).
    int32_t Last = -1;
    int32_t Depth = 0;
};

// The shift of a listing with exactly K parts of any or odd sizes
// (TPartsShift), which is walked, counted and ranked as the partitions of M
// into K parts; none for other listings.
std::optional<TPartsShift> ShiftOf(const TListing& Listing)
{
    if (Listing.Mode != TListingMode::WithKParts || Listing.K < 1)
        return std::nullopt;
    return TPartsShift::Of(Listing.N, Listing.Rule, Listing.K);
}

// The listing of the partitions of M into exactly K parts under the default
// rule, whose members the shift turns into those of a listing.
TListing ShiftedListing(const TPartsShift& Shift)
{
    TListing listing;
    listing.N = int32_t(Shift.M);
    listing.Mode = TListingMode::WithKParts;
    listing.K = Shift.K;
    return listing;
}

// The walk of the partitions W of M into exactly K parts, the step of the
// default K-part walk (GenerateWithParts): lower the pivot, the rightmost
// part that can give up 1 while its followers still fit under it, and refill
// its followers as large as they can be. Each step writes the stretch of W
// it changes and the same stretch of the engine's Parts through the shift,
// so the parts the listing emits cost no more than the walk's own writes.
class TShiftedWalk {
public:
    TShiftedWalk(TIntPartition& AEngine, const TPartsShift& AShift) : Engine(AEngine), Shift(AShift), K(AShift.K)
    {
        W.SetLength(K);
        WAt = W.Whole().Stretch(0, K);
        Engine.Parts.SetLength(K);
        TakeParts();
    }

    // The first member: W = {M - K + 1, 1, ..., 1}.
    void StartAtFirst()
    {
        std::fill_n(WAt, K, 1);
        WAt[0] = int32_t(Shift.M - K + 1);
        H = (WAt[0] > 1) ? 0 : -1;
        Publish(0, K - 1);
    }

    // The member whose W is in the engine's Parts (its first K entries).
    void StartAtParts()
    {
        std::copy_n(Engine.Parts.Whole().Stretch(0, K), K, WAt);
        H = K - 1;
        while (H >= 0 && WAt[H] == 1)
            --H;
        TakeParts();
        Publish(0, K - 1);
    }

    void Run(const TPartitionEvent& Callback)
    {
        const int32_t last = K - 1;
        int32_t* const w = WAt;
        for (;;) {
            Engine.PartCount = K;
            Engine.Count = CheckedAdd<int64_t>(Engine.Count, 1);
            const bool goOn = Callback();
            TakeParts();
            if (!goOn || H < 0)
                return;
            // Every part after H is 1, and the last part has no follower to
            // take the 1, so the search starts at H, or at last - 1 when H is
            // last.
            int32_t j = std::min(H, last - 1);
            int32_t followers = (H == last) ? w[last] : last - H;
            for (; j >= 0; --j) {
                if (int64_t{followers} + 1 <= (int64_t{w[j]} - 1) * (last - j))
                    break;
                followers += w[j];
            }
            if (j < 0)
                return;
            const int32_t cap = w[j] - 1;
            w[j] = cap;
            // Each of the last - j followers keeps 1; the extra, at least 1,
            // goes on top of them in runs of cap - 1 and a remainder (no
            // division where there is less than a run, or runs of 1).
            const int32_t extra = followers + 1 - (last - j);
            int32_t full = 0;
            int32_t remainder = extra;
            if (extra >= cap - 1) {
                full = (cap == 2) ? extra : extra / (cap - 1);
                remainder = (cap == 2) ? 0 : extra % (cap - 1);
            }
            int32_t p = j + 1;
            std::fill_n(w + p, full, cap);
            p += full;
            if (remainder > 0)
                w[p++] = remainder + 1;
            const int32_t changed = std::max(H, p - 1);
            if (p <= H)
                std::fill_n(w + p, H - p + 1, 1);
            H = p - 1;
            Publish(j, changed);
        }
    }

private:
    // The walk writes the engine's Parts through one view, checked to hold
    // the K parts, taken afresh after each callback.
    void TakeParts() { PartsAt = Engine.Parts.Whole().Stretch(0, K); }

    // Parts First .. Last from W through the shift.
    void Publish(int32_t First, int32_t Last)
    {
        const int32_t scale = Shift.Scale;
        const int32_t stair = Shift.Scale * Shift.Step;
        // Part i is scale * W[i] + stair * (K - 1 - i) - (scale - 1).
        int32_t offset = stair * (K - 1 - First) - (scale - 1);
        for (int32_t i = First; i <= Last; ++i, offset -= stair)
            PartsAt[i] = scale * WAt[i] + offset;
    }

    TIntPartition& Engine;
    const TPartsShift Shift;
    const int32_t K;
    TCheckedArray<int32_t> W;
    int32_t* WAt = nullptr;
    int32_t* PartsAt = nullptr;
    // The index of the last part of W above 1; -1 when all are 1.
    int32_t H = -1;
};

// Fills Parts after PartCount with ones and returns the index of the last
// part above 1 (-1 when every part is 1).
int32_t PadWithOnes(TIntPartition& Engine)
{
    TCheckedSpan<int32_t> parts = Engine.Parts.Whole();
    const int64_t after = parts.Length() - Engine.PartCount;
    std::fill_n(parts.Stretch(Engine.PartCount, after), after, 1);
    int32_t last = Engine.PartCount - 1;
    while (last >= 0 && parts[last] == 1)
        --last;
    return last;
}

} // namespace

int64_t TIntPartition::CountListing(const TListing& Listing)
{
    if (Listing.N < 0 || NegativeK(Listing))
        ThrowRangeError();
    if (Listing.HasBounds()) {
        const TBusyScope busy(*this);
        if (Listing.N > MaxCountableN)
            throw EIntOverflow();
        if (Listing.N == 0) {
            // The empty partition: no parts, and no largest or smallest one.
            const bool mode = Listing.Mode != TListingMode::WithMaxPartK && (Listing.Mode == TListingMode::All || Listing.K == 0);
            const TPartRule& rule = Listing.Rule;
            Count = (mode && rule.Parts().Holds(0) && rule.Largest().IsAny() && rule.Smallest().IsAny()) ? 1 : 0;
            return Count;
        }
        // A count alone keeps no table: the table a walk needs is made when
        // one starts.
        const bool kept = LastConstraintCounts && LastConstraintCounts->CountsFor(Listing);
        Count = kept ? LastConstraintCounts->Total() : TConstraintCounts::CountOf(Listing);
        return Count;
    }
    if (Listing.Rule.IsDefault()) {
        if (Listing.Mode == TListingMode::All || Listing.K > 0)
            return CountPartitions(Listing.N, Listing.Mode == TListingMode::All ? 0 : Listing.K);
        // No partition of N >= 1 has no parts, or a largest part of 0.
        const TBusyScope busy(*this);
        Count = (Listing.N == 0) ? 1 : 0;
        return Count;
    }
    const TBusyScope busy(*this);
    // Every count under a rule is at most p(N); refused before any table.
    if (Listing.N > MaxCountableN)
        throw EIntOverflow();
    if (HoldsNoneOfAnyRule(Listing)) {
        Count = (Listing.N == 0 && Listing.K == 0) ? 1 : 0;
        return Count;
    }
    // A count alone keeps no table: the one a walk or a rank needs is made
    // when it is asked for.
    if (LastRuleCounts && LastRuleCounts->CountsFor(Listing.N, Listing.Rule, FixedParts(Listing)))
        Count = MemberCount(*LastRuleCounts, Listing);
    else
        Count = TRuleCounts::CountOf(Listing.N, Listing.Rule, FixedParts(Listing),
                                     (Listing.Mode == TListingMode::WithMaxPartK) ? Listing.K : 0);
    return Count;
}

int64_t TIntPartition::CountListingToPick(const TListing& Listing)
{
    if (!Listing.HasBounds() || Listing.N < 1 || Listing.N > MaxCountableN || NegativeK(Listing))
        return CountListing(Listing);
    const TBusyScope busy(*this);
    Count = ConstraintCountsFor(Listing)->Total();
    return Count;
}

void TIntPartition::GenerateListing(const TListing& Listing, TPartitionEvent Callback)
{
    if (Listing.N < 1 || NegativeK(Listing))
        ThrowRangeError();
    if (Listing.HasBounds()) {
        const TBusyScope busy(*this);
        GenerateConstrainedFrom(Listing, 1, std::move(Callback));
        return;
    }
    if (!Listing.Rule.IsDefault()) {
        const TBusyScope busy(*this);
        GenerateRuleFrom(Listing, 1, std::move(Callback));
        return;
    }
    switch (Listing.Mode) {
    case TListingMode::All:
        Generate(Listing.N, 0, std::move(Callback));
        return;
    case TListingMode::WithKParts:
        if (Listing.K > 0) {
            Generate(Listing.N, Listing.K, std::move(Callback));
            return;
        }
        break;
    case TListingMode::WithMaxPartK:
        break;
    }
    const TBusyScope busy(*this);
    RequireCallback(Callback);
    Count = 0;
    PartCount = 0;
    if (Listing.Mode == TListingMode::WithMaxPartK)
        Count = ListLargestPartBlock(Listing.N, Listing.K, Callback);
}

void TIntPartition::GenerateListingFrom(const TListing& Listing, int64_t FirstRank, TPartitionEvent Callback)
{
    if (FirstRank < 1)
        ThrowRangeError();
    if (FirstRank == 1) {
        GenerateListing(Listing, std::move(Callback));
        return;
    }
    const TBusyScope busy(*this);
    if (Listing.N < 1 || NegativeK(Listing))
        ThrowRangeError();
    RequireCallback(Callback);
    // Ranks past 1 are counted, which ends at p(405).
    if (Listing.N > MaxCountableN)
        throw EIntOverflow();
    if (Listing.HasBounds())
        GenerateConstrainedFrom(Listing, FirstRank, std::move(Callback));
    else if (Listing.Rule.IsDefault())
        GenerateDefaultFrom(Listing, FirstRank, std::move(Callback));
    else
        GenerateRuleFrom(Listing, FirstRank, std::move(Callback));
}

void TIntPartition::GenerateDefaultFrom(const TListing& Listing, int64_t FirstRank, TPartitionEvent Callback)
{
    Count = 0;
    PartCount = 0;
    const int32_t n = Listing.N;
    if (Listing.Mode == TListingMode::All) {
        if (FirstRank > Kept.Total(n))
            return;
        UnrankAll(n, FirstRank);
        const int32_t h = PadWithOnes(*this);
        this->N = n;
        AllSizes = true;
        OnPartition = std::move(Callback);
        Work = Parts;
        GenerateAll(PartCount - 1, h);
        return;
    }
    if (HoldsNoneOfAnyRule(Listing))
        return;
    if (Listing.Mode == TListingMode::WithMaxPartK) {
        // {K} and a partition of N - K under K: a row's sweep, no table.
        if (Listing.K < 1 || Listing.K > n || FirstRank > CountWithParts(n, Listing.K))
            return;
        UnrankLargestBlock(n, Listing.K, FirstRank);
        Count = WalkLargestPartBlock(PartCount - 1, PadWithOnes(*this), Callback);
        return;
    }
    const std::shared_ptr<const TRuleCounts> counts = RuleCountsFor(Listing);
    if (FirstRank > MemberCount(*counts, Listing))
        return;
    UnrankByCounts(*this, *counts, Listing, FirstRank);
    const int32_t h = PadWithOnes(*this);
    if (Listing.Mode == TListingMode::WithMaxPartK) {
        Count = WalkLargestPartBlock(PartCount - 1, h, Callback);
        return;
    }
    this->N = n;
    AllSizes = false;
    OnPartition = std::move(Callback);
    GenerateWithParts(Listing.K, h);
}

void TIntPartition::GenerateRuleFrom(const TListing& Listing, int64_t FirstRank, TPartitionEvent Callback)
{
    RequireCallback(Callback);
    if (Listing.N > MaxCountableN)
        throw EIntOverflow();
    Count = 0;
    PartCount = 0;
    if (HoldsNoneOfAnyRule(Listing))
        return;
    if (const std::optional<TPartsShift> shift = ShiftOf(Listing)) {
        if (!shift->HasMembers())
            return;
        TShiftedWalk walk(*this, *shift);
        if (FirstRank == 1) {
            walk.StartAtFirst();
        } else {
            const TListing shifted = ShiftedListing(*shift);
            const std::shared_ptr<const TRuleCounts> counts = RuleCountsFor(shifted);
            if (FirstRank > MemberCount(*counts, shifted))
                return;
            UnrankByCounts(*this, *counts, shifted, FirstRank);
            walk.StartAtParts();
        }
        walk.Run(Callback);
        return;
    }
    // The walk reads its own reference to the counts, whatever a lookup from
    // the callback keeps next. From the first member it needs only where
    // completions exist, which some rules know without a table; those are
    // not kept for counts.
    std::shared_ptr<const TRuleCounts> counts;
    const int32_t parts = FixedParts(Listing);
    if (FirstRank == 1 && TRuleCounts::ReachesWithoutCounts(Listing.Rule, parts) &&
        !(LastRuleCounts && LastRuleCounts->CountsFor(Listing.N, Listing.Rule, parts))) {
        if (!LastRuleReach || !LastRuleReach->ReachFor(Listing.N, Listing.Rule, parts))
            LastRuleReach = std::make_shared<const TRuleCounts>(Listing.N, Listing.Rule, parts, TRuleCounts::TKeep::Reach);
        counts = LastRuleReach;
    } else {
        counts = RuleCountsFor(Listing);
    }
    if (FirstRank > MemberCount(*counts, Listing))
        return;
    TRuleWalk walk(*this, *counts, Listing);
    walk.Start(FirstRank);
    walk.Run(Callback);
}

void TIntPartition::PartitionAtListingRank(const TListing& Listing, int64_t Rank)
{
    const TBusyScope busy(*this);
    if (Listing.N < 1 || NegativeK(Listing))
        ThrowRangeError();
    if (Listing.HasBounds()) {
        if (Listing.N > MaxCountableN)
            throw EIntOverflow();
        const std::shared_ptr<const TConstraintCounts> counts = ConstraintCountsFor(Listing);
        TConstrainedWalk walk(*counts, Parts);
        walk.Start(Rank);
        PartCount = walk.Depth();
        return;
    }
    if (Listing.Rule.IsDefault() && Listing.Mode == TListingMode::All) {
        UnrankAll(Listing.N, Rank);
        return;
    }
    if (Listing.N > MaxCountableN)
        throw EIntOverflow();
    if (HoldsNoneOfAnyRule(Listing))
        ThrowRangeError();
    if (const std::optional<TPartsShift> shift = ShiftOf(Listing); shift && !Listing.Rule.IsDefault()) {
        if (!shift->HasMembers())
            ThrowRangeError();
        const TListing shifted = ShiftedListing(*shift);
        UnrankByCounts(*this, *RuleCountsFor(shifted), shifted, Rank);
        int32_t* const parts = Parts.Whole().Stretch(0, shift->K);
        for (int32_t i = 0; i < shift->K; ++i)
            parts[i] = shift->PartOf(i, parts[i]);
        return;
    }
    if (Listing.Rule.IsDefault() && Listing.Mode == TListingMode::WithMaxPartK) {
        UnrankLargestBlock(Listing.N, Listing.K, Rank);
        return;
    }
    UnrankByCounts(*this, *RuleCountsFor(Listing), Listing, Rank);
}

int64_t TIntPartition::ListingRankOf(const TListing& Listing, std::span<const int32_t> Partition) const
{
    if (Listing.N < 0 || NegativeK(Listing) || !IsMemberOf(Listing, Partition))
        ThrowRangeError();
    if (Listing.HasBounds()) {
        if (Listing.N > MaxCountableN)
            throw EIntOverflow();
        return ConstrainedRankOf(*ConstraintCountsFor(Listing), Partition);
    }
    if (Listing.Rule.IsDefault() && Listing.Mode == TListingMode::All)
        return RankOf(Partition);
    if (Listing.N > MaxCountableN)
        throw EIntOverflow();
    if (const std::optional<TPartsShift> shift = ShiftOf(Listing); shift && !Listing.Rule.IsDefault()) {
        // A member has K parts (IsMemberOf above).
        std::vector<int32_t> w(Partition.begin(), Partition.end());
        for (int32_t i = 0; i < shift->K; ++i)
            w[size_t(i)] = shift->WOf(i, w[size_t(i)]);
        const TListing shifted = ShiftedListing(*shift);
        return RankByCounts(*RuleCountsFor(shifted), shifted, w);
    }
    if (Listing.Rule.IsDefault() && Listing.Mode == TListingMode::WithMaxPartK)
        return RankInLargestBlock(Listing.N, Listing.K, Partition);
    return RankByCounts(*RuleCountsFor(Listing), Listing, Partition);
}

std::shared_ptr<const TRuleCounts> TIntPartition::RuleCountsFor(const TListing& Listing) const
{
    if (!LastRuleCounts || !LastRuleCounts->CountsFor(Listing.N, Listing.Rule, FixedParts(Listing)))
        LastRuleCounts = std::make_shared<const TRuleCounts>(Listing.N, Listing.Rule, FixedParts(Listing));
    return LastRuleCounts;
}

void TIntPartition::GenerateConstrainedFrom(const TListing& Listing, int64_t FirstRank, TPartitionEvent Callback)
{
    RequireCallback(Callback);
    if (Listing.N > MaxCountableN)
        throw EIntOverflow();
    Count = 0;
    PartCount = 0;
    // The walk reads its own reference to the counts, whatever a lookup from
    // the callback keeps next. From the first member it needs only where a
    // completion exists.
    std::shared_ptr<const TConstraintCounts> counts;
    if (FirstRank == 1) {
        if (!LastConstraintCounts || !LastConstraintCounts->ReachFor(Listing))
            LastConstraintCounts = std::make_shared<const TConstraintCounts>(Listing, TConstraintCounts::TKeep::Reach);
        counts = LastConstraintCounts;
    } else {
        counts = ConstraintCountsFor(Listing);
    }
    if (FirstRank == 1 ? !counts->HasMembers() : FirstRank > counts->Total())
        return;
    TConstrainedWalk walk(*counts, Parts);
    walk.Start(FirstRank);
    do {
        PartCount = walk.Depth();
        Count = CheckedAdd<int64_t>(Count, 1);
        if (!Callback())
            return;
    } while (walk.Next());
}

std::shared_ptr<const TConstraintCounts> TIntPartition::ConstraintCountsFor(const TListing& Listing) const
{
    if (!LastConstraintCounts || !LastConstraintCounts->CountsFor(Listing))
        LastConstraintCounts = std::make_shared<const TConstraintCounts>(Listing);
    return LastConstraintCounts;
}
