// SPDX-License-Identifier: MIT
// A rule on the parts of a partition: which sizes are allowed (any size, odd
// sizes, or the sizes of a given set) and whether a size may repeat. The
// default rule allows every partition. Examples for N = 6:
//   distinct parts:      {6}, {5,1}, {4,2}, {3,2,1}
//   odd parts:           {5,1}, {3,3}, {3,1,1,1}, {1,1,1,1,1,1}
//   parts from {2,3}:    {3,3}, {2,2,2}
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class TPartRule {
public:
    enum class TSizes { Any, Odd, FromSet };

    // Default-constructed: any size, repeats allowed (every partition).
    TPartRule() = default;
    static TPartRule Odd(bool Distinct = false);
    // Sizes >= 1 (a size below 1 throws ERangeError), in any order; repeats
    // are ignored. An empty set allows no partition of any N >= 1.
    static TPartRule FromSet(std::vector<int32_t> Sizes, bool Distinct = false);
    // Any size, no size repeated.
    static TPartRule DistinctParts();

    [[nodiscard]] TSizes Sizes() const { return Kind; }
    [[nodiscard]] bool Distinct() const { return NoRepeats; }
    // The sizes of a FromSet rule, decreasing, each once; empty otherwise.
    [[nodiscard]] const std::vector<int32_t>& Set() const { return Members; }
    // Any size, repeats allowed.
    [[nodiscard]] bool IsDefault() const { return Kind == TSizes::Any && !NoRepeats; }
    [[nodiscard]] bool Allows(int32_t Size) const;
    // True when Parts, taken as a partition (non-increasing), keeps the rule:
    // every part allowed and, for a distinct rule, no part repeated.
    [[nodiscard]] bool Holds(std::span<const int32_t> Parts) const;
    // The words that follow "partitions of N" in a header: "into distinct
    // parts", "into odd parts", "into distinct odd parts", "into parts from
    // {1,2,5,10}", "into distinct parts from {1,2,5,10}"; empty for the
    // default rule.
    [[nodiscard]] std::string Describe() const;

    friend bool operator==(const TPartRule&, const TPartRule&) = default;

private:
    TSizes Kind = TSizes::Any;
    bool NoRepeats = false;
    std::vector<int32_t> Members;
};

// Reads "1,2,5,10,20" or "1-10,15": sizes and ranges of sizes separated by
// commas, blanks allowed around each item, in any order, repeats ignored. On
// bad text returns nothing and sets Problem to what is wrong ("the list is
// empty", "0 is not a part size", ...). The sizes come back decreasing.
std::optional<std::vector<int32_t>> ParseAllowedParts(std::string_view Text, std::string& Problem);
