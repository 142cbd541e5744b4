// SPDX-License-Identifier: MIT
// The reference for `morvale count N --distinct`: the sum over every integer
// j of (-1)^j p(N - j(3j-1)), FLINT's p, in a bare program, its decimal
// digits written on one line. Usage: bare_distinct_series N
#include <flint/arith.h>
#include <flint/flint.h>
#include <flint/fmpz.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

int main(int argc, char* argv[])
{
    if (argc != 2)
        return 2;
    const long n = std::strtol(argv[1], nullptr, 10);
    fmpz_t sum;
    fmpz_t term;
    fmpz_init(sum);
    fmpz_init(term);
    arith_number_of_partitions(sum, ulong(n));
    for (long j = 1; j * (3 * j - 1) <= n; ++j) {
        for (const long offset : {j * (3 * j - 1), j * (3 * j + 1)}) {
            if (offset > n)
                continue;
            arith_number_of_partitions(term, ulong(n - offset));
            if (j % 2 == 0)
                fmpz_add(sum, sum, term);
            else
                fmpz_sub(sum, sum, term);
        }
    }
    char* const digits = fmpz_get_str(nullptr, 10, sum);
    std::puts(digits);
    flint_free(digits);
    fmpz_clear(sum);
    fmpz_clear(term);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
