// SPDX-License-Identifier: MIT
// Big counts as the bytes of their magnitude, least significant first, for a
// program whose own big integers read them (Python's int.from_bytes): p(N)
// straight from FLINT's integer, without its 35,219 decimal digits for
// N = 10^9, and any count written in decimal. 258 gives {2, 1}; 0 gives no
// byte.
//
// Kept apart from BigCounts.cpp: the programs load FLINT's functions one by
// one on demand (FlintOnDemand.cpp), and only the library needs these.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// p(N) for 0 <= N <= MaxBigPartitionN (BigCounts.h); N outside it throws
// ERangeError, memory that runs out std::bad_alloc.
[[nodiscard]] std::vector<uint8_t> BigPartitionCountBytes(int64_t N);

// The magnitude of Decimal, decimal digits alone; anything else throws
// ERangeError.
[[nodiscard]] std::vector<uint8_t> DecimalBytes(std::string_view Decimal);
