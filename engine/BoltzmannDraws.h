// SPDX-License-Identifier: MIT
// Partitions of a large N drawn uniformly without any table: Boltzmann
// sampling with probabilistic divide-and-conquer (Arratia and DeSalvo). The
// number of parts of each size k >= 2 is drawn on its own, geometric with
// ratio x^k; the parts of size 1 are what is left, r = N - (their sum), and
// the whole draw is kept with probability x^r, else drawn again. Given that
// the sizes sum to N, every partition of N is as likely, and keeping with
// x^r is what a geometric number of 1s would have been at r, against its
// most likely value 0. x = exp(-pi / sqrt(6N)) makes the sum near N; some
// N^(1/4) draws are made for one kept. Sizes k with a part are found by
// geometric jumps over those without, so one draw of N = 10^9 visits some
// 25,000 sizes.
// Odd parts: the same over the odd sizes, x = exp(-pi / sqrt(12N)).
// Distinct parts: a partition into odd parts turned into one into distinct
// parts by Glaisher's bijection (n parts m: the parts m 2^i for the binary
// digits 2^i of n), which keeps the draw uniform.
// The draws come from the 64-bit Mersenne twister's words, each turned into
// a double in (0, 1] by its top 53 bits: the probabilities are those of
// double-precision arithmetic, within some 10^-15 of the exact ones. For a
// given seed the draws are the same for a given version of the program.
// For N = 4 the five partitions {4}, {3,1}, {2,2}, {2,1,1}, {1,1,1,1} each
// come with probability 1/5.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

// A part and how many times it appears: {5,5,3,1,1,1,1} is 5^2 3 1^4.
struct TPartPower {
    int64_t Part = 0;
    int64_t Times = 0;

    friend bool operator==(const TPartPower&, const TPartPower&) = default;
};

enum class TDrawnParts { Any, Distinct, Odd };

inline constexpr int64_t MaxBoltzmannN = 1'000'000'000;

// A partition of N (1 <= N <= MaxBoltzmannN, else ERangeError) drawn
// uniformly among those with the given parts, largest part first, each part
// once with its times.
[[nodiscard]] std::vector<TPartPower> BoltzmannDraw(int64_t N, TDrawnParts Parts, std::mt19937_64& Random);
