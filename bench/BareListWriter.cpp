// SPDX-License-Identifier: MIT
// The reference for `morvale list N > file`: a bare ZS1 walk that writes each
// partition as {a,b,...} with std::to_chars into a 1 MB buffer and hands the
// full buffer to fwrite. Usage: bare_list_writer N
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char* argv[])
{
    if (argc != 2)
        return 2;
    const int n = std::atoi(argv[1]);
    if (n < 1)
        return 2;
    std::vector<char> buffer(1 << 20);
    size_t used = 0;
    std::vector<int> x(size_t(n) + 1, 1);
    x[0] = n;
    int m = 0;
    int h = n > 1 ? 0 : -1;
    // Room for the longest line: n parts of up to 11 characters each.
    const size_t longest = size_t(n) * 12 + 3;
    for (;;) {
        if (buffer.size() - used < longest) {
            std::fwrite(buffer.data(), 1, used, stdout);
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
        // One ZS1 step (Zoghbi and Stojmenovic).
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
    std::fwrite(buffer.data(), 1, used, stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
