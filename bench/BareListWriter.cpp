// SPDX-License-Identifier: MIT
// The reference for `morvale list N > file`: a bare ZS1 walk that writes each
// partition as {a,b,...} with std::to_chars into a 1 MB buffer and hands the
// full buffer to fwrite. Usage: bare_list_writer N
#include "BareZs1Writer.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    if (argc != 2)
        return 2;
    const int n = std::atoi(argv[1]);
    if (n < 1)
        return 2;
    const bool written = WriteAllPartitions(n, stdout);
    return std::fflush(stdout) == 0 && written ? 0 : 1;
}
