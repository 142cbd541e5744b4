// SPDX-License-Identifier: MIT
#include "PartRule.h"

#include "Checked.h"
#include "Echo.h"

#include <algorithm>
#include <charconv>
#include <functional>

namespace {

// The largest size a set may name: a set is kept size by size, so a range
// up to it holds at most a million entries (4 MB).
constexpr int32_t MaxSetSize = 1'000'000;

// The result is a view into the caller's characters, so nothing is copied and it is valid as long
// as they are. Text of blanks alone comes back empty, which the callers test for.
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
    if (Text.empty()) {
        Problem = "a range lacks one of its ends";
        return std::nullopt;
    }
    const bool negative = Text.front() == '-';
    const std::string_view digits = negative ? Text.substr(1) : Text;
    // Digits are checked before the conversion because from_chars would accept a second minus and
    // would stop quietly at junk, reading "12x" as 12. A lone "-" leaves no digits and is refused
    // here too.
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        Problem.assign(1, '"').append(Echoed(Text)).append("\" is not a number");
        return std::nullopt;
    }
    int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A number past 64 bits leaves value at 0, so this test has to come before the one for zero;
    // otherwise a size of thirty digits would be reported as not a part size.
    if (error != std::errc() || end != digits.data() + digits.size() || value > MaxSetSize) {
        Problem = Echoed(Text) + " is too large a part size (the largest is 1000000)";
        return std::nullopt;
    }
    // value holds the magnitude without its sign, so the minus is tested separately. What gets
    // past here lies in 1 .. MaxSetSize and fits an int32_t.
    if (negative || value == 0) {
        Problem = Echoed(Text) + " is not a part size";
        return std::nullopt;
    }
    return value;
}

void AppendRun(std::string& Text, int32_t From, int32_t To)
{
    if (!Text.empty())
        Text += ',';
    Text += std::to_string(From);
    // Two neighbouring sizes are written as two items, since a dash saves nothing there: 4 to 5
    // gives "4,5", 1 to 3 gives "1-3", and 7 to 7 just "7".
    if (To == From + 1)
        Text += ',' + std::to_string(To);
    else if (To > From)
        Text += '-' + std::to_string(To);
}

// "with 2 to 3 parts", "largest part at least 10", "smallest part at most
// 3", "with 4 parts"; empty for bounds that hold every value.
std::string BoundsWords(TBounds Bounds, std::string_view Before, std::string_view After, std::string_view One)
{
    if (Bounds.IsAny())
        return "";
    std::string values;
    // Crossed bounds are told apart first, as the branches below would word them like a range that
    // holds something: Low = 5, High = 3 gives "from 5 down to 3".
    if (Bounds.IsEmpty()) {
        values = "from " + std::to_string(Bounds.Low) + " down to " + std::to_string(Bounds.High);
    } else if (Bounds.Low == Bounds.High) {
        // One is a complete phrase for the singular, returned without Before and After, so that a
        // count of one reads "with 1 part". Callers with nothing to inflect pass it empty and get
        // the plain number.
        if (Bounds.Low == 1 && !One.empty())
            return std::string(One);
        values = std::to_string(Bounds.Low);
    } else if (Bounds.High == std::numeric_limits<int32_t>::max()) {
        // Low is at least 1 here, because an open High with a Low of 0 or less has already
        // returned as IsAny.
        values = "at least " + std::to_string(Bounds.Low);
    } else if (Bounds.Low <= 0) {
        values = "at most " + std::to_string(Bounds.High);
    } else {
        values = std::to_string(Bounds.Low) + " to " + std::to_string(Bounds.High);
    }
    return std::string(Before) + values + std::string(After);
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
    // The decreasing order is an invariant of Members: MostOf and Allows search it by bisection
    // with std::greater and would miss sizes in any other order. Sorting also puts equal sizes
    // side by side, which std::unique needs.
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

TPartRule TPartRule::FromSetWithLimits(std::vector<TSizeLimit> Items, bool Distinct)
{
    if (std::any_of(Items.begin(), Items.end(), [](const TSizeLimit& item) { return item.Size < 1 || item.Most < 0; }))
        ThrowRangeError();
    // Decreasing sizes; of a size named twice the tighter limit comes first
    // (any number, 0, last) and is kept.
    const auto tighter = [](int32_t a, int32_t b) { return a != 0 && (b == 0 || a < b); };
    // Zero means no limit, so it cannot be compared as a number and has to sort behind every real
    // limit. Size 5 given with limits 0, 3 and 2 is ordered 2, 3, 0, and the erase below keeps the
    // first, 5:2.
    std::sort(Items.begin(), Items.end(), [&](const TSizeLimit& a, const TSizeLimit& b) {
        return a.Size != b.Size ? a.Size > b.Size : tighter(a.Most, b.Most);
    });
    Items.erase(std::unique(Items.begin(), Items.end(),
                            [](const TSizeLimit& a, const TSizeLimit& b) { return a.Size == b.Size; }),
                Items.end());
    TPartRule rule;
    rule.Kind = TSizes::FromSet;
    rule.NoRepeats = Distinct;
    for (const TSizeLimit& item : Items) {
        rule.Members.push_back(item.Size);
        rule.Limits.push_back(item.Most);
    }
    // A set without any real limit is stored with Limits empty, as FromSet leaves it. The two
    // rules then compare equal, and LimitsRepeats and HasBounds do not report a limit that is not
    // there.
    if (std::all_of(rule.Limits.begin(), rule.Limits.end(), [](int32_t most) { return most == 0; }))
        rule.Limits.clear();
    return rule;
}

TPartRule TPartRule::WithTimes(int32_t Most) const
{
    if (Most < 0)
        ThrowRangeError();
    // Only the general limit is replaced; the limits on single sizes of a set stay, and MostOf
    // applies the tighter of the two. Most = 0 lifts the general limit again.
    TPartRule rule = *this;
    rule.MostTimes = Most;
    return rule;
}

TPartRule TPartRule::WithParts(TBounds Bounds) const
{
    // Bounds are taken as given, even with Low above High. Such a rule is valid but holds for no
    // partition, and Describe words it as running down.
    TPartRule rule = *this;
    rule.PartsBounds = Bounds;
    return rule;
}

TPartRule TPartRule::WithLargest(TBounds Bounds) const
{
    TPartRule rule = *this;
    rule.LargestBounds = Bounds;
    return rule;
}

TPartRule TPartRule::WithSmallest(TBounds Bounds) const
{
    TPartRule rule = *this;
    rule.SmallestBounds = Bounds;
    return rule;
}

int32_t TPartRule::MostOf(int32_t Size) const
{
    if (Size < 1)
        return 0;
    // Starts from no limit and is only narrowed: first by the set's own limit, then by NoRepeats,
    // then by MostTimes.
    int32_t most = NoLimit;
    switch (Kind) {
    case TSizes::Any:
        break;
    case TSizes::Odd:
        if (Size % 2 == 0)
            return 0;
        break;
    case TSizes::FromSet: {
        // With std::greater this finds the first member not above Size. For members 10, 5, 2 and
        // Size 4 it stops at 2, which is not 4, so the size is not allowed.
        const auto at = std::lower_bound(Members.begin(), Members.end(), Size, std::greater<>());
        if (at == Members.end() || *at != Size)
            return 0;
        // Limits runs parallel to Members, so the position found serves both. A stored 0 means any
        // number of times and must leave most at NoLimit; returned as it is, it would forbid the
        // size.
        if (!Limits.empty() && Limits[size_t(at - Members.begin())] > 0)
            most = Limits[size_t(at - Members.begin())];
        break;
    }
    }
    if (NoRepeats)
        most = 1;
    // The guard is needed because a MostTimes of 0 means no limit, and std::min would turn it into
    // a ban. A set limit of 3 with MostTimes 2 gives 2.
    if (MostTimes > 0)
        most = std::min(most, MostTimes);
    return most;
}

// Agrees with MostOf(Size) > 0, since limits on repeats never bring an allowed size down to zero.
// A new kind of sizes has to be added to both switches.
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
        return std::binary_search(Members.begin(), Members.end(), Size, std::greater<>());
    }
    return false;
}

bool TPartRule::Holds(std::span<const int32_t> Parts) const
{
    for (size_t i = 0; i < Parts.size();) {
        // The run of parts equal to Parts[i].
        size_t end = i + 1;
        while (end < Parts.size() && Parts[end] == Parts[i])
            ++end;
        // One comparison covers both rules: a size that is not allowed has a most of 0, so even a
        // run of one fails. With each part at most once, {3,3,1} fails on its first run, 2 > 1.
        // Equal parts that are not adjacent would be counted as separate runs, hence the need for
        // non-increasing input.
        if (int64_t(end - i) > MostOf(Parts[i]))
            return false;
        i = end;
    }
    if (!PartsBounds.Holds(int64_t(Parts.size())))
        return false;
    // The empty partition has no largest or smallest part, so those bounds do not apply to it,
    // while the bound on the number of parts above does, with a count of 0.
    return Parts.empty() || (LargestBounds.Holds(Parts.front()) && SmallestBounds.Holds(Parts.back()));
}

std::string TPartRule::Describe() const
{
    std::string words;
    switch (Kind) {
    case TSizes::Any:
        words = NoRepeats ? "into distinct parts" : "";
        break;
    case TSizes::Odd:
        words = NoRepeats ? "into distinct odd parts" : "into odd parts";
        break;
    case TSizes::FromSet: {
        // Increasing, runs of consecutive sizes with one limit written as
        // ranges: {1-10:2,15}.
        std::string sizes;
        const auto limit = [this](size_t at) { return Limits.empty() ? 0 : Limits[at]; };
        // Members decrease, so walking from the back gives increasing text. Members 5, 3, 2, 1
        // with limits 0, 2, 2, 2 start at 1, extend up to 3 while the limit stays 2, and write
        // "1-3:2"; the next round adds ",5".
        for (size_t end = Members.size(); end > 0;) {
            size_t at = end - 1;
            const int32_t from = Members[at];
            const int32_t most = limit(at);
            while (at > 0 && Members[at - 1] == Members[at] + 1 && limit(at - 1) == most)
                --at;
            const int32_t to = Members[at];
            // A limited run is written with a dash even for two sizes, unlike in AppendRun:
            // "1-2:2" limits both, whereas "1,2:2" would limit the 2 alone.
            if (most > 0) {
                if (!sizes.empty())
                    sizes += ',';
                sizes += std::to_string(from);
                if (to > from)
                    sizes += '-' + std::to_string(to);
                sizes += ':' + std::to_string(most);
            } else {
                AppendRun(sizes, from, to);
            }
            end = at;
        }
        words = std::string(NoRepeats ? "into distinct parts from {" : "into parts from {") + sizes + "}";
        break;
    }
    }
    // Distinct parts already appear at most once, so a number of times would add nothing to the
    // words.
    if (MostTimes > 0 && !NoRepeats) {
        const std::string times = MostTimes == 1 ? "once" : std::to_string(MostTimes) + " times";
        words += words.empty() ? "with each part at most " + times : ", each at most " + times;
    }
    // Joins a bound to the words so far. When it comes first it needs a leading "with", which the
    // phrase for the number of parts already carries: a bound on the largest part alone gives
    // "with largest part 3 to 5", but after other words ", largest part 3 to 5".
    const auto add = [&words](const std::string& bound) {
        if (bound.empty())
            return;
        if (words.empty())
            words = bound.rfind("with ", 0) == 0 ? bound : "with " + bound;
        else
            words += ", " + bound;
    };
    add(BoundsWords(PartsBounds, "with ", " parts", "with 1 part"));
    add(BoundsWords(LargestBounds, "largest part ", "", ""));
    add(BoundsWords(SmallestBounds, "smallest part ", "", ""));
    return words;
}

namespace {

// The limit of an item, the text after its colon.
std::optional<int32_t> ReadLimit(std::string_view Item, std::string_view Text, std::string& Problem)
{
    Text = Trimmed(Text);
    int64_t value = 0;
    const bool digits = !Text.empty() && std::all_of(Text.begin(), Text.end(), [](char c) { return c >= '0' && c <= '9'; });
    const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), value);
    if (!digits || error != std::errc() || end != Text.data() + Text.size() || value > MaxSetSize) {
        Problem.assign(1, '"').append(Echoed(Text)).append("\" is not a number of times (").append(Echoed(Item)).append(")");
        return std::nullopt;
    }
    // A written 0 has to be refused because 0 stands for any number of times in TSizeLimit; let
    // through, "2:0" would mean the opposite of what it says.
    if (value == 0) {
        Problem = Echoed(Item) + " allows no part";
        return std::nullopt;
    }
    return int32_t(value);
}

// Reads the list into Items, decreasing, each size once with the tighter
// of its limits; with WithLimits false an item with a colon is read as a
// size, and refused as no number.
bool ReadItems(std::string_view Text, bool WithLimits, std::vector<TPartRule::TSizeLimit>& Items, std::string& Problem)
{
    if (Trimmed(Text).empty()) {
        Problem = "the list is empty";
        return false;
    }
    // Per size: -1 when not named, else its limit (0: any number of times),
    // so that repeated ranges cost nothing more.
    std::vector<int32_t> named;
    size_t start = 0;
    // The loop ends at an item with no comma after it, so a trailing comma as in "1,2," leads to
    // one more, empty item and is refused.
    while (true) {
        const size_t comma = Text.find(',', start);
        std::string_view item = Trimmed(Text.substr(start, comma == std::string_view::npos ? Text.npos : comma - start));
        if (item.empty()) {
            Problem = "the list has an empty item";
            return false;
        }
        int32_t most = 0;
        // The first colon splits the item. In "1:2:3" the limit text is therefore "2:3", which
        // ReadLimit refuses.
        const size_t colon = WithLimits ? item.find(':') : std::string_view::npos;
        if (colon != std::string_view::npos) {
            const auto limit = ReadLimit(item, item.substr(colon + 1), Problem);
            if (!limit)
                return false;
            most = *limit;
            item = Trimmed(item.substr(0, colon));
        }
        // A dash after the first character separates a range; a leading one
        // is the sign of a negative size.
        const size_t dash = item.find('-', 1);
        const auto from = ReadSize(item.substr(0, dash), Problem);
        if (!from)
            return false;
        int64_t to = *from;
        if (dash != std::string_view::npos) {
            const auto end = ReadSize(item.substr(dash + 1), Problem);
            if (!end)
                return false;
            // Equal ends are accepted, so "5-5" names the single size 5.
            if (*end < *from) {
                Problem = "the range " + Echoed(item) + " runs downwards";
                return false;
            }
            to = *end;
        }
        // The table only grows, up to the largest size named so far, and new entries start as not
        // named. ReadSize caps the size, which keeps the table to MaxSetSize + 1 entries.
        if (named.size() <= static_cast<size_t>(to))
            named.resize(static_cast<size_t>(to) + 1, -1);
        for (int64_t size = *from; size <= to; ++size) {
            int32_t& kept = named[static_cast<size_t>(size)];
            // A size not yet named takes whatever this item says; after that only a real limit
            // that is tighter replaces the kept one. For "1-3,2:2,2:5" the entry of 2 goes from -1
            // to 0, then to 2, and stays there because 5 is looser.
            if (kept < 0 || (most > 0 && (kept == 0 || most < kept)))
                kept = most;
        }
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    // Walking down from the top gives the decreasing order without a sort. Index 0 is skipped, as
    // it is no part size. Items is filled only here, so a refused list leaves it untouched.
    for (int64_t size = static_cast<int64_t>(named.size()) - 1; size >= 1; --size)
        if (named[static_cast<size_t>(size)] >= 0)
            Items.push_back({int32_t(size), named[static_cast<size_t>(size)]});
    return true;
}

} // namespace

std::optional<std::vector<int32_t>> ParseAllowedParts(std::string_view Text, std::string& Problem)
{
    std::vector<TPartRule::TSizeLimit> items;
    // With limits switched off each item comes back with Most = 0, so dropping that field below
    // loses nothing.
    if (!ReadItems(Text, false, items, Problem))
        return std::nullopt;
    std::vector<int32_t> sizes;
    sizes.reserve(items.size());
    for (const TPartRule::TSizeLimit& item : items)
        sizes.push_back(item.Size);
    return sizes;
}

std::optional<std::vector<TPartRule::TSizeLimit>> ParseAllowedPartLimits(std::string_view Text, std::string& Problem)
{
    std::vector<TPartRule::TSizeLimit> items;
    if (!ReadItems(Text, true, items, Problem))
        return std::nullopt;
    return items;
}
