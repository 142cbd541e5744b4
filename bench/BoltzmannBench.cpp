// SPDX-License-Identifier: MIT
// Uniform draws at huge N without tables, each timed alone (no reference):
// one partition of 10^D, all of them, into odd parts, into distinct parts.
// Goal: one draw of 10^9 in seconds.
#include "BoltzmannDraws.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// (D, kind): kind 0 all partitions, 1 distinct parts, 2 odd parts.
void BM_BoltzmannDraw(benchmark::State& state)
{
    const auto n = static_cast<int64_t>(std::pow(10.0, double(state.range(0))));
    const auto kind = static_cast<TDrawnParts>(state.range(1));
    std::mt19937_64 random(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(BoltzmannDraw(n, kind, random));
}
BENCHMARK(BM_BoltzmannDraw)
    ->Args({6, 0})
    ->Args({9, 0})
    ->Args({9, 1})
    ->Args({9, 2})
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

} // namespace
