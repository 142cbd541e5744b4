// SPDX-License-Identifier: MIT
// The reference for `morvale random N --count C --seed S`: the same ranks
// drawn (the 64-bit Mersenne twister, Lemire's multiply and shift, as
// cli/RankDraw.h), each unranked over a kept table P(n, k) of the partitions
// of n with parts at most k, the first part found by binary search, written
// as {a,b,...} with std::to_chars into a 1 MB buffer handed to fwrite.
// Usage: bare_random_writer N C S
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

__extension__ using TWide = unsigned __int128;

uint64_t NextRank(std::mt19937_64& engine, uint64_t range)
{
    TWide product = TWide{engine()} * range;
    if (static_cast<uint64_t>(product) < range) {
        const uint64_t threshold = (0 - range) % range;
        while (static_cast<uint64_t>(product) < threshold)
            product = TWide{engine()} * range;
    }
    return static_cast<uint64_t>(product >> 64) + 1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 4)
        return 2;
    const int n = std::atoi(argv[1]);
    const long count = std::atol(argv[2]);
    if (n < 1 || n > 375 || count < 0)
        return 2;
    // P[m][k]: partitions of m with parts at most k, k <= m kept as is.
    const int width = n + 1;
    std::vector<uint64_t> table(size_t(width) * size_t(width));
    const auto P = [&](int m, int k) -> uint64_t& { return table[size_t(m) * size_t(width) + size_t(k)]; };
    for (int k = 0; k <= n; ++k)
        P(0, k) = 1;
    for (int m = 1; m <= n; ++m)
        for (int k = 1; k <= n; ++k)
            P(m, k) = P(m, k - 1) + (k <= m ? P(m - k, k) : 0);
    std::mt19937_64 engine(std::strtoull(argv[3], nullptr, 10));
    std::vector<char> buffer(1 << 20);
    size_t used = 0;
    std::vector<int> parts(static_cast<size_t>(n));
    for (long draw = 0; draw < count; ++draw) {
        uint64_t rank = NextRank(engine, P(n, n));
        int left = n;
        int most = n;
        size_t length = 0;
        while (left > 0) {
            // The first part k: the least k with P(left, most) - P(left, k - 1) >= rank.
            const uint64_t all = P(left, std::min(most, left));
            int low = 1;
            int high = std::min(most, left);
            while (low < high) {
                const int middle = (low + high + 1) / 2;
                if (all - P(left, middle - 1) >= rank)
                    low = middle;
                else
                    high = middle - 1;
            }
            rank -= all - P(left, low);
            parts[length++] = low;
            left -= low;
            most = low;
        }
        if (buffer.size() - used < length * 4 + 3) {
            if (std::fwrite(buffer.data(), 1, used, stdout) != used)
                return 1;
            used = 0;
        }
        char* out = buffer.data() + used;
        *out++ = '{';
        for (size_t i = 0; i < length; ++i) {
            if (i > 0)
                *out++ = ',';
            out = std::to_chars(out, out + 4, parts[i]).ptr;
        }
        *out++ = '}';
        *out++ = '\n';
        used = size_t(out - buffer.data());
    }
    if (std::fwrite(buffer.data(), 1, used, stdout) != used)
        return 1;
    return std::fflush(stdout) == 0 ? 0 : 1;
}
