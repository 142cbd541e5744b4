// SPDX-License-Identifier: MIT
// What can be said of one partition: its conjugate, its rank among all
// partitions of its sum (and under a rule), and whether its parts are
// distinct or all odd.
#pragma once

#include "PartRule.h"

#include <cstdint>
#include <span>
#include <vector>

struct TPartitionFacts {
    std::vector<int32_t> Parts;     // non-increasing
    int32_t N = 0;                  // the sum of the parts
    std::vector<int32_t> Conjugate; // the columns of the diagram as rows
    int64_t Rank = 0;               // 1-based, in the full listing of N
    int64_t Total = 0;              // partitions of N
    bool Distinct = false;
    bool AllOdd = false;
    // Under a rule on the parts that the partition keeps (that of the listing
    // it was shown in): the rule, the 1-based rank in the rule's full listing
    // of N and how many that listing holds. The default rule otherwise.
    TPartRule Rule;
    int64_t RuleRank = 0;
    int64_t RuleTotal = 0;
};

// The conjugate of a partition: its j-th part counts the parts above j.
// Parts that are not positive and non-increasing, or a largest part above
// MaxWalkedN (as many parts in the conjugate), throw ERangeError before the
// conjugate is sized.
std::vector<int32_t> ConjugateOf(std::span<const int32_t> Parts);

class TIntPartition;

// The facts of a partition, its rank and the count of its sum read from
// Engine's kept counts. Parts that are not positive and non-increasing throw
// ERangeError, a sum above 405 (not countable) EIntOverflow.
TPartitionFacts FactsOf(const TIntPartition& Engine, std::vector<int32_t> Parts);
// The same with the program's engine, IntPartition.
TPartitionFacts FactsOf(std::vector<int32_t> Parts);
