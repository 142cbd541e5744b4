// SPDX-License-Identifier: MIT
// Speed of the listings, counts, ranks and unranks under mixed constraints
// (a range of parts, of the largest or the smallest part, each part at most
// M times, limits per size in a set), each against a bare reference in the
// same run (CompareToReference) that knows the constraints only as plain
// numbers: the sizes a part may take with the most times each, the bounds on
// the number of parts, the least largest part and the most smallest part.
//   - the listing: a pruned walk that keeps, for each (sizes left, parts
//     placed, rest), the next size whose block can still be completed, and
//     writes a block of equal parts (the smallest size's whole run among
//     them) without descending into it; behind the same std::function
//     callback;
//   - the count: a dynamic programme over (parts, sum) on two rolling
//     layers, one size at a time;
//   - rank and unrank: a descent over a kept table of completions.
#include "Compare.h"
#include "Constraints.h"
#include "UIntegerpartition.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <random>
#include <vector>

namespace {

constexpr int AnyNumber = std::numeric_limits<int>::max();

// One mix of constraints: the rule the engine takes, and the same
// constraints as plain numbers for the bare side.
struct TMix {
    const char* Name;
    int N;
    TPartRule Rule;
    // The most times size s may appear (0: not allowed).
    std::function<int(int)> MostOf;
    int PartsLow = 0;
    int PartsHigh = AnyNumber;
    int LargestLow = 1;
    int LargestHigh = AnyNumber;
    int SmallestLow = 1;
    int SmallestHigh = AnyNumber;
};

const auto AnyTimes = [](int) { return AnyNumber; };
const auto Times = [](int m) { return [m](int) { return m; }; };

TPartRule UpTo30Twice()
{
    std::vector<TPartRule::TSizeLimit> items;
    for (int s = 1; s <= 375; ++s)
        items.push_back({s, s <= 30 ? 2 : 0});
    return TPartRule::FromSetWithLimits(items);
}

const TMix Mixes[] = {
    {"parts 10-40", 375, TPartRule().WithParts({10, 40}), AnyTimes, 10, 40},
    {"parts 10-40, times 3, smallest 2-9", 375, TPartRule().WithParts({10, 40}).WithTimes(3).WithSmallest({2, 9}),
     Times(3), 10, 40, 1, AnyNumber, 2, 9},
    {"parts 10-40, from 1-30:2,31-375", 375, UpTo30Twice().WithParts({10, 40}), [](int s) { return s <= 30 ? 2 : AnyNumber; },
     10, 40},
    {"exactly 3 parts", 375, TPartRule().WithParts(TBounds::Exactly(3)), AnyTimes, 3, 3},
    {"smallest 2-9", 375, TPartRule().WithSmallest({2, 9}), AnyTimes, 0, AnyNumber, 1, AnyNumber, 2, 9},
    {"largest 50-100", 375, TPartRule().WithLargest({50, 100}), AnyTimes, 0, AnyNumber, 50, 100},
    {"times 2", 375, TPartRule().WithTimes(2), Times(2)},
    {"from 1:3,2:2,5", 375, TPartRule::FromSetWithLimits({{1, 3}, {2, 2}, {5, 0}}),
     [](int s) { return s == 1 ? 3 : s == 2 ? 2 : s == 5 ? AnyNumber : 0; }},
    {"distinct, parts 5-20", 375, TPartRule::DistinctParts().WithParts({5, 20}), Times(1), 5, 20},
    {"odd, times 3, largest 100-200", 375, TPartRule::Odd().WithTimes(3).WithLargest({100, 200}),
     [](int s) { return s % 2 == 1 ? 3 : 0; }, 0, AnyNumber, 100, 200},
    // Whole listings.
    {"all of 60, exactly 12 parts", 60, TPartRule().WithParts(TBounds::Exactly(12)), AnyTimes, 12, 12},
    {"all of 70, times 2, parts 5-15", 70, TPartRule().WithTimes(2).WithParts({5, 15}), Times(2), 5, 15},
    {"all of 90, smallest 3-5, largest 20-30", 90, TPartRule().WithSmallest({3, 5}).WithLargest({20, 30}), AnyTimes,
     0, AnyNumber, 20, 30, 3, 5},
};

TListing ListingOf(const TMix& mix)
{
    TListing listing;
    listing.N = mix.N;
    listing.Rule = mix.Rule;
    return listing;
}

// The bare family: sizes S[0] < ... < S[m-1] up to N, each at most C[l]
// times; T parts placed kept only when their number is bounded.
struct TBareFamily {
    int N = 0;
    std::vector<int> S;
    std::vector<int> C;
    bool KeepsParts = false;
    int PartsLow = 0;
    int PartsHigh = 0;
    // The first block's size has index LeastFirst or more; the last block's
    // size index below Bound.
    int LeastFirst = 0;
    int Bound = 0;

    explicit TBareFamily(const TMix& mix) : N(mix.N)
    {
        for (int s = std::max(1, mix.SmallestLow); s <= std::min(N, mix.LargestHigh); ++s)
            if (mix.MostOf(s) > 0) {
                S.push_back(s);
                C.push_back(std::min(mix.MostOf(s), N / s));
            }
        PartsLow = std::max(mix.PartsLow, 0);
        PartsHigh = std::min(mix.PartsHigh, N / S[0]);
        KeepsParts = PartsLow > 1 || PartsHigh < N / S[0];
        LeastFirst = int(std::lower_bound(S.begin(), S.end(), mix.LargestLow) - S.begin());
        Bound = int(std::upper_bound(S.begin(), S.end(), mix.SmallestHigh) - S.begin());
        Index.assign(size_t(N + 1), -1);
        UpToTable.assign(size_t(N + 1), 0);
        for (int l = 0; l < M(); ++l)
            Index[size_t(S[size_t(l)])] = l;
        for (int v = 1; v <= N; ++v)
            UpToTable[size_t(v)] = UpToTable[size_t(v - 1)] + (Index[size_t(v)] >= 0 ? 1 : 0);
    }
    // The index of each size up to N (-1: none), and the number of sizes up
    // to each value.
    std::vector<int> Index;
    std::vector<int> UpToTable;
    [[nodiscard]] int M() const { return int(S.size()); }
    [[nodiscard]] int Rows() const { return KeepsParts ? PartsHigh + 1 : 1; }
    [[nodiscard]] size_t At(int i, int t, int r) const
    {
        return (size_t(i) * size_t(Rows()) + size_t(KeepsParts ? t : 0)) * size_t(N + 1) + size_t(r);
    }
    // The most parts of S[l] a block from t parts placed, r left, may have.
    [[nodiscard]] int MostK(int l, int t, int r) const
    {
        const int most = std::min(C[size_t(l)], r / S[size_t(l)]);
        return KeepsParts ? std::min(most, PartsHigh - t) : most;
    }
    // True when a block that leaves nothing, ending at t parts on S[l], ends
    // a member.
    [[nodiscard]] bool Ends(int l, int t) const { return l < Bound && (!KeepsParts || t >= PartsLow); }
};

// For each (sizes S[0 .. i-1], t, r > 0): whether a completion exists, and
// the largest size whose block starts one.
struct TBarePruning {
    const TBareFamily& F;
    std::vector<char> Completes;
    std::vector<int16_t> NextSize;

    explicit TBarePruning(const TBareFamily& family) : F(family)
    {
        const size_t entries = size_t(F.M() + 1) * size_t(F.Rows()) * size_t(F.N + 1);
        Completes.assign(entries, 0);
        NextSize.assign(entries, -1);
        for (int i = 1; i <= F.M(); ++i)
            for (int t = 0; t < F.Rows(); ++t)
                for (int r = 1; r <= F.N; ++r) {
                    const size_t at = F.At(i, t, r);
                    const bool block = BlockCompletes(i - 1, t, r, 1) > 0;
                    Completes[at] = char(block || Completes[F.At(i - 1, t, r)]);
                    NextSize[at] = int16_t(block ? i - 1 : NextSize[F.At(i - 1, t, r)]);
                }
    }
    [[nodiscard]] bool Leaves(int l, int t, int r, int k) const
    {
        const int rest = r - k * F.S[size_t(l)];
        return rest == 0 ? F.Ends(l, t + k) : Completes[F.At(l, t + k, rest)] != 0;
    }
    // The most times (below Below, At least) S[l] can start a completion.
    [[nodiscard]] int BlockCompletes(int l, int t, int r, int atLeast, int below = AnyNumber) const
    {
        for (int k = std::min(below - 1, F.MostK(l, t, r)); k >= atLeast; --k)
            if (Leaves(l, t, r, k))
                return k;
        return 0;
    }
};

struct TBareWalk {
    const TBareFamily& F;
    const TBarePruning& P;
    std::vector<int> X;
    std::vector<int> L;
    std::vector<int> K;
    std::vector<int> T;
    std::vector<int> R;
    int Blocks = 0;
    int Depth = 0;

    TBareWalk(const TBareFamily& family, const TBarePruning& pruning) : F(family), P(pruning)
    {
        X.assign(size_t(F.N), 0);
        L.assign(size_t(F.M() + 1), 0);
        K = T = R = L;
    }
    void Place(int b, int l, int k)
    {
        L[size_t(b)] = l;
        K[size_t(b)] = k;
        std::fill_n(X.begin() + T[size_t(b)], k, F.S[size_t(l)]);
    }
    void Fill(int b, int i, int t, int r)
    {
        while (r > 0) {
            const int l = P.NextSize[F.At(i, t, r)];
            T[size_t(b)] = t;
            R[size_t(b)] = r;
            const int k = P.BlockCompletes(l, t, r, 1);
            Place(b, l, k);
            t += k;
            r -= k * F.S[size_t(l)];
            i = l;
            ++b;
        }
        Blocks = b;
        Depth = t;
    }
    bool Next()
    {
        for (int b = Blocks - 1; b >= 0; --b) {
            const int l = L[size_t(b)];
            const int t = T[size_t(b)];
            const int r = R[size_t(b)];
            int k = P.BlockCompletes(l, t, r, 1, K[size_t(b)]);
            int size = l;
            if (k == 0) {
                size = P.NextSize[F.At(l, t, r)];
                if (size < (b == 0 ? F.LeastFirst : 0))
                    continue;
                k = P.BlockCompletes(size, t, r, 1);
            }
            Place(b, size, k);
            Fill(b + 1, size, t + k, r - k * F.S[size_t(size)]);
            return true;
        }
        return false;
    }
    void Run(const std::function<bool()>& callback)
    {
        if (P.NextSize[F.At(F.M(), 0, F.N)] < F.LeastFirst)
            return;
        Fill(0, F.M(), 0, F.N);
        do
            benchmark::DoNotOptimize(X.data());
        while (callback() && Next());
    }
};

// The completions (nonempty, ending on a size below the bound) of each
// (sizes S[0 .. i-1], t, r > 0), kept.
struct TBareCounts {
    const TBareFamily& F;
    std::vector<int64_t> W;

    explicit TBareCounts(const TBareFamily& family) : F(family)
    {
        W.assign(size_t(F.M() + 1) * size_t(F.Rows()) * size_t(F.N + 1), 0);
        for (int i = 1; i <= F.M(); ++i)
            for (int t = 0; t < F.Rows(); ++t)
                for (int r = 1; r <= F.N; ++r) {
                    int64_t ways = W[F.At(i - 1, t, r)];
                    for (int k = 1; k <= F.MostK(i - 1, t, r); ++k)
                        ways += Block(i - 1, t, r, k);
                    W[F.At(i, t, r)] = ways;
                }
    }
    [[nodiscard]] int64_t Block(int l, int t, int r, int k) const
    {
        const int rest = r - k * F.S[size_t(l)];
        return rest == 0 ? int64_t(F.Ends(l, t + k)) : W[F.At(l, t + k, rest)];
    }
    [[nodiscard]] int64_t Of(int i, int t, int r) const { return W[F.At(i, t, r)]; }
    [[nodiscard]] int64_t Total() const { return Of(F.M(), 0, F.N) - Of(F.LeastFirst, 0, F.N); }
    [[nodiscard]] int UpTo(int i, int r) const
    {
        return std::min(i, F.UpToTable[size_t(r)]);
    }
    // The member of 0-based rank target into parts; returns its length.
    int Unrank(int64_t target, std::vector<int>& parts) const
    {
        int i = F.M();
        int t = 0;
        int r = F.N;
        while (r > 0) {
            int l = UpTo(i, r) - 1;
            for (;; --l) {
                const int64_t members = Of(l + 1, t, r) - Of(l, t, r);
                if (target < members)
                    break;
                target -= members;
            }
            int k = F.MostK(l, t, r);
            for (;; --k) {
                const int64_t members = Block(l, t, r, k);
                if (target < members)
                    break;
                target -= members;
            }
            std::fill_n(parts.begin() + t, k, F.S[size_t(l)]);
            t += k;
            r -= k * F.S[size_t(l)];
            i = l;
        }
        return t;
    }
    // The 1-based rank of a member.
    [[nodiscard]] int64_t Rank(const std::vector<int32_t>& member) const
    {
        int64_t rank = 1;
        int i = F.M();
        int t = 0;
        int r = F.N;
        for (size_t at = 0; at < member.size();) {
            size_t end = at;
            while (end < member.size() && member[end] == member[at])
                ++end;
            const int k = int(end - at);
            const int l = F.Index[size_t(member[at])];
            rank += Of(UpTo(i, r), t, r) - Of(l + 1, t, r);
            for (int more = k + 1; more <= F.MostK(l, t, r); ++more)
                rank += Block(l, t, r, more);
            t += k;
            r -= k * member[at];
            i = l;
            at = end;
        }
        return rank;
    }
    // A member as the engine checks one: a partition of N in the family.
    [[nodiscard]] bool Holds(const std::vector<int32_t>& member) const
    {
        int sum = 0;
        for (size_t at = 0; at < member.size(); ++at) {
            if (member[at] < 1 || (at > 0 && member[at] > member[at - 1]))
                return false;
            sum += member[at];
        }
        if (sum != F.N || member.empty() || (F.KeepsParts && (int(member.size()) < F.PartsLow || int(member.size()) > F.PartsHigh)))
            return false;
        int l = -1;
        for (size_t at = 0, times = 0; at < member.size(); ++at) {
            times = (at > 0 && member[at] == member[at - 1]) ? times + 1 : 1;
            l = (member[at] <= F.N) ? F.Index[size_t(member[at])] : -1;
            if (l < 0 || int(times) > F.C[size_t(l)] || (at == 0 && l < F.LeastFirst))
                return false;
        }
        return l < F.Bound;
    }
};

// The count alone: the multisets of the sizes on two rolling layers of
// (parts, sum), the sizes taken from the largest, so that after a size s
// only t <= N / s parts and sums from t s on are reached. Members are
// those of every size less those of the sizes above the bound on the
// smallest part, less those of the sizes below the least largest part
// (those above the bound among them taken back).
int64_t BareCount(const TBareFamily& F)
{
    const int rows = F.Rows();
    const size_t width = size_t(F.N + 1);
    std::vector<int64_t> now(size_t(rows) * width);
    std::vector<int64_t> next(now.size());
    const auto total = [&] {
        int64_t sum = 0;
        for (int t = F.KeepsParts ? F.PartsLow : 0; t < rows; ++t)
            sum += now[size_t(t) * width + size_t(F.N)];
        return sum;
    };
    const auto add = [&](int l) {
        const int s = F.S[size_t(l)];
        const int c = F.C[size_t(l)];
        const int beyond = (c + 1) * s;
        for (int t = 0; t < std::min(rows, F.N / s + 1); ++t) {
            int64_t* const out = &next[size_t(t) * width];
            const int64_t* const in = &now[size_t(t) * width];
            const int64_t* const more = F.KeepsParts ? (t > 0 ? &next[size_t(t - 1) * width] : nullptr) : out;
            const int64_t* const past = F.KeepsParts ? (t > c ? &now[size_t(t - c - 1) * width] : nullptr) : in;
            for (int r = F.KeepsParts ? t * s : 0; r <= F.N; ++r) {
                int64_t ways = in[r];
                if (more && r >= s)
                    ways += more[r - s];
                if (past && r >= beyond)
                    ways -= past[r - beyond];
                out[r] = ways;
            }
        }
        now.swap(next);
    };
    // The members of the sizes below `end`, and of those at `bound` or above.
    const auto sweep = [&](int end, int bound, int64_t& above) {
        std::fill(now.begin(), now.end(), 0);
        std::fill(next.begin(), next.end(), 0);
        now[0] = 1;
        above = 0;
        for (int l = end - 1; l >= 0; --l) {
            add(l);
            if (l == bound)
                above = total();
        }
        return total();
    };
    int64_t above = 0;
    int64_t members = sweep(F.M(), F.Bound, above) - above;
    if (F.LeastFirst > 0)
        members -= sweep(F.LeastFirst, F.Bound, above) - above;
    return members;
}

struct TLimitedCallback {
    int64_t Limit;
    int64_t Shown = 0;
    std::function<bool()> Callback = [this] { return ++Shown < Limit; };
};

void MixArgs(benchmark::internal::Benchmark* b)
{
    b->ArgName("mix");
    for (int mix = 0; mix < int(std::size(Mixes)); ++mix)
        b->Arg(mix);
}

// Args: mix, kept. The count alone, as CountListing makes it for a listing
// it holds no table for (TConstraintCounts::CountOf, two layers at a time;
// kept 0), and the whole table the walk, rank and unrank read (kept 1),
// each made anew, against the bare programme. Goal: ratio <= 2.
void BM_ConstraintCount(benchmark::State& state)
{
    const TMix& mix = Mixes[state.range(0)];
    const bool kept = state.range(1) != 0;
    const TListing listing = ListingOf(mix);
    const TBareFamily family(mix);
    CompareToReference(
        state, 4,
        [&] {
            if (kept) {
                const TConstraintCounts counts(listing);
                benchmark::DoNotOptimize(counts.Total());
            } else {
                benchmark::DoNotOptimize(TConstraintCounts::CountOf(listing));
            }
        },
        [&] { benchmark::DoNotOptimize(BareCount(family)); });
    state.SetLabel(mix.Name);
    const int64_t count = BareCount(family);
    if (TConstraintCounts(listing).Total() != count || TConstraintCounts::CountOf(listing) != count)
        state.SkipWithError("the counts differ");
}
BENCHMARK(BM_ConstraintCount)
    ->ArgsProduct({benchmark::CreateDenseRange(0, int(std::size(Mixes)) - 1, 1), {0, 1}})
    ->ArgNames({"mix", "kept"})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Args: mix. The first 1,000 members (every member of the whole listings),
// the engine's GenerateListing (its counts made before timing) against the
// bare pruned walk (its tables made before timing). Goal: ratio <= 1.3.
void BM_ConstraintListing(benchmark::State& state)
{
    const TMix& mix = Mixes[state.range(0)];
    const TListing listing = ListingOf(mix);
    const TBareFamily family(mix);
    const TBarePruning pruning(family);
    const int64_t limit = (mix.N == 375) ? 1000 : std::numeric_limits<int64_t>::max();
    TLimitedCallback engineSide{limit};
    TLimitedCallback referenceSide{limit};
    IntPartition.GenerateListing(listing, engineSide.Callback);
    const int64_t batch = (mix.N == 375) ? 20 : 1;
    CompareToReference(
        state, batch,
        [&] {
            engineSide.Shown = 0;
            IntPartition.GenerateListing(listing, engineSide.Callback);
        },
        [&] {
            referenceSide.Shown = 0;
            TBareWalk walk(family, pruning);
            walk.Run(referenceSide.Callback);
        });
    state.SetLabel(mix.Name);
    state.counters["lines"] = double(engineSide.Shown);
    if (engineSide.Shown != referenceSide.Shown)
        state.SkipWithError("the two walks emitted different numbers of partitions");
}
BENCHMARK(BM_ConstraintListing)->Apply(MixArgs)->UseManualTime()->Unit(benchmark::kMicrosecond);

std::vector<int64_t> RandomRanks(int64_t total, uint64_t seed)
{
    std::mt19937_64 random{seed};
    std::uniform_int_distribution<int64_t> anyRank(1, total);
    std::vector<int64_t> ranks(1024);
    for (int64_t& rank : ranks)
        rank = anyRank(random);
    return ranks;
}

// Args: mix. The member at a random rank, the engine's
// PartitionAtListingRank (its counts kept) against the bare descent over
// kept counts. Goal: ratio <= 3.
void BM_ConstraintUnrank(benchmark::State& state)
{
    const TMix& mix = Mixes[state.range(0)];
    const TListing listing = ListingOf(mix);
    const TBareFamily family(mix);
    const TBareCounts counts(family);
    const std::vector<int64_t> ranks = RandomRanks(counts.Total(), uint64_t(state.range(0)));
    std::vector<int> parts(size_t(mix.N));
    size_t engineNext = 0;
    size_t referenceNext = 0;
    bool same = true;
    for (const int64_t rank : ranks) {
        IntPartition.PartitionAtListingRank(listing, rank);
        const int depth = counts.Unrank(rank - 1, parts);
        same = same && depth == IntPartition.PartCount &&
               std::equal(parts.begin(), parts.begin() + depth, IntPartition.Parts.First(depth).begin());
    }
    CompareToReference(
        state, 256,
        [&] {
            IntPartition.PartitionAtListingRank(listing, ranks[engineNext++ % ranks.size()]);
            benchmark::DoNotOptimize(IntPartition.PartCount);
        },
        [&] {
            benchmark::DoNotOptimize(counts.Unrank(ranks[referenceNext++ % ranks.size()] - 1, parts));
            benchmark::DoNotOptimize(parts.data());
        });
    state.SetLabel(mix.Name);
    if (!same)
        state.SkipWithError("the two descents found different members");
}
BENCHMARK(BM_ConstraintUnrank)->Apply(MixArgs)->UseManualTime();

// Args: mix. The rank of a random member, the engine's ListingRankOf
// against the bare descent, each checking first that it is a member.
// Goal: ratio <= 3.
void BM_ConstraintRank(benchmark::State& state)
{
    const TMix& mix = Mixes[state.range(0)];
    const TListing listing = ListingOf(mix);
    const TBareFamily family(mix);
    const TBareCounts counts(family);
    std::vector<std::vector<int32_t>> members;
    std::vector<int> parts(size_t(mix.N));
    bool same = true;
    for (const int64_t rank : RandomRanks(counts.Total(), uint64_t(state.range(0)))) {
        const int depth = counts.Unrank(rank - 1, parts);
        members.emplace_back(parts.begin(), parts.begin() + depth);
        same = same && IntPartition.ListingRankOf(listing, members.back()) == rank &&
               counts.Rank(members.back()) == rank && counts.Holds(members.back());
    }
    size_t engineNext = 0;
    size_t referenceNext = 0;
    CompareToReference(
        state, 256,
        [&] { benchmark::DoNotOptimize(IntPartition.ListingRankOf(listing, members[engineNext++ % members.size()])); },
        [&] {
            const std::vector<int32_t>& member = members[referenceNext++ % members.size()];
            bool keeps = counts.Holds(member);
            benchmark::DoNotOptimize(keeps);
            benchmark::DoNotOptimize(counts.Rank(member));
        });
    state.SetLabel(mix.Name);
    if (!same)
        state.SkipWithError("the two ranks differ");
}
BENCHMARK(BM_ConstraintRank)->Apply(MixArgs)->UseManualTime();

} // namespace
