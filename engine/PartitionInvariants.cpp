// SPDX-License-Identifier: MIT
#include "PartitionInvariants.h"

#include "BigIntegers.h"
#include "BigMemory.h"
#include "Checked.h"
#include "PartitionFacts.h"

#include <flint/fmpz.h>

#include <algorithm>
#include <string>

namespace {

// Throws ERangeError unless Parts are positive and non-increasing.
void RequirePartition(std::span<const int32_t> Parts)
{
    for (size_t i = 0; i < Parts.size(); ++i) {
        // Equal neighbours pass, so {5,5,1} is accepted and {1,5} is not; an empty span never
        // enters the loop and passes too.
        if (Parts[i] < 1 || (i > 0 && Parts[i] > Parts[i - 1]))
            ThrowRangeError();
    }
}

// The hook lengths from the conjugate, which holds the column heights.
std::vector<std::vector<int32_t>> HooksWith(std::span<const int32_t> Parts, std::span<const int32_t> Conjugate)
{
    std::vector<std::vector<int32_t>> hooks(Parts.size());
    for (size_t i = 0; i < Parts.size(); ++i) {
        const int32_t row = static_cast<int32_t>(i);
        hooks[i].resize(size_t(Parts[i]));
        // Cells to the right: Parts[i] - j - 1; below: Conjugate[j] - i - 1.
        for (int32_t j = 0; j < Parts[i]; ++j)
            hooks[i][size_t(j)] = Parts[i] - j + Conjugate[size_t(j)] - row - 1;
    }
    return hooks;
}

// n! over the product of the hook lengths in 64 bits, or "" when it passes
// them: 1 .. n and the hooks counted by value, each composite value's count
// handed to its smallest prime factor and its cofactor from the top down,
// leaves the exponent of every prime in the quotient; their product, checked,
// is the count. Linear in n, and FLINT is not loaded for it.
std::string NarrowTableaux(const std::vector<std::vector<int32_t>>& Hooks, int32_t Cells)
{
    TCheckedArray<int64_t> times(int64_t{Cells} + 1);
    for (int32_t k = 2; k <= Cells; ++k)
        ++times[k];
    for (const std::vector<int32_t>& row : Hooks) {
        for (const int32_t hook : row)
            --times[hook];
    }
    // The smallest prime factor of each value, 0 for a prime.
    TCheckedArray<int32_t> smallestFactor(int64_t{Cells} + 1);
    for (int64_t p = 2; p * p <= Cells; ++p) {
        if (smallestFactor[p] != 0)
            continue;
        for (int64_t multiple = p * p; multiple <= Cells; multiple += p)
            if (smallestFactor[multiple] == 0)
                smallestFactor[multiple] = int32_t(p);
    }
    for (int32_t value = Cells; value >= 2; --value) {
        const int32_t factor = smallestFactor[value];
        if (factor == 0 || times[value] == 0)
            continue;
        times[factor] += times[value];
        times[value / factor] += times[value];
        times[value] = 0;
    }
    int64_t count = 1;
    // A product past 64 bits is the common case for a large shape, so it is
    // told by the overflow flag, not by an exception: the first throw of a
    // process costs it the unwinder's setup, some tens of microseconds.
    for (int32_t value = 2; value <= Cells; ++value) {
        for (int64_t i = 0; i < times[value]; ++i) {
            if (__builtin_mul_overflow(count, int64_t{value}, &count))
                return {};
        }
    }
    return std::to_string(count);
}

// n! over the product of the hook lengths.
std::string TableauxWith(std::span<const int32_t> Parts, std::span<const int32_t> Conjugate)
{
    const std::vector<std::vector<int32_t>> hooks = HooksWith(Parts, Conjugate);
    int32_t cells = 0;
    for (const int32_t part : Parts)
        cells = CheckedAdd(cells, part);
    std::string narrow = NarrowTableaux(hooks, cells);
    if (!narrow.empty())
        return narrow;
    // GMP's integers (big numbers are a library's, never a type of our own):
    // nothing of FLINT's is needed.
    const TBigMemoryScope memory(TBigLibraries::Gmp);
    TGmpInteger count;
    TGmpInteger hookProduct;
    mpz_fac_ui(count.Get(), static_cast<unsigned long>(cells));
    mpz_set_ui(hookProduct.Get(), 1);
    for (const std::vector<int32_t>& row : hooks) {
        for (const int32_t hook : row)
            mpz_mul_ui(hookProduct.Get(), hookProduct.Get(), static_cast<unsigned long>(hook));
    }
    // The hook length formula: the quotient is exact.
    mpz_divexact(count.Get(), count.Get(), hookProduct.Get());
    return count.Decimal();
}

} // namespace

int32_t DurfeeSide(std::span<const int32_t> Parts)
{
    RequirePartition(Parts);
    int32_t side = 0;
    // Parts never rise while the bound side + 1 does, so the first failure settles the answer: for
    // {8,3,1}, 8 >= 1 and 3 >= 2 hold, 1 >= 3 fails, and the side is 2.
    while (size_t(side) < Parts.size() && Parts[size_t(side)] >= side + 1)
        ++side;
    return side;
}

bool IsSelfConjugate(std::span<const int32_t> Parts)
{
    const std::vector<int32_t> conjugate = ConjugateOf(Parts);
    // Both ends are passed for each range, so a conjugate with a different number of parts
    // compares unequal instead of being read past its end.
    return std::equal(Parts.begin(), Parts.end(), conjugate.begin(), conjugate.end());
}

int32_t DysonRank(std::span<const int32_t> Parts)
{
    RequirePartition(Parts);
    if (Parts.empty())
        return 0;
    return CheckedSub(Parts.front(), static_cast<int32_t>(Parts.size()));
}

int32_t Crank(std::span<const int32_t> Parts)
{
    RequirePartition(Parts);
    // The ones come last.
    const auto firstOne = std::find(Parts.begin(), Parts.end(), 1);
    // With no part 1, find returns the end and this is 0.
    const int32_t ones = static_cast<int32_t>(Parts.end() - firstOne);
    if (ones == 0)
        return Parts.empty() ? 0 : Parts.front();
    // Stopping at firstOne loses nothing: ones is at least 1 here, so no part 1 can exceed it.
    const int32_t above = static_cast<int32_t>(
        std::count_if(Parts.begin(), firstOne, [ones](int32_t Part) { return Part > ones; }));
    return above - ones;
}

std::vector<std::vector<int32_t>> HookLengths(std::span<const int32_t> Parts)
{
    return HooksWith(Parts, ConjugateOf(Parts));
}

std::string StandardTableauxCount(std::span<const int32_t> Parts)
{
    return TableauxWith(Parts, ConjugateOf(Parts));
}

std::vector<int32_t> GlaisherOddToDistinct(std::span<const int32_t> Parts)
{
    RequirePartition(Parts);
    std::vector<int32_t> distinct;
    for (size_t i = 0; i < Parts.size();) {
        const int32_t part = Parts[i];
        if (part % 2 == 0)
            ThrowRangeError();
        // Equal parts are adjacent in a non-increasing list, so the run from i to end holds every
        // copy of this part.
        size_t end = i;
        while (end < Parts.size() && Parts[end] == part)
            ++end;
        // c copies merged in pairs, repeatedly, leave one part m * 2^k for
        // each power 2^k in the binary form of c.
        int64_t copies = static_cast<int64_t>(end - i);
        int32_t merged = part;
        // Reads the binary digits of copies from the lowest: three 5s (binary 11) push 5, then 10.
        while (copies > 0) {
            if (copies % 2 == 1)
                distinct.push_back(merged);
            copies /= 2;
            // Doubles only while a higher digit remains, so an overflow is raised only for a part
            // that would really be in the result.
            if (copies > 0)
                merged = CheckedMul(merged, int32_t{2});
        }
        i = end;
    }
    // Each run pushes its smallest part first, and runs can interleave, so the order has to be
    // restored.
    std::sort(distinct.begin(), distinct.end(), std::greater<>());
    return distinct;
}

std::vector<int32_t> GlaisherDistinctToOdd(std::span<const int32_t> Parts)
{
    RequirePartition(Parts);
    std::vector<int32_t> odd;
    for (size_t i = 0; i < Parts.size(); ++i) {
        if (i > 0 && Parts[i] == Parts[i - 1])
            ThrowRangeError();
        // m * 2^k splits, halving repeatedly, into 2^k parts m.
        int32_t part = Parts[i];
        int64_t copies = 1;
        // Ends because RequirePartition has ruled out 0, which would stay even forever. A part 12
        // goes to 6, then 3, with copies reaching 4.
        while (part % 2 == 0) {
            part /= 2;
            copies = CheckedMul(copies, int64_t{2});
        }
        odd.insert(odd.end(), size_t(copies), part);
    }
    // Splitting can break the order: {4,3} yields 1,1,1,1,3 before the sort.
    std::sort(odd.begin(), odd.end(), std::greater<>());
    return odd;
}

TPartitionInvariants InvariantsOf(std::span<const int32_t> Parts)
{
    return InvariantsOf(Parts, ConjugateOf(Parts));
}

TPartitionInvariants InvariantsOf(std::span<const int32_t> Parts, std::span<const int32_t> Conjugate)
{
    // Conjugate has a part for each column, as many as the largest part.
    if (Conjugate.size() != (Parts.empty() ? 0 : size_t(Parts.front())))
        ThrowRangeError();
    TPartitionInvariants invariants;
    invariants.Durfee = DurfeeSide(Parts);
    invariants.SelfConjugate = std::equal(Parts.begin(), Parts.end(), Conjugate.begin(), Conjugate.end());
    invariants.DysonRank = DysonRank(Parts);
    invariants.Crank = Crank(Parts);
    invariants.StandardTableaux = TableauxWith(Parts, Conjugate);
    return invariants;
}
