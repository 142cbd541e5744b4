// Speed of the engine's counting, listing and ranking at the window's limits.
#include "UIntegerpartition.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

namespace {

void BM_CountAll375(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(IntPartition.CountAll(375));
}
BENCHMARK(BM_CountAll375);

void BM_FillTable375(benchmark::State& state)
{
    NTableArray table(376, 376);
    for (auto _ : state)
        benchmark::DoNotOptimize(IntPartition.FillTable(375, 375, table));
}
BENCHMARK(BM_FillTable375);

// Every partition of 70 (4,087,968 of them); reported per partition.
void BM_GenerateAll70(benchmark::State& state)
{
    int64_t emitted = 0;
    for (auto _ : state) {
        IntPartition.Generate(70, 0, [&] {
            ++emitted;
            return true;
        });
    }
    state.SetItemsProcessed(emitted);
    state.counters["ns_per_partition"] =
        benchmark::Counter(double(emitted), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GenerateAll70)->Unit(benchmark::kMillisecond);

// For comparison: the same walk without checks or engine fields, on a plain
// array, calling the same kind of callback.
void BM_BareZs1All70(benchmark::State& state)
{
    constexpr int n = 70;
    int64_t emitted = 0;
    const std::function<bool()> callback = [&] {
        ++emitted;
        return true;
    };
    std::vector<int> x(n, 1);
    for (auto _ : state) {
        std::fill(x.begin(), x.end(), 1);
        x[0] = n;
        int m = 0;
        int h = 0;
        callback();
        while (x[0] != 1) {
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
            callback();
        }
    }
    state.counters["ns_per_partition"] =
        benchmark::Counter(double(emitted), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BareZs1All70)->Unit(benchmark::kMillisecond);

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

void BM_GenerateByMaxPart375(benchmark::State& state)
{
    for (auto _ : state) {
        int shown = 0;
        IntPartition.GenerateByMaxPart(375, 100, [&] { return ++shown < 1000; });
    }
}
BENCHMARK(BM_GenerateByMaxPart375)->Unit(benchmark::kMicrosecond);

// Random ranks across the whole listing of 375 (up to 1.4e18).
void BM_PartitionAtRank375(benchmark::State& state)
{
    const int64_t total = IntPartition.CountAll(375);
    std::mt19937_64 random(375);
    std::uniform_int_distribution<int64_t> anyRank(total / 2, total);
    for (auto _ : state)
        IntPartition.PartitionAtRank(375, anyRank(random));
}
BENCHMARK(BM_PartitionAtRank375)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
