// SPDX-License-Identifier: MIT
// What teachers of partitions read off one Ferrers diagram: the Durfee
// square, self-conjugacy, Dyson's rank and the crank, the hook length of
// every cell and the number of standard Young tableaux of the shape; and
// Glaisher's bijection between partitions into odd parts and partitions into
// distinct parts.
//
// For {8,3,1}: Durfee side 2, not self-conjugate, Dyson rank 8 - 3 = 5, crank
// 2 - 1 = 1 (one part 1, two parts above 1), hooks
//   10 8 7 5 4 3 2 1
//    4 2 1
//    1
// and 12! / (10*8*7*5*4*3*2*1 * 4*2*1 * 1) = 891 standard tableaux.
// Glaisher: {5,5,5,1} -> {10,5,1} -> {5,5,5,1}.
//
// Every function takes the parts of a partition, positive and non-increasing;
// anything else throws ERangeError. The partition of 0 (no parts) is allowed:
// its Durfee side, ranks and crank are 0, it is self-conjugate and has one
// (empty) tableau.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The side of the largest square of cells in the top left corner of the
// diagram: the number of i with Parts[i] >= i + 1 (1-based parts count).
[[nodiscard]] int32_t DurfeeSide(std::span<const int32_t> Parts);

// True when the partition equals its conjugate.
[[nodiscard]] bool IsSelfConjugate(std::span<const int32_t> Parts);

// Dyson's rank: the largest part minus the number of parts.
[[nodiscard]] int32_t DysonRank(std::span<const int32_t> Parts);

// The crank of Andrews and Garvan: the largest part when no part is 1;
// otherwise the number of parts larger than the number of ones, minus the
// number of ones.
[[nodiscard]] int32_t Crank(std::span<const int32_t> Parts);

// The hook length of each cell: row i has Parts[i] entries, entry j counting
// the cell, the cells to its right and the cells below it.
[[nodiscard]] std::vector<std::vector<int32_t>> HookLengths(std::span<const int32_t> Parts);

// The number of standard Young tableaux of the shape, n! divided by the
// product of the hook lengths, exact at any size, as a decimal string: "891"
// for {8,3,1}. In 64 bits where it fits, with GMP's integers past them.
[[nodiscard]] std::string StandardTableauxCount(std::span<const int32_t> Parts);

// Glaisher's bijection from a partition into odd parts to one into distinct
// parts: equal parts merge in pairs, repeatedly, until no two are equal (a
// part m repeated c times becomes m * 2^k for each power 2^k in c). A part
// that is even throws ERangeError.
[[nodiscard]] std::vector<int32_t> GlaisherOddToDistinct(std::span<const int32_t> Parts);

// Its inverse: each even part splits into two halves, repeatedly, until every
// part is odd (m * 2^k becomes 2^k parts m). A repeated part throws
// ERangeError.
[[nodiscard]] std::vector<int32_t> GlaisherDistinctToOdd(std::span<const int32_t> Parts);

// All of the above that is one number, for a front end to show.
struct TPartitionInvariants {
    int32_t Durfee = 0;
    bool SelfConjugate = false;
    int32_t DysonRank = 0;
    int32_t Crank = 0;
    std::string StandardTableaux; // decimal
};

[[nodiscard]] TPartitionInvariants InvariantsOf(std::span<const int32_t> Parts);
// The same from the partition and its conjugate (ConjugateOf(Parts)), for a
// caller that has taken it already; a conjugate whose length is not the
// largest part throws ERangeError.
[[nodiscard]] TPartitionInvariants InvariantsOf(std::span<const int32_t> Parts, std::span<const int32_t> Conjugate);
