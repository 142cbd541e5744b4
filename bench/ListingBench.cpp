// SPDX-License-Identifier: MIT
// Speed of the listings under a rule on the parts, and of the listing by
// number of parts, each against a bare reference in the same run
// (CompareToReference): the same recurrence, walk or descent on plain
// vectors, with no checks and no engine fields, behind the same
// std::function callback.
#include "Compare.h"
#include "RuleCounts.h"
#include "UIntegerpartition.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <vector>

namespace {

constexpr int N375 = 375;

// The callback both sides call: counts, and stops at the limit.
struct TLimitedCallback {
    int64_t Limit;
    int64_t Shown = 0;
    std::function<bool()> Callback = [this] { return ++Shown < Limit; };
};

struct TRuleCase {
    const char* Name;
    TPartRule Rule;
};

const TRuleCase RuleCases[] = {
    {"any", TPartRule()},
    {"distinct", TPartRule::DistinctParts()},
    {"odd", TPartRule::Odd()},
    {"distinct odd", TPartRule::Odd(true)},
    {"coins", TPartRule::FromSet({1, 2, 5, 10, 20, 50, 100, 200})},
};

// The allowed sizes up to n, increasing, worked out here from the rule's kind.
std::vector<int> BareSizes(int n, const TPartRule& rule)
{
    std::vector<int> sizes;
    if (rule.Sizes() == TPartRule::TSizes::FromSet) {
        for (auto size = rule.Set().rbegin(); size != rule.Set().rend() && *size <= n; ++size)
            sizes.push_back(*size);
        return sizes;
    }
    const int step = (rule.Sizes() == TPartRule::TSizes::Odd) ? 2 : 1;
    for (int s = 1; s <= n; s += step)
        sizes.push_back(s);
    return sizes;
}

// The same counts as TRuleCounts, by the same recurrence and in the same
// layout (k < 0: any number of parts), on plain vectors.
struct TBareCounts {
    int N;
    int K;
    bool Distinct;
    std::vector<int> S;
    std::vector<int64_t> Sums;
    std::vector<int64_t> Table;
    std::vector<int64_t> FirstRow;
    std::vector<int64_t> RowStart;

    TBareCounts(int n, const TPartRule& rule, int k)
        : N(n), K(k), Distinct(rule.Distinct()), S(BareSizes(n, rule))
    {
        const int m = int(S.size());
        Sums.assign(size_t(m + 1), 0);
        for (int x = 0; x < m; ++x)
            Sums[size_t(x + 1)] = Sums[size_t(x)] + S[size_t(x)];
        UpToTable.assign(size_t(N), 0);
        for (int v = 0, upTo = 0; v < N; ++v) {
            while (upTo < m && S[size_t(upTo)] <= v)
                ++upTo;
            UpToTable[size_t(v)] = upTo;
        }
        if (K < 0) {
            Table.assign(size_t(m + 1) * size_t(N + 1), 0);
            Table[0] = 1;
            for (int i = 1; i <= m; ++i) {
                const int s = S[size_t(i - 1)];
                int64_t* row = &Table[size_t(i) * size_t(N + 1)];
                const int64_t* previous = row - (N + 1);
                const int64_t* after = Distinct ? previous : row;
                for (int r = 0; r < s && r <= N; ++r)
                    row[r] = previous[r];
                for (int r = s; r <= N; ++r)
                    row[r] = previous[r] + after[r - s];
            }
            return;
        }
        FirstRow.assign(size_t(m + 2), 0);
        for (int i = 1; i <= m; ++i)
            FirstRow[size_t(i + 1)] = FirstRow[size_t(i)] + std::min(K, N / S[size_t(i - 1)]) + 1;
        RowStart.assign(size_t(FirstRow[size_t(m + 1)] + 1), 0);
        for (int i = 1; i <= m; ++i)
            for (int64_t t = 0; t < FirstRow[size_t(i + 1)] - FirstRow[size_t(i)]; ++t)
                RowStart[size_t(FirstRow[size_t(i)] + t + 1)] =
                    RowStart[size_t(FirstRow[size_t(i)] + t)] + (N - t * S[size_t(i - 1)] + 1);
        Table.assign(size_t(RowStart.back()), 0);
        for (int i = 1; i <= m; ++i) {
            const int s = S[size_t(i - 1)];
            const int64_t rows = FirstRow[size_t(i + 1)] - FirstRow[size_t(i)];
            for (int64_t t = rows - 1; t >= 0; --t) {
                const int64_t j = K - t;
                const int64_t length = N - t * s + 1;
                int64_t* out = Row(i, t);
                if (i == 1) {
                    if ((!Distinct || j <= 1) && j * s < length)
                        out[j * s] = 1;
                    continue;
                }
                const int64_t* previous = Row(i - 1, t);
                for (int64_t r = 0; r < std::min<int64_t>(s, length); ++r)
                    out[r] = previous[r];
                if (length <= s)
                    continue;
                if (j == 0) {
                    for (int64_t r = s; r < length; ++r)
                        out[r] = previous[r];
                    continue;
                }
                const int64_t* after = Distinct ? Row(i - 1, t + 1) : Row(i, t + 1);
                for (int64_t r = s; r < length; ++r)
                    out[r] = previous[r] + after[r - s];
            }
        }
    }
    int64_t* Row(int i, int64_t t) { return &Table[size_t(RowStart[size_t(FirstRow[size_t(i)] + t)])]; }
    [[nodiscard]] int64_t Ways(int i, int j, int r) const
    {
        if (K < 0)
            return Table[size_t(i) * size_t(N + 1) + size_t(r)];
        if (j < 0)
            return 0;
        if (i == 0)
            return (j == 0 && r == 0) ? 1 : 0;
        return Table[size_t(RowStart[size_t(FirstRow[size_t(i)] + (K - j))] + r)];
    }
    [[nodiscard]] int Below(int l) const { return Distinct ? l : l + 1; }
    // The number of sizes up to value, from a table as the engine keeps it.
    std::vector<int> UpToTable;
    [[nodiscard]] int UpTo(int value) const { return value >= N ? int(S.size()) : UpToTable[size_t(value)]; }
    // The bounds of TRuleCounts::CanHold and LargestStart.
    [[nodiscard]] bool CanHold(int l, int j, int r) const
    {
        if (K < 0)
            return !Distinct || Sums[size_t(l + 1)] >= r;
        if (!Distinct)
            return int64_t(j) * S[size_t(l)] >= r;
        return l + 1 >= j && Sums[size_t(l + 1)] - Sums[size_t(l + 1 - j)] >= r;
    }
    [[nodiscard]] int Highest(int i, int j, int r) const
    {
        int64_t largest = r;
        if (K >= 0)
            largest = r - (Distinct ? Sums[size_t(std::min<int>(j - 1, int(S.size())))] : int64_t(j - 1) * S[0]);
        return std::min(i, UpTo(int(std::max<int64_t>(0, largest)))) - 1;
    }
};

// A bare copy of the engine's walk over counts (TRuleWalk): the parts after
// the last one above S[0] are S[0] and not rewritten.
struct TBareWalk {
    const TBareCounts& C;
    int Floor;
    int Smallest;
    int RootI;
    int RootJ;
    int RootR;
    std::vector<int> X;
    std::vector<int> Index;
    std::vector<int> Rest;
    int Last = -1;
    int Depth = 0;

    TBareWalk(const TBareCounts& counts, int n, TListingMode mode, int k) : C(counts), Floor(mode == TListingMode::WithMaxPartK ? 1 : 0), Smallest(counts.S[0])
    {
        RootI = int(C.S.size());
        RootJ = (mode == TListingMode::WithKParts) ? k : 0;
        RootR = n;
        const int most = (mode == TListingMode::WithKParts) ? k : n / Smallest + 1;
        X.assign(size_t(most), Smallest);
        Index.assign(size_t(most), 0);
        Rest.assign(size_t(most), 0);
        if (Floor == 1) {
            const int l = int(std::lower_bound(C.S.begin(), C.S.end(), k) - C.S.begin());
            X[0] = k;
            Index[0] = l;
            Rest[0] = n;
            RootI = C.Below(l);
            RootR = n - k;
        }
    }
    // The largest completion from d on.
    void Fill(int d, int i, int j, int r)
    {
        while (r > 0) {
            int l = C.Highest(i, j, r);
            while (C.Ways(C.Below(l), j - 1, r - C.S[size_t(l)]) == 0)
                --l;
            if (l == 0) {
                Depth = d + r / Smallest;
                return;
            }
            X[size_t(d)] = C.S[size_t(l)];
            Index[size_t(d)] = l;
            Rest[size_t(d)] = r;
            Last = d;
            i = C.Below(l);
            --j;
            r -= C.S[size_t(l)];
            ++d;
        }
        Depth = d;
    }
    void Run(const std::function<bool()>& callback)
    {
        Last = Floor - 1;
        Fill(Floor, RootI, RootJ, RootR);
        while (callback()) {
            const int wasLast = Last;
            bool stepped = false;
            for (int d = Last; d >= Floor && !stepped; --d) {
                const int i = (d == Floor) ? RootI : C.Below(Index[size_t(d - 1)]);
                const int j = RootJ - (d - Floor);
                const int r = Rest[size_t(d)];
                for (int l = Index[size_t(d)] - 1; l >= 0 && C.CanHold(l, j, r); --l) {
                    if (C.Ways(C.Below(l), j - 1, r - C.S[size_t(l)]) == 0)
                        continue;
                    if (l == 0) {
                        Last = d - 1;
                        Depth = d + r / Smallest;
                    } else {
                        X[size_t(d)] = C.S[size_t(l)];
                        Index[size_t(d)] = l;
                        Last = d;
                        Fill(d + 1, C.Below(l), j - 1, r - C.S[size_t(l)]);
                    }
                    for (int x = Last + 1; x <= wasLast; ++x)
                        X[size_t(x)] = Smallest;
                    stepped = true;
                    break;
                }
                (void)i;
            }
            benchmark::DoNotOptimize(X.data());
            if (!stepped)
                return;
        }
    }
};

TListing ListingOf(const TPartRule& rule, TListingMode mode, int k, int n = N375)
{
    TListing listing;
    listing.N = n;
    listing.Mode = mode;
    listing.K = k;
    listing.Rule = rule;
    return listing;
}

int FixedParts(TListingMode mode, int k)
{
    return (mode == TListingMode::WithKParts) ? k : -1;
}

// Args: rule, mode, K. The count of 375 under a rule: the engine's
// TRuleCounts::CountOf (what CountListing runs on a listing it has not
// counted before, keeping no table) against the bare recurrence's table.
// Goal: ratio <= 2.
void BM_RuleCount375(benchmark::State& state)
{
    const TRuleCase& rule = RuleCases[state.range(0)];
    const auto mode = TListingMode(state.range(1));
    const int k = int(state.range(2));
    const TListing listing = ListingOf(rule.Rule, mode, k);
    CompareToReference(
        state, 4,
        [&] {
            benchmark::DoNotOptimize(TRuleCounts::CountOf(N375, rule.Rule, FixedParts(mode, k),
                                                          mode == TListingMode::WithMaxPartK ? k : 0));
        },
        [&] {
            const TBareCounts counts(N375, rule.Rule, FixedParts(mode, k));
            benchmark::DoNotOptimize(counts.Ways(int(counts.S.size()), std::max(k, 0), N375));
        });
    state.SetLabel(rule.Name);
    state.counters["count"] = double(IntPartition.CountListing(listing));
}

// Args: rule, mode, K. The table a walk from a rank, an unranking or a rank
// reads: the engine's TRuleCounts (the rows a walk from N reaches; for K parts
// of any or odd sizes, those of the partitions of M into K parts that
// TPartsShift matches them with) against the bare recurrence's whole table.
// Goal: ratio <= 2.
void BM_RuleTable375(benchmark::State& state)
{
    const TRuleCase& rule = RuleCases[state.range(0)];
    const auto mode = TListingMode(state.range(1));
    const int k = int(state.range(2));
    const TListing listing = ListingOf(rule.Rule, mode, k);
    const std::optional<TPartsShift> shift =
        (mode == TListingMode::WithKParts) ? TPartsShift::Of(N375, rule.Rule, k) : std::nullopt;
    CompareToReference(
        state, 4,
        [&] {
            const TRuleCounts counts(shift ? int32_t(shift->M) : N375, shift ? TPartRule() : rule.Rule,
                                     FixedParts(mode, k));
            benchmark::DoNotOptimize(counts.Total());
        },
        [&] {
            const TBareCounts counts(N375, rule.Rule, FixedParts(mode, k));
            benchmark::DoNotOptimize(counts.Ways(int(counts.S.size()), std::max(k, 0), N375));
        });
    state.SetLabel(rule.Name);
    state.counters["count"] = double(IntPartition.CountListing(listing));
}

void RuleArgs(benchmark::internal::Benchmark* b, bool withDefault)
{
    b->ArgNames({"rule", "mode", "K"});
    for (int rule = withDefault ? 0 : 1; rule < int(std::size(RuleCases)); ++rule) {
        b->Args({rule, int(TListingMode::All), 0});
        // Only an odd number of odd parts makes 375, and at most 19 distinct
        // odd ones; 99 is no coin.
        const TPartRule& r = RuleCases[rule].Rule;
        const bool odd = r.Sizes() == TPartRule::TSizes::Odd;
        b->Args({rule, int(TListingMode::WithKParts), odd ? (r.Distinct() ? 9 : 21) : 20});
        b->Args({rule, int(TListingMode::WithMaxPartK), r.Sizes() == TPartRule::TSizes::FromSet ? 100 : 99});
    }
}
BENCHMARK(BM_RuleCount375)->Apply([](auto* b) { RuleArgs(b, false); })->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RuleTable375)->Apply([](auto* b) { RuleArgs(b, false); })->UseManualTime()->Unit(benchmark::kMicrosecond);

// Args: rule, mode, K, N, limit. A listing under a rule, the engine's
// GenerateListing against the bare walk over bare counts, both with their
// counts made before timing. Goal: ratio <= 1.3. (375 has no partition into
// an even number of odd parts, so the odd rows take 21 and 9 parts.)
void BM_RuleListing(benchmark::State& state)
{
    const TRuleCase& rule = RuleCases[state.range(0)];
    const auto mode = TListingMode(state.range(1));
    const int k = int(state.range(2));
    const int n = int(state.range(3));
    const int64_t limit = state.range(4);
    const TListing listing = ListingOf(rule.Rule, mode, k, n);
    const TBareCounts counts(n, rule.Rule, FixedParts(mode, k));
    (void)IntPartition.CountListing(listing);
    TLimitedCallback engineSide{limit};
    TLimitedCallback referenceSide{limit};
    const int64_t batch = (limit <= 1000) ? 20 : 1;
    CompareToReference(
        state, batch,
        [&] {
            engineSide.Shown = 0;
            IntPartition.GenerateListing(listing, engineSide.Callback);
        },
        [&] {
            referenceSide.Shown = 0;
            TBareWalk walk(counts, n, mode, k);
            walk.Run(referenceSide.Callback);
        });
    state.SetLabel(rule.Name);
    state.counters["lines"] = double(engineSide.Shown);
    if (engineSide.Shown != referenceSide.Shown)
        state.SkipWithError("the two walks emitted different numbers of partitions");
}
BENCHMARK(BM_RuleListing)
    ->ArgNames({"rule", "mode", "K", "N", "limit"})
    ->Args({1, 0, 0, 375, 1000})
    ->Args({1, 1, 20, 375, 1000})
    ->Args({1, 2, 99, 375, 1000})
    ->Args({2, 0, 0, 375, 1000})
    ->Args({2, 1, 21, 375, 1000})
    ->Args({2, 2, 99, 375, 1000})
    ->Args({3, 0, 0, 375, 1000})
    ->Args({3, 1, 9, 375, 1000})
    ->Args({3, 2, 99, 375, 1000})
    ->Args({4, 0, 0, 375, 1000})
    ->Args({4, 1, 20, 375, 1000})
    ->Args({4, 2, 100, 375, 1000})
    ->Args({1, 0, 0, 100, 1'000'000'000})
    ->Args({2, 0, 0, 90, 1'000'000'000})
    ->Args({4, 0, 0, 200, 1'000'000'000})
    ->Args({2, 1, 12, 90, 1'000'000'000})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// A bare walk of the partitions of n into exactly k parts in reverse
// lexicographic order: the rightmost part that can give up 1 while its
// followers still fit under it, then its followers refilled as large as they
// can be; parts after the last one above 1 are 1 and not rewritten.
void BareWithParts(int n, int k, std::vector<int>& x, const std::function<bool()>& callback)
{
    std::fill(x.begin(), x.begin() + k, 1);
    x[0] = n - k + 1;
    int h = (x[0] > 1) ? 0 : -1;
    const int last = k - 1;
    if (!callback())
        return;
    while (h >= 0) {
        int j = std::min(h, last - 1);
        int followers = (h == last) ? x[size_t(last)] : last - h;
        for (; j >= 0; --j) {
            if (followers + 1 <= (x[size_t(j)] - 1) * (last - j))
                break;
            followers += x[size_t(j)];
        }
        if (j < 0)
            return;
        const int cap = --x[size_t(j)];
        const int extra = followers + 1 - (last - j);
        const int full = extra / (cap - 1);
        const int remainder = extra % (cap - 1);
        int p = j + 1;
        for (int i = 0; i < full; ++i)
            x[size_t(p++)] = cap;
        if (remainder > 0)
            x[size_t(p++)] = remainder + 1;
        for (int i = p; i <= h; ++i)
            x[size_t(i)] = 1;
        h = p - 1;
        benchmark::DoNotOptimize(x.data());
        if (!callback())
            return;
    }
}

// Args: N, K, limit. The default listing with exactly K parts against the
// bare walk above. Goal: ratio <= 1.3.
void BM_WithParts(benchmark::State& state)
{
    const int n = int(state.range(0));
    const int k = int(state.range(1));
    const int64_t limit = state.range(2);
    TLimitedCallback engineSide{limit};
    TLimitedCallback referenceSide{limit};
    std::vector<int> x(size_t(n), 1);
    const int64_t batch = (limit <= 1000) ? 20 : 1;
    CompareToReference(
        state, batch,
        [&] {
            engineSide.Shown = 0;
            IntPartition.Generate(n, k, engineSide.Callback);
        },
        [&] {
            referenceSide.Shown = 0;
            BareWithParts(n, k, x, referenceSide.Callback);
        });
    state.counters["lines"] = double(engineSide.Shown);
    if (engineSide.Shown != referenceSide.Shown)
        state.SkipWithError("the two walks emitted different numbers of partitions");
}
BENCHMARK(BM_WithParts)
    ->ArgNames({"N", "K", "limit"})
    ->Args({375, 3, 1000})
    ->Args({375, 370, 1000})
    ->Args({60, 12, 1'000'000'000})
    ->Args({100, 10, 1000})
    ->Args({375, 187, 1000})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

std::vector<int64_t> RandomRanksBelow(int64_t total, uint64_t seed)
{
    std::mt19937_64 random{seed};
    std::uniform_int_distribution<int64_t> anyRank(1, total);
    std::vector<int64_t> ranks(1024);
    for (int64_t& rank : ranks)
        rank = anyRank(random);
    return ranks;
}

// Args: rule, mode, K. The member at a random rank of a listing of 375, the
// engine's PartitionAtListingRank (its counts kept from before timing)
// against a bare descent over bare counts. Goal: ratio <= 3.
void BM_RuleUnrank375(benchmark::State& state)
{
    const TRuleCase& rule = RuleCases[state.range(0)];
    const auto mode = TListingMode(state.range(1));
    const int k = int(state.range(2));
    const TListing listing = ListingOf(rule.Rule, mode, k);
    const TBareCounts counts(N375, rule.Rule, FixedParts(mode, k));
    const std::vector<int64_t> ranks = RandomRanksBelow(IntPartition.CountListing(listing), uint64_t(state.range(0)));
    std::vector<int> parts(N375);
    size_t engineNext = 0;
    size_t referenceNext = 0;
    CompareToReference(
        state, 256,
        [&] {
            IntPartition.PartitionAtListingRank(listing, ranks[engineNext++ % ranks.size()]);
            benchmark::DoNotOptimize(IntPartition.PartCount);
        },
        [&] {
            int64_t target = ranks[referenceNext++ % ranks.size()] - 1;
            int depth = 0;
            int i = int(counts.S.size());
            int j = (mode == TListingMode::WithKParts) ? k : 0;
            int r = N375;
            if (mode == TListingMode::WithMaxPartK) {
                parts[size_t(depth++)] = k;
                i = counts.Below(int(std::lower_bound(counts.S.begin(), counts.S.end(), k) - counts.S.begin()));
                r -= k;
            }
            while (r > 0) {
                int l = counts.Highest(i, j, r);
                for (;; --l) {
                    const int64_t block = counts.Ways(counts.Below(l), j - 1, r - counts.S[size_t(l)]);
                    if (target < block)
                        break;
                    target -= block;
                }
                parts[size_t(depth++)] = counts.S[size_t(l)];
                i = counts.Below(l);
                --j;
                r -= counts.S[size_t(l)];
            }
            benchmark::DoNotOptimize(parts.data());
            benchmark::DoNotOptimize(depth);
        });
    state.SetLabel(rule.Name);
}
BENCHMARK(BM_RuleUnrank375)->Apply([](auto* b) { RuleArgs(b, true); })->UseManualTime();

// Args: rule, mode, K. The rank of a random member, the engine's
// ListingRankOf against a bare descent over bare counts. Goal: ratio <= 3.
void BM_RuleRank375(benchmark::State& state)
{
    const TRuleCase& rule = RuleCases[state.range(0)];
    const auto mode = TListingMode(state.range(1));
    const int k = int(state.range(2));
    const TListing listing = ListingOf(rule.Rule, mode, k);
    const TBareCounts counts(N375, rule.Rule, FixedParts(mode, k));
    std::vector<std::vector<int32_t>> members;
    for (const int64_t rank : RandomRanksBelow(IntPartition.CountListing(listing), uint64_t(state.range(0)))) {
        IntPartition.PartitionAtListingRank(listing, rank);
        const auto parts = IntPartition.Parts.First(IntPartition.PartCount);
        members.emplace_back(parts.begin(), parts.end());
    }
    size_t engineNext = 0;
    size_t referenceNext = 0;
    CompareToReference(
        state, 256,
        [&] { benchmark::DoNotOptimize(IntPartition.ListingRankOf(listing, members[engineNext++ % members.size()])); },
        [&] {
            const std::vector<int32_t>& member = members[referenceNext++ % members.size()];
            // The member is checked as the engine checks it: a partition of
            // N keeping the rule.
            bool keeps = listing.Rule.Holds(member);
            int64_t rank = 1;
            int i = int(counts.S.size());
            int j = (mode == TListingMode::WithKParts) ? k : 0;
            int r = N375;
            size_t at = 0;
            if (mode == TListingMode::WithMaxPartK) {
                i = counts.Below(int(std::lower_bound(counts.S.begin(), counts.S.end(), k) - counts.S.begin()));
                r -= k;
                at = 1;
            }
            for (; at < member.size(); ++at) {
                const int l = int(std::lower_bound(counts.S.begin(), counts.S.end(), member[at]) - counts.S.begin());
                for (int larger = counts.Highest(i, j, r); larger > l; --larger)
                    rank += counts.Ways(counts.Below(larger), j - 1, r - counts.S[size_t(larger)]);
                i = counts.Below(l);
                --j;
                r -= member[at];
            }
            benchmark::DoNotOptimize(rank);
            benchmark::DoNotOptimize(keeps);
        });
    state.SetLabel(rule.Name);
}
BENCHMARK(BM_RuleRank375)->Apply([](auto* b) { RuleArgs(b, true); })->UseManualTime();

} // namespace
