// SPDX-License-Identifier: MIT
// Counts the partitions of 100, lists those of 6 into exactly 3 parts, and
// ranks {8,3,1} among the partitions of 12. It prints
//   p(100) = 190569292
//   {4,1,1}
//   {3,2,1}
//   {2,2,2}
//   rank of {8,3,1}: 9
#include <morvale/Morvale.h>

#include <cstdint>
#include <iostream>
#include <span>
#include <vector>

namespace {

void Print(std::span<const std::int32_t> Parts)
{
    std::cout << '{';
    for (std::size_t i = 0; i < Parts.size(); ++i)
        std::cout << (i > 0 ? "," : "") << Parts[i];
    std::cout << "}\n";
}

} // namespace

int main()
{
    try {
        std::cout << "p(100) = " << morvale::Listing(100).Count() << '\n';
        for (std::span<const std::int32_t> parts : morvale::Listing(6, morvale::Constraints().Parts(3)))
            Print(parts);
        std::cout << "rank of {8,3,1}: " << morvale::Rank(std::vector<std::int32_t>{8, 3, 1}) << '\n';
    } catch (const morvale::Error& error) {
        std::cerr << "partitions: " << error.what() << '\n';
        return 2;
    }
}
