// SPDX-License-Identifier: MIT
// The reference for `morvale count N`: FLINT's p(N) in a bare program, its
// decimal digits written on one line. Usage: bare_flint_count N
#include <flint/arith.h>
#include <flint/flint.h>
#include <flint/fmpz.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    if (argc != 2)
        return 2;
    fmpz_t count;
    fmpz_init(count);
    arith_number_of_partitions(count, std::strtoul(argv[1], nullptr, 10));
    char* const digits = fmpz_get_str(nullptr, 10, count);
    std::puts(digits);
    flint_free(digits);
    fmpz_clear(count);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
