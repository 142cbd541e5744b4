// SPDX-License-Identifier: MIT
// The number of partitions of N into distinct parts, q(N), which Euler showed
// is also the number into odd parts, from FLINT's p by one sparse series:
//   prod (1 + x^k) = prod (1 - x^2k) / prod (1 - x^k),
// and Euler's pentagonal theorem writes the numerator as the sum over every
// integer j of (-1)^j x^(j(3j-1)), so
//   q(N) = sum over j of (-1)^j p(N - j(3j-1)),
// some 2 sqrt(N/3) values of p. For N = 10: p(10) - p(8) - p(6) + p(0) =
// 42 - 22 - 11 + 1 = 10.
#pragma once

#include <cstdint>
#include <string>

// Each term is one Hardy-Ramanujan-Rademacher sum of FLINT's: q(10^6) takes
// about half a second, q(10^7) (2,486 digits) about 7 s.
inline constexpr int64_t MaxBigDistinctN = 10'000'000;

// q(N) in decimal, 0 <= N <= MaxBigDistinctN (1 for N = 0); N outside that
// range throws ERangeError.
[[nodiscard]] std::string BigDistinctCount(int64_t N);
