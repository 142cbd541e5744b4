// SPDX-License-Identifier: MIT
// The bare reference for writing a whole listing: every partition of N in
// reverse lexicographic order by one ZS1 step each (Zoghbi and Stojmenovic),
// written as {a,b,...} lines with std::to_chars into a 1 MB buffer handed to
// fwrite whenever it fills.
#pragma once

#include <charconv>
#include <cstdio>
#include <vector>

// Writes the lines to `file`; false when a write failed.
inline bool WriteAllPartitions(int n, std::FILE* file)
{
    std::vector<char> buffer(1 << 20);
    size_t used = 0;
    std::vector<int> x(size_t(n) + 1, 1);
    x[0] = n;
    int m = 0;
    int h = n > 1 ? 0 : -1;
    // Room for the longest line: n parts of up to 11 characters each.
    const size_t longest = size_t(n) * 12 + 3;
    bool written = true;
    for (;;) {
        if (buffer.size() - used < longest) {
            written = std::fwrite(buffer.data(), 1, used, file) == used && written;
            used = 0;
        }
        char* out = buffer.data() + used;
        *out++ = '{';
        for (int i = 0; i <= m; ++i) {
            out = std::to_chars(out, out + 11, x[size_t(i)]).ptr;
            *out++ = ',';
        }
        out[-1] = '}';
        *out++ = '\n';
        used = size_t(out - buffer.data());
        if (h < 0)
            break;
        if (x[size_t(h)] == 2) {
            ++m;
            x[size_t(h--)] = 1;
        } else {
            const int r = x[size_t(h)] - 1;
            int t = m - h + 1;
            x[size_t(h)] = r;
            while (t >= r) {
                x[size_t(++h)] = r;
                t -= r;
            }
            m = (t == 0) ? h : h + 1;
            if (t > 1)
                x[size_t(++h)] = t;
        }
    }
    return std::fwrite(buffer.data(), 1, used, file) == used && written;
}
