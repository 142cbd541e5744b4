// SPDX-License-Identifier: MIT
// Reference values for the engine tests, worked out without the engine:
// every partition by plain recursion, put in order by std::sort, and counts
// by the coin-change recurrence in 128-bit arithmetic.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace BruteForce {

using Partition = std::vector<int32_t>;
__extension__ using Int128 = __int128;

// All partitions of n, in reverse lexicographic order ({n} first).
inline std::vector<Partition> AllPartitions(int32_t n)
{
    std::vector<Partition> all;
    Partition current;
    // Parts are chosen smallest-first here, so the raw order is not the
    // listing's order; the sort below makes it so.
    std::function<void(int32_t, int32_t)> grow = [&](int32_t rest, int32_t least) {
        if (rest == 0) {
            all.emplace_back(current.rbegin(), current.rend());
            return;
        }
        for (int32_t part = least; part <= rest; ++part) {
            current.push_back(part);
            grow(rest - part, part);
            current.pop_back();
        }
    };
    grow(n, 1);
    std::sort(all.begin(), all.end(), std::greater<>());
    return all;
}

inline std::vector<Partition> Where(const std::vector<Partition>& all,
                                    const std::function<bool(const Partition&)>& keep)
{
    std::vector<Partition> kept;
    std::copy_if(all.begin(), all.end(), std::back_inserter(kept), keep);
    return kept;
}

// The first `count` partitions of n in reverse lexicographic order, among
// those with exactly `parts` parts (0: any number) and largest part `largest`
// (0: any). Depth-first from the largest part down, pruning branches that
// cannot reach the asked number of parts.
inline std::vector<Partition> FirstPartitions(int32_t n, size_t count, int32_t parts = 0, int32_t largest = 0)
{
    std::vector<Partition> found;
    Partition current;
    std::function<void(int32_t, int32_t)> grow = [&](int32_t rest, int32_t cap) {
        if (found.size() >= count)
            return;
        const int32_t left = parts - int32_t(current.size());
        if (parts > 0 && (left < 0 || rest < left || int64_t(rest) > int64_t(left) * cap))
            return;
        if (rest == 0) {
            found.push_back(current);
            return;
        }
        for (int32_t part = std::min(rest, cap); part >= 1; --part) {
            current.push_back(part);
            grow(rest - part, part);
            current.pop_back();
        }
    };
    if (largest > 0) {
        if (largest <= n) {
            current.push_back(largest);
            grow(n - largest, largest);
        }
    } else {
        grow(n, n);
    }
    return found;
}

// waysAtMost[n][k]: partitions of n whose parts are all at most k, for
// 0 <= n, k <= limit, by adding one allowed part size at a time.
inline std::vector<std::vector<Int128>> PartsAtMost(int32_t limit)
{
    std::vector<std::vector<Int128>> ways(limit + 1, std::vector<Int128>(limit + 1, 0));
    for (int32_t k = 0; k <= limit; ++k) {
        std::vector<Int128> column(limit + 1, 0);
        column[0] = 1;
        for (int32_t part = 1; part <= k; ++part)
            for (int32_t n = part; n <= limit; ++n)
                column[n] += column[n - part];
        for (int32_t n = 0; n <= limit; ++n)
            ways[n][k] = column[n];
    }
    return ways;
}

} // namespace BruteForce
