// SPDX-License-Identifier: MIT
#include "PartRule.h"

#include "Checked.h"

#include <algorithm>
#include <charconv>
#include <functional>

namespace {

// The largest size a set may name: a set is kept size by size, so a range
// up to it holds at most a million entries (4 MB).
constexpr int32_t MaxSetSize = 1'000'000;

// Strips spaces and tabs only, so a line break stays and later fails as junk. The result is a view
// into the caller's characters and is valid only as long as they are; text that is all blanks
// gives an empty view.
std::string_view Trimmed(std::string_view Text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!Text.empty() && blank(Text.front()))
        Text.remove_prefix(1);
    while (!Text.empty() && blank(Text.back()))
        Text.remove_suffix(1);
    return Text;
}

// One size of an item: digits only, with an optional leading minus so that a
// negative size is named as such rather than as junk.
std::optional<int64_t> ReadSize(std::string_view Text, std::string& Problem)
{
    Text = Trimmed(Text);
    // Reached by "3-", where nothing follows the dash.
    if (Text.empty()) {
        Problem = "a range lacks one of its ends";
        return std::nullopt;
    }
    const bool negative = Text.front() == '-';
    const std::string_view digits = negative ? Text.substr(1) : Text;
    // The digit test comes before the conversion because from_chars accepts a minus of its own,
    // which would let "--5" through. A lone "-" leaves no digits and is refused here too.
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        Problem.assign(1, '"').append(Text).append("\" is not a number");
        return std::nullopt;
    }
    int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A number too long for 64 bits is reported through error and leaves value at 0, so this test
    // must come before the one for zero.
    if (error != std::errc() || end != digits.data() + digits.size() || value > MaxSetSize) {
        Problem = std::string(Text) + " is too large a part size (the largest is 1000000)";
        return std::nullopt;
    }
    if (negative || value == 0) {
        Problem = std::string(Text) + " is not a part size";
        return std::nullopt;
    }
    return value;
}

// Adds the run From .. To, with a comma first unless Text is empty. A run of two is written as two
// sizes and only a longer one as a range: 1 to 2 gives "1,2", 1 to 3 gives "1-3".
void AppendRun(std::string& Text, int32_t From, int32_t To)
{
    if (!Text.empty())
        Text += ',';
    Text += std::to_string(From);
    if (To == From + 1)
        Text += ',' + std::to_string(To);
    else if (To > From)
        Text += '-' + std::to_string(To);
}

} // namespace

TPartRule TPartRule::Odd(bool Distinct)
{
    TPartRule rule;
    rule.Kind = TSizes::Odd;
    rule.NoRepeats = Distinct;
    return rule;
}

TPartRule TPartRule::FromSet(std::vector<int32_t> Sizes, bool Distinct)
{
    if (std::any_of(Sizes.begin(), Sizes.end(), [](int32_t size) { return size < 1; }))
        ThrowRangeError();
    // Sorting must come first, as unique drops only neighbouring repeats. The one decreasing form
    // also makes rules built from the same sizes in another order compare equal: 2,5,2 and 5,2
    // both become 5,2.
    std::sort(Sizes.begin(), Sizes.end(), std::greater<>());
    Sizes.erase(std::unique(Sizes.begin(), Sizes.end()), Sizes.end());
    TPartRule rule;
    rule.Kind = TSizes::FromSet;
    rule.NoRepeats = Distinct;
    rule.Members = std::move(Sizes);
    return rule;
}

TPartRule TPartRule::DistinctParts()
{
    TPartRule rule;
    rule.NoRepeats = true;
    return rule;
}

bool TPartRule::Allows(int32_t Size) const
{
    if (Size < 1)
        return false;
    switch (Kind) {
    case TSizes::Any:
        return true;
    case TSizes::Odd:
        return Size % 2 == 1;
    case TSizes::FromSet:
        // The search must use the same decreasing order that FromSet sorted by.
        return std::binary_search(Members.begin(), Members.end(), Size, std::greater<>());
    }
    return false;
}

bool TPartRule::Holds(std::span<const int32_t> Parts) const
{
    for (size_t i = 0; i < Parts.size(); ++i) {
        if (!Allows(Parts[i]))
            return false;
        // Comparing neighbours is enough because equal parts of a non-increasing sequence stand
        // side by side.
        if (NoRepeats && i > 0 && Parts[i] == Parts[i - 1])
            return false;
    }
    return true;
}

std::string TPartRule::Describe() const
{
    switch (Kind) {
    case TSizes::Any:
        return NoRepeats ? "into distinct parts" : "";
    case TSizes::Odd:
        return NoRepeats ? "into distinct odd parts" : "into odd parts";
    case TSizes::FromSet:
        break;
    }
    // Increasing, runs of consecutive sizes written as ranges: {1-10,15}.
    std::string sizes;
    // Members is decreasing, so it is read backwards. The inner loop moves the iterator past the
    // whole run, which is why this loop has no step of its own: 5,3,2,1 gives "1-3,5".
    for (auto it = Members.rbegin(); it != Members.rend();) {
        const int32_t from = *it;
        int32_t to = from;
        for (++it; it != Members.rend() && *it == to + 1; ++it)
            to = *it;
        AppendRun(sizes, from, to);
    }
    return std::string(NoRepeats ? "into distinct parts from {" : "into parts from {") + sizes + "}";
}

std::optional<std::vector<int32_t>> ParseAllowedParts(std::string_view Text, std::string& Problem)
{
    if (Trimmed(Text).empty()) {
        Problem = "the list is empty";
        return std::nullopt;
    }
    // Marks the sizes named, so that repeated ranges cost nothing more.
    std::vector<bool> named;
    size_t start = 0;
    // Each pass reads one item. After a trailing comma start equals the length of Text, which
    // substr allows, so "1," ends in the empty item error.
    while (true) {
        const size_t comma = Text.find(',', start);
        const std::string_view item = Trimmed(Text.substr(start, comma == std::string_view::npos ? Text.npos : comma - start));
        if (item.empty()) {
            Problem = "the list has an empty item";
            return std::nullopt;
        }
        // A dash after the first character separates a range; a leading one
        // is the sign of a negative size.
        const size_t dash = item.find('-', 1);
        // Without a dash, substr takes the whole item and the range is that single size.
        const auto from = ReadSize(item.substr(0, dash), Problem);
        if (!from)
            return std::nullopt;
        int64_t to = *from;
        if (dash != std::string_view::npos) {
            const auto end = ReadSize(item.substr(dash + 1), Problem);
            if (!end)
                return std::nullopt;
            if (*end < *from) {
                Problem = "the range " + std::string(item) + " runs downwards";
                return std::nullopt;
            }
            to = *end;
        }
        // Indexed by size, so slot 0 is never set. ReadSize has bounded the end of the range,
        // which keeps this at 1000001 entries or fewer.
        if (named.size() <= static_cast<size_t>(to))
            named.resize(static_cast<size_t>(to) + 1);
        std::fill(named.begin() + *from, named.begin() + to + 1, true);
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    std::vector<int32_t> sizes;
    // Reading from the top gives the decreasing order: "1-3,2" marks 1, 2 and 3 and returns 3,2,1.
    for (int64_t size = static_cast<int64_t>(named.size()) - 1; size >= 1; --size)
        if (named[static_cast<size_t>(size)])
            sizes.push_back(static_cast<int32_t>(size));
    return sizes;
}
