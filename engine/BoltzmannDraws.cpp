// SPDX-License-Identifier: MIT
#include "BoltzmannDraws.h"

#include "Cancellation.h"
#include "Checked.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// A double in (0, 1]: the top 53 bits of a word, plus one, over 2^53.
double Uniform(std::mt19937_64& Random)
{
    return (static_cast<double>(Random() >> 11) + 1.0) * 0x1p-53;
}

bool Chance(std::mt19937_64& Random, double Probability)
{
    return Uniform(Random) <= Probability;
}

// The failures before the first success, each trial a success with
// probability P (0 < P <= 1); a huge value where P underflows.
double Failures(std::mt19937_64& Random, double P)
{
    if (P >= 1.0)
        return 0.0;
    return std::floor(std::log(Uniform(Random)) / std::log1p(-P));
}

// Parts of sizes First, First + Step, ... drawn with geometric times of
// ratio exp(-T k); false as soon as they sum past N. Sizes with a part are
// found by thinning: from size k on, the next candidate is a geometric jump
// at the chance exp(-T (k + Step)) that the nearest size has a part, and a
// candidate k' is kept with exp(-T k') / exp(-T (k + Step)), the chance it
// has against that bound. The bound falls with every candidate, past N
// within a few, until it is 0 in double precision.
bool DrawSizes(int64_t N, int64_t First, int64_t Step, double T, std::mt19937_64& Random,
               std::vector<TPartPower>& Powers, int64_t& Sum)
{
    double size = static_cast<double>(First - Step);
    while (true) {
        const double bound = std::exp(-T * (size + Step));
        if (bound == 0.0)
            return true;
        const double candidate = size + Step * (Failures(Random, bound) + 1.0);
        if (!std::isfinite(candidate))
            return true;
        if (Chance(Random, std::exp(-T * (candidate - size - Step)))) {
            if (candidate > static_cast<double>(N - Sum))
                return false;
            const int64_t part = static_cast<int64_t>(candidate);
            const double more = Failures(Random, -std::expm1(-T * candidate));
            if (more >= static_cast<double>((N - Sum) / part))
                return false;
            const int64_t times = 1 + static_cast<int64_t>(more);
            Powers.push_back({part, times});
            Sum += part * times;
        }
        size = candidate;
    }
}

std::vector<TPartPower> DrawWithSizeOne(int64_t N, int64_t Step, std::mt19937_64& Random)
{
    const double T = std::numbers::pi / std::sqrt((Step == 1 ? 6.0 : 12.0) * static_cast<double>(N));
    std::vector<TPartPower> powers;
    while (true) {
        // A try takes about sqrt(N) steps, and tries go on until one sums
        // to N: a stop asked is heeded between them.
        ThrowIfCancelled();
        powers.clear();
        int64_t sum = 0;
        if (!DrawSizes(N, 1 + Step, Step, T, Random, powers, sum))
            continue;
        const int64_t ones = N - sum;
        if (!Chance(Random, std::exp(-T * static_cast<double>(ones))))
            continue;
        std::reverse(powers.begin(), powers.end());
        if (ones > 0)
            powers.push_back({1, ones});
        return powers;
    }
}

// Glaisher: n parts m (m odd) become the parts m 2^i for the binary digits
// 2^i of n, all distinct, and every partition into distinct parts comes
// from exactly one into odd parts.
std::vector<TPartPower> Distinct(const std::vector<TPartPower>& Odd)
{
    std::vector<TPartPower> parts;
    for (const TPartPower& power : Odd)
        for (int64_t bit = 0; (power.Times >> bit) != 0; ++bit)
            if (((power.Times >> bit) & 1) != 0)
                parts.push_back({power.Part << bit, 1});
    std::sort(parts.begin(), parts.end(), [](const TPartPower& a, const TPartPower& b) { return a.Part > b.Part; });
    return parts;
}

} // namespace

std::vector<TPartPower> BoltzmannDraw(int64_t N, TDrawnParts Parts, std::mt19937_64& Random)
{
    if (N < 1 || N > MaxBoltzmannN)
        ThrowRangeError();
    switch (Parts) {
    case TDrawnParts::Any:
        return DrawWithSizeOne(N, 1, Random);
    case TDrawnParts::Odd:
        return DrawWithSizeOne(N, 2, Random);
    case TDrawnParts::Distinct:
        return Distinct(DrawWithSizeOne(N, 2, Random));
    }
    ThrowRangeError();
}
