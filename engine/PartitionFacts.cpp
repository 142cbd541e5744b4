// SPDX-License-Identifier: MIT
#include "PartitionFacts.h"

#include "UIntegerpartition.h"

#include <algorithm>

std::vector<int32_t> ConjugateOf(std::span<const int32_t> Parts)
{
    if (Parts.empty())
        return {};
    for (size_t i = 0; i < Parts.size(); ++i) {
        if (Parts[i] < 1 || (i > 0 && Parts[i] > Parts[i - 1]))
            ThrowRangeError();
    }
    // The conjugate has as many parts as the largest part is long.
    if (Parts.front() > MaxWalkedN)
        ThrowRangeError();
    // Columns Parts[i+1] .. Parts[i] - 1 of the diagram have i + 1 cells.
    std::vector<int32_t> conjugate(size_t(Parts.front()));
    for (size_t i = 0; i < Parts.size(); ++i) {
        const size_t from = (i + 1 < Parts.size()) ? size_t(Parts[i + 1]) : 0;
        std::fill(conjugate.begin() + std::ptrdiff_t(from), conjugate.begin() + Parts[i], int32_t(i + 1));
    }
    return conjugate;
}

TPartitionFacts FactsOf(const TIntPartition& Engine, std::vector<int32_t> Parts)
{
    TPartitionFacts facts;
    // The rank checks that Parts is a partition with a countable sum.
    facts.Rank = Engine.RankOf(Parts);
    for (const int32_t part : Parts)
        facts.N += part;
    facts.Total = Engine.KeptCounts().Total(facts.N);
    facts.Conjugate = ConjugateOf(Parts);
    facts.Distinct = true;
    facts.AllOdd = true;
    for (size_t i = 0; i < Parts.size(); ++i) {
        facts.Distinct = facts.Distinct && (i == 0 || Parts[i] != Parts[i - 1]);
        facts.AllOdd = facts.AllOdd && Parts[i] % 2 == 1;
    }
    facts.Parts = std::move(Parts);
    return facts;
}

TPartitionFacts FactsOf(std::vector<int32_t> Parts)
{
    return FactsOf(IntPartition, std::move(Parts));
}
