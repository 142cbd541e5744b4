// SPDX-License-Identifier: MIT
#include "DistinctSeries.h"

#include "BigIntegers.h"
#include "BigMemory.h"
#include "Cancellation.h"
#include "Checked.h"

#include <flint/arith.h>
#include <flint/fmpz.h>

#include <initializer_list>

std::string BigDistinctCount(int64_t N)
{
    if (N < 0 || N > MaxBigDistinctN)
        ThrowRangeError();
    const TBigMemoryScope memory;
    TBigInteger sum;
    TBigInteger term;
    // j = 0, then j and -j together: their offsets j(3j-1) and j(3j+1)
    // grow with j, so the loop ends where the smaller passes N.
    arith_number_of_partitions(sum.Get(), static_cast<ulong>(N));
    for (int64_t j = 1; j * (3 * j - 1) <= N; ++j) {
        // Some 1,800 steps of a p(n) each at N = 10^7: a stop asked is
        // heeded between them.
        ThrowIfCancelled();
        for (const int64_t offset : {j * (3 * j - 1), j * (3 * j + 1)}) {
            if (offset > N)
                continue;
            arith_number_of_partitions(term.Get(), static_cast<ulong>(N - offset));
            if (j % 2 == 0)
                fmpz_add(sum.Get(), sum.Get(), term.Get());
            else
                fmpz_sub(sum.Get(), sum.Get(), term.Get());
        }
    }
    return Decimal(sum.Get());
}
