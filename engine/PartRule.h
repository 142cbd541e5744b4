// SPDX-License-Identifier: MIT
// A rule on the parts of a partition: which sizes are allowed (any size, odd
// sizes, or the sizes of a given set), whether a size may repeat, how many
// times any part may appear, and for a set how many times each of its sizes
// may. The default rule allows every partition. Examples for N = 6:
//   distinct parts:             {6}, {5,1}, {4,2}, {3,2,1}
//   odd parts:                  {5,1}, {3,3}, {3,1,1,1}, {1,1,1,1,1,1}
//   parts from {2,3}:           {3,3}, {2,2,2}
//   each part at most 2 times:  {6}, {5,1}, {4,2}, {4,1,1}, {3,3}, {3,2,1}, {2,2,1,1}
//   parts from {1:2,2,3}:       {3,3}, {3,2,1}, {2,2,2}, {2,2,1,1}
// It may also bound the number of parts, the largest part and the smallest
// part: distinct parts, 2 to 3 of them, the smallest from 2 to 9: {4,2}.
#pragma once

#include <climits>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The whole numbers Low .. High, both included; the default holds every one.
struct TBounds {
    int32_t Low = 0;
    int32_t High = std::numeric_limits<int32_t>::max();

    [[nodiscard]] static TBounds Exactly(int32_t Value) { return {Value, Value}; }
    [[nodiscard]] bool IsAny() const { return Low <= 0 && High == std::numeric_limits<int32_t>::max(); }
    [[nodiscard]] bool Holds(int64_t Value) const { return Value >= Low && Value <= High; }
    [[nodiscard]] bool IsEmpty() const { return Low > High; }

    friend bool operator==(const TBounds&, const TBounds&) = default;
};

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

    // A size of a set with the most times it may appear (0: any number).
    struct TSizeLimit {
        int32_t Size = 0;
        int32_t Most = 0;
        friend bool operator==(const TSizeLimit&, const TSizeLimit&) = default;
    };
    // Sizes >= 1 with their limits (a size below 1 or a negative limit
    // throws ERangeError), in any order; a size named twice keeps the
    // tighter limit.
    static TPartRule FromSetWithLimits(std::vector<TSizeLimit> Items, bool Distinct = false);
    // This rule with every part allowed at most Most times (0: any number;
    // a negative Most throws ERangeError). Most = 1 allows what a distinct
    // rule does.
    [[nodiscard]] TPartRule WithTimes(int32_t Most) const;
    // This rule with the number of parts, the largest part or the smallest
    // part within Bounds (replacing the bounds it had).
    [[nodiscard]] TPartRule WithParts(TBounds Bounds) const;
    [[nodiscard]] TPartRule WithLargest(TBounds Bounds) const;
    [[nodiscard]] TPartRule WithSmallest(TBounds Bounds) const;

    [[nodiscard]] TSizes Sizes() const { return Kind; }
    [[nodiscard]] bool Distinct() const { return NoRepeats; }
    // The sizes of a FromSet rule, decreasing, each once; empty otherwise.
    [[nodiscard]] const std::vector<int32_t>& Set() const { return Members; }
    // The most times any part may appear: 0 for any number of times.
    [[nodiscard]] int32_t Times() const { return MostTimes; }
    // The limits of a set's sizes, parallel to Set() (0: any number of
    // times); empty when no size of the set has one.
    [[nodiscard]] const std::vector<int32_t>& SetLimits() const { return Limits; }
    // True when the rule limits how often a part appears beyond distinct
    // parts: a number of times, or a limit on a size of its set.
    [[nodiscard]] bool LimitsRepeats() const { return MostTimes > 0 || !Limits.empty(); }
    // The bounds on the number of parts, the largest and the smallest part.
    [[nodiscard]] TBounds Parts() const { return PartsBounds; }
    [[nodiscard]] TBounds Largest() const { return LargestBounds; }
    [[nodiscard]] TBounds Smallest() const { return SmallestBounds; }
    // True when the rule bounds the number of parts, the largest or the
    // smallest part, or limits repeats beyond distinct parts.
    [[nodiscard]] bool HasBounds() const
    {
        return LimitsRepeats() || !PartsBounds.IsAny() || !LargestBounds.IsAny() || !SmallestBounds.IsAny();
    }
    // Any size, repeats allowed, no bound.
    [[nodiscard]] bool IsDefault() const { return Kind == TSizes::Any && !NoRepeats && !HasBounds(); }
    [[nodiscard]] bool Allows(int32_t Size) const;
    // How many times a part Size may appear: 0 when the size is not allowed,
    // NoLimit when any number of times.
    static constexpr int32_t NoLimit = INT32_MAX;
    [[nodiscard]] int32_t MostOf(int32_t Size) const;
    // True when Parts, taken as a partition (non-increasing), keeps the rule:
    // every part allowed, none repeated more often than the rule allows, and
    // the number of parts, the first and the last within their bounds.
    [[nodiscard]] bool Holds(std::span<const int32_t> Parts) const;
    // The words that follow "partitions of N" in a header: "into distinct
    // parts", "into odd parts", "into distinct odd parts", "into parts from
    // {1,2,5,10}", "into distinct parts from {1,2,5,10}", "into parts from
    // {1:3,2:2,5}", "into odd parts, each at most 2 times", "with each part
    // at most 2 times", and the bounds after them: "with 2 to 3 parts",
    // "with largest part 3 to 5", "with smallest part at least 2" ("into
    // distinct parts, with 10 to 40 parts, smallest part 2 to 9"); empty for
    // the default rule.
    [[nodiscard]] std::string Describe() const;

    friend bool operator==(const TPartRule&, const TPartRule&) = default;

private:
    TSizes Kind = TSizes::Any;
    bool NoRepeats = false;
    int32_t MostTimes = 0;
    std::vector<int32_t> Members;
    std::vector<int32_t> Limits;
    TBounds PartsBounds;
    TBounds LargestBounds;
    TBounds SmallestBounds;
};

// Reads "1,2,5,10,20" or "1-10,15": sizes and ranges of sizes separated by
// commas, blanks allowed around each item, in any order, repeats ignored. On
// bad text returns nothing and sets Problem to what is wrong ("the list is
// empty", "0 is not a part size", ...). The sizes come back decreasing.
std::optional<std::vector<int32_t>> ParseAllowedParts(std::string_view Text, std::string& Problem);
// The same list where an item may carry the most times its sizes may appear:
// "1:3,2:2,5" or "1-10:2,15" (a size without one may appear any number of
// times). A limit that is 0 or no number is refused by name ("1:0 allows
// no part 1", "\"x\" is not a number of times").
std::optional<std::vector<TPartRule::TSizeLimit>> ParseAllowedPartLimits(std::string_view Text, std::string& Problem);
