// SPDX-License-Identifier: MIT
// Speed of the engine's counting, listing and ranking at the window's limits,
// each measured against a bare reference in the same run: the same algorithm
// on plain arrays, with no checks and no engine fields, behind the same kind
// of callback. Engine and reference run in interleaved rounds of a batch of
// operations each, alternating which goes first (CompareToReference); the
// counter `ratio` is the median of the rounds' engine time over reference
// time, `engine_us` and `reference_us` the medians of each side's time per
// operation. The reported time is the engine's, per batch.
#include "Compare.h"
#include "UIntegerpartition.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

namespace {

// The callback both sides call: counts, and stops at the limit.
struct TLimitedCallback {
    int64_t Limit;
    int64_t Shown = 0;
    std::function<bool()> Callback = [this] { return ++Shown < Limit; };
};

// Bare ZS1 from the partition in x[0 .. m] (entries after m are 1, the last
// part above 1 at h) while the last part above 1 lies at `stopBelow` or
// later, calling `callback` after each step.
void BareZs1(std::vector<int>& x, int m, int h, int stopBelow, const std::function<bool()>& callback)
{
    while (h >= stopBelow) {
        if (x[h] == 2) {
            ++m;
            x[h--] = 1;
        } else {
            const int r = x[h] - 1;
            int t = m - h + 1;
            x[h] = r;
            while (t >= r) {
                x[++h] = r;
                t -= r;
            }
            m = (t == 0) ? h : h + 1;
            if (t > 1)
                x[++h] = t;
        }
        benchmark::DoNotOptimize(x.data());
        if (!callback())
            return;
    }
}

// Every partition of 70 (4,087,968 of them). Goal: ratio <= 1.3.
void BM_FullWalk70(benchmark::State& state)
{
    constexpr int n = 70;
    TLimitedCallback engineSide{INT64_MAX};
    TLimitedCallback referenceSide{INT64_MAX};
    std::vector<int> x(n, 1);
    CompareToReference(
        state, 1, [&] { IntPartition.Generate(n, 0, engineSide.Callback); },
        [&] {
            std::fill(x.begin(), x.end(), 1);
            x[0] = n;
            if (referenceSide.Callback())
                BareZs1(x, 0, 0, 0, referenceSide.Callback);
        });
    state.counters["partitions"] = double(IntPartition.Count);
}
BENCHMARK(BM_FullWalk70)->UseManualTime()->Unit(benchmark::kMillisecond);

// The block of largest part K of N, up to a limit of lines. Goal: ratio <= 2
// for any K and limit.
void BM_LargestPart(benchmark::State& state)
{
    const auto n = static_cast<int32_t>(state.range(0));
    const auto k = static_cast<int32_t>(state.range(1));
    const int64_t limit = state.range(2);
    TLimitedCallback engineSide{limit};
    TLimitedCallback referenceSide{limit};
    std::vector<int> x(size_t(n), 1);
    const auto walkReference = [&] {
        referenceSide.Shown = 0;
        std::fill(x.begin(), x.end(), 1);
        const int whole = n / k;
        const int remainder = n % k;
        std::fill_n(x.begin(), whole, k);
        if (remainder > 0)
            x[size_t(whole)] = remainder;
        const int m = (remainder > 0) ? whole : whole - 1;
        const int h = (k == 1) ? -1 : (remainder > 1) ? whole : whole - 1;
        if (referenceSide.Callback())
            BareZs1(x, m, h, 1, referenceSide.Callback);
    };
    const int64_t batch = (limit <= 10) ? 2000 : (limit <= 1000 ? 20 : 1);
    CompareToReference(
        state, batch,
        [&] {
            engineSide.Shown = 0;
            IntPartition.GenerateByMaxPart(n, k, engineSide.Callback);
        },
        walkReference);
    state.counters["lines"] = double(engineSide.Shown);
}
BENCHMARK(BM_LargestPart)
    ->ArgNames({"N", "K", "limit"})
    ->Args({375, 2, 1000})
    ->Args({375, 3, 1000})
    ->Args({375, 3, 1'000'000})
    ->Args({375, 3, 1})
    ->Args({375, 100, 1000})
    ->Args({375, 187, 1000})
    ->Args({375, 375, 1000})
    ->Args({70, 10, 1'000'000})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Partitions of N into exactly K parts, by the engine's one-row count
// against a bare one-row count (partitions of N - K into parts of at most K).
// Three parts or fewer are counted by closed forms, with nothing to compare.
void BM_CountWithParts375(benchmark::State& state)
{
    constexpr int32_t n = 375;
    const auto k = static_cast<int32_t>(state.range(0));
    std::vector<int64_t> ways;
    CompareToReference(
        state, 1000, [&] { benchmark::DoNotOptimize(IntPartition.CountWithParts(n, k)); },
        [&] {
            const int rest = n - k;
            const int largest = std::min(k, rest);
            ways.assign(size_t(rest) + 1, 1);
            for (int size = 2; size <= largest; ++size)
                for (int x = size; x <= rest; ++x)
                    ways[size_t(x)] += ways[size_t(x - size)];
            benchmark::DoNotOptimize(ways[size_t(rest)]);
        });
}
BENCHMARK(BM_CountWithParts375)->Arg(370)->Arg(300)->Arg(187)->Arg(4)->UseManualTime();

// The counts of a kept table for the bare descents: [i * 406 + j], partitions
// of i into exactly j parts, by the same recurrence without checks.
struct TBareTable {
    static constexpr int Width = MaxCountableN + 1;
    std::vector<int64_t> Counts = std::vector<int64_t>(size_t(Width) * Width, 0);

    TBareTable()
    {
        Counts[0] = 1;
        for (int i = 1; i < Width; ++i)
            for (int j = 1; j <= i; ++j)
                Counts[size_t(i * Width + j)] =
                    Counts[size_t((i - 1) * Width + j - 1)] + (i - j >= j ? Counts[size_t((i - j) * Width + j)] : 0);
    }
    [[nodiscard]] int64_t At(int i, int j) const { return Counts[size_t(i * Width + j)]; }
};

std::vector<int64_t> RandomRanks(int32_t n)
{
    const int64_t total = IntPartition.CountAll(n);
    std::mt19937_64 random{uint64_t(n)};
    std::uniform_int_distribution<int64_t> anyRank(1, total);
    std::vector<int64_t> ranks(1024);
    for (int64_t& rank : ranks)
        rank = anyRank(random);
    return ranks;
}

// The partition at a random rank of 375 (up to 1.4e18), the engine on its kept
// tables (filled before timing) against a bare descent on a kept table.
// Goal: ratio <= 3.
void BM_PartitionAtRank375(benchmark::State& state)
{
    constexpr int32_t n = 375;
    const std::vector<int64_t> ranks = RandomRanks(n);
    const TBareTable table;
    (void)IntPartition.KeptCounts().Total(n);
    std::vector<int32_t> parts(n);
    size_t engineNext = 0;
    size_t referenceNext = 0;
    CompareToReference(
        state, 256,
        [&] {
            IntPartition.PartitionAtRank(n, ranks[engineNext++ % ranks.size()]);
            benchmark::DoNotOptimize(IntPartition.PartCount);
        },
        [&] {
            int64_t target = ranks[referenceNext++ % ranks.size()] - 1;
            int rest = n;
            int cap = n;
            int depth = 0;
            while (rest > 0) {
                int d = std::min(cap, rest);
                while (target >= table.At(rest, d))
                    target -= table.At(rest, d--);
                parts[size_t(depth++)] = d;
                rest -= d;
                cap = d;
            }
            benchmark::DoNotOptimize(parts.data());
            benchmark::DoNotOptimize(depth);
        });
}
BENCHMARK(BM_PartitionAtRank375)->UseManualTime();

// The rank of a partition of 375, the engine's RankInAllPartitions against a
// bare descent on a kept table. Goal: ratio <= 3.
void BM_RankInAllPartitions375(benchmark::State& state)
{
    constexpr int32_t n = 375;
    std::vector<std::vector<int32_t>> partitions;
    for (const int64_t rank : RandomRanks(n)) {
        IntPartition.PartitionAtRank(n, rank);
        const auto parts = IntPartition.Parts.First(IntPartition.PartCount);
        partitions.emplace_back(parts.begin(), parts.end());
    }
    const TBareTable table;
    size_t engineNext = 0;
    size_t referenceNext = 0;
    CompareToReference(
        state, 256,
        [&] { benchmark::DoNotOptimize(RankInAllPartitions(partitions[engineNext++ % partitions.size()])); },
        [&] {
            const std::vector<int32_t>& partition = partitions[referenceNext++ % partitions.size()];
            int64_t rank = 1;
            int rest = n;
            int cap = n;
            for (const int part : partition) {
                for (int d = std::min(cap, rest); d > part; --d)
                    rank += table.At(rest, d);
                rest -= part;
                cap = part;
            }
            benchmark::DoNotOptimize(rank);
        });
}
BENCHMARK(BM_RankInAllPartitions375)->UseManualTime();

// Context, without a reference: the counts a first rank lookup fills, and
// the table and total that used to be built on every lookup.
void BM_KeptTablesFirstUse(benchmark::State& state)
{
    for (auto _ : state) {
        TCountTables tables;
        benchmark::DoNotOptimize(tables.Total(MaxCountableN));
    }
}
BENCHMARK(BM_KeptTablesFirstUse)->Unit(benchmark::kMicrosecond);

void BM_CountAll375(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(IntPartition.CountAll(375));
}
BENCHMARK(BM_CountAll375)->Unit(benchmark::kMicrosecond);

void BM_FillTable375(benchmark::State& state)
{
    NTableArray table(376, 376);
    for (auto _ : state)
        benchmark::DoNotOptimize(IntPartition.FillTable(375, 375, table));
}
BENCHMARK(BM_FillTable375)->Unit(benchmark::kMicrosecond);

// The first 1000 partitions of 375 with K parts (all of them when fewer).
void BM_GenerateWithParts375(benchmark::State& state)
{
    const auto k = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        int shown = 0;
        IntPartition.Generate(375, k, [&] { return ++shown < 1000; });
    }
}
BENCHMARK(BM_GenerateWithParts375)->Arg(370)->Arg(187)->Arg(3)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
