// SPDX-License-Identifier: MIT
// Counts with bounded parts at huge N, each timed alone (no reference): at
// N = 10^D with exactly K parts, and from a set of coins. Goal: within a
// second each for K up to 20.
#include "BoundedCounts.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Exactly K parts of 10^D, for (D, K).
void BM_BoundedCountWithKParts(benchmark::State& state)
{
    TListing listing;
    listing.Mode = TListingMode::WithKParts;
    listing.K = static_cast<int32_t>(state.range(1));
    // 10^E: a one and E zeros.
    std::string n(size_t(state.range(0)) + 1, '0');
    n.front() = '1';
    for (auto _ : state)
        benchmark::DoNotOptimize(BoundedListingCount(listing, n));
}
BENCHMARK(BM_BoundedCountWithKParts)
    ->Args({100, 20})
    ->Args({999, 20})
    ->Args({100, 30})
    ->Args({999, 5})
    ->Unit(benchmark::kMillisecond);

// Parts from {1,2,5,10,20,50,100,200} at 10^999, interpolated on N's class
// mod 200.
void BM_BoundedCountOfCoins(benchmark::State& state)
{
    TListing listing;
    listing.Rule = TPartRule::FromSet({1, 2, 5, 10, 20, 50, 100, 200});
    const std::string n = "1" + std::string(999, '0');
    for (auto _ : state)
        benchmark::DoNotOptimize(BoundedListingCount(listing, n));
}
BENCHMARK(BM_BoundedCountOfCoins)->Unit(benchmark::kMillisecond);

// Ranges at 10^100: a largest part from 10 to 20 (parts of at most 20 less
// those of at most 9), 1 to 20 distinct parts (twenty counts, one a K), a
// largest part 20 with the smallest from 3 to 5.
void BM_BoundedCountOfARange(benchmark::State& state)
{
    TListing listing;
    switch (state.range(0)) {
    case 0:
        listing.Rule = TPartRule().WithLargest({10, 20});
        break;
    case 1:
        listing.Rule = TPartRule::DistinctParts().WithParts({1, 20});
        break;
    default:
        listing.Mode = TListingMode::WithMaxPartK;
        listing.K = 20;
        listing.Rule = TPartRule().WithSmallest({3, 5});
        break;
    }
    const std::string n = "1" + std::string(100, '0');
    for (auto _ : state)
        benchmark::DoNotOptimize(BoundedListingCount(listing, n));
}
BENCHMARK(BM_BoundedCountOfARange)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace
