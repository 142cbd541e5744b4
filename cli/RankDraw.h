// SPDX-License-Identifier: MIT
// Ranks drawn uniformly from 1 .. Count for a given seed. std::mt19937_64
// yields the same sequence on every platform (the C++ standard fixes it), and
// the range is reduced here rather than by std::uniform_int_distribution,
// whose method each standard library chooses: so a seed gives the same
// draws everywhere. For seed 1 and Count 11 the first draws are 2, 2, 5.
#pragma once

#include <cstdint>
#include <random>

class TRankDraw {
public:
    explicit TRankDraw(uint64_t Seed) : Engine(Seed) {}

    // A rank from 1 to Count (>= 1), each as likely. Lemire's multiply and
    // shift: the high word of a 64-bit draw times Count, where the draws
    // whose low word falls below 2^64 mod Count are drawn again, as they
    // would favour the lower ranks.
    [[nodiscard]] int64_t Next(int64_t Count)
    {
        __extension__ using TWide = unsigned __int128;
        const uint64_t range = static_cast<uint64_t>(Count);
        TWide product = TWide{Engine()} * range;
        if (static_cast<uint64_t>(product) < range) {
            const uint64_t threshold = (0 - range) % range;
            while (static_cast<uint64_t>(product) < threshold)
                product = TWide{Engine()} * range;
        }
        return static_cast<int64_t>(product >> 64) + 1;
    }

private:
    std::mt19937_64 Engine;
};
