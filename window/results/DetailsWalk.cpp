// SPDX-License-Identifier: MIT
#include "DetailsWalk.h"

#include "ListingWords.h"
#include "PartitionFacts.h"
#include "UIntegerpartition.h"

#include <numeric>

namespace {

// Conjugation turns the number of parts into the largest part and back, so K stays and only the
// mode is exchanged. A listing of mode All comes back unchanged.
TListing OtherMode(TListing listing)
{
    if (listing.Mode == TListingMode::WithKParts)
        listing.Mode = TListingMode::WithMaxPartK;
    else if (listing.Mode == TListingMode::WithMaxPartK)
        listing.Mode = TListingMode::WithKParts;
    return listing;
}

TListing WithoutRule(TListing listing)
{
    listing.Rule = TPartRule();
    return listing;
}

// The first listing near `origin` that holds `parts`.
TListing ListingHolding(const TListing& origin, std::span<const int32_t> parts)
{
    for (const TListing& listing : {origin, OtherMode(origin), WithoutRule(origin), WithoutRule(OtherMode(origin))}) {
        if (ListingHolds(listing, parts))
            return listing;
    }
    // Reached when none of the four candidates holds the partition, so N is taken from the parts
    // themselves, not from `origin`.
    TListing full;
    full.N = std::accumulate(parts.begin(), parts.end(), int32_t{0});
    return full;
}

// " (not a partition into distinct parts)" where the partition shown breaks
// the rule of the results' listing; empty where it keeps it, also on a walk
// that left the rule's listing ({4,3,2,2,1} among all 77 keeps "each part at
// most 2 times").
QString LeftRule(const TDetailsWalk& walk)
{
    const TPartRule& rule = walk.StartedIn().Rule;
    if (rule.IsDefault() || walk.Walked().Rule == rule || rule.Holds(walk.Parts()))
        return {};
    return QStringLiteral(" (not a partition") + QString::fromStdString(RuleWords(rule)) + u')';
}

} // namespace

bool ListingHolds(const TListing& listing, std::span<const int32_t> parts)
{
    // The empty case must be caught before front() is read below. The sum runs in 64 bits so that
    // large parts cannot overflow it before it is compared with N.
    if (parts.empty() || std::accumulate(parts.begin(), parts.end(), int64_t{0}) != listing.N ||
        !listing.Rule.Holds(parts))
        return false;
    switch (listing.Mode) {
    case TListingMode::WithKParts:
        return static_cast<int64_t>(parts.size()) == listing.K;
    case TListingMode::WithMaxPartK:
        // Parts are non-increasing, so the first is the largest.
        return parts.front() == listing.K;
    case TListingMode::All:
        break;
    }
    return true;
}

void TDetailsWalk::Start(const TListing& origin, std::vector<int32_t> parts)
{
    Origin = origin;
    Find(std::move(parts));
}

// The search starts from Origin, not from the listing walked now, so a walk that left the rule
// returns to it as soon as a partition fits again.
void TDetailsWalk::Find(std::vector<int32_t> parts)
{
    const TListing listing = ListingHolding(Origin, parts);
    // Counting is skipped while the listing stays the same. A listing that holds a partition has
    // at least one member, so a Length of 0 means nothing has been counted yet.
    if (!(listing == Listing) || Length == 0) {
        Listing = listing;
        Length = Engine.CountListing(Listing);
    }
    // The rank has to be taken before `parts` is moved from.
    At = Engine.ListingRankOf(Listing, parts);
    Current = std::move(parts);
}

// `place` must lie in 1 .. Length, which the callers see to.
void TDetailsWalk::MoveTo(int64_t place)
{
    Engine.PartitionAtListingRank(Listing, place);
    // The engine leaves its result in its own buffer, so the parts are copied out before its next
    // use.
    const auto parts = Engine.Parts.First(Engine.PartCount);
    Current.assign(parts.begin(), parts.end());
    At = place;
}

void TDetailsWalk::Previous()
{
    if (HasPrevious())
        MoveTo(At - 1);
}

void TDetailsWalk::Next()
{
    if (HasNext())
        MoveTo(At + 1);
}

void TDetailsWalk::Conjugate()
{
    Find(ConjugateOf(Current));
}

void TDetailsWalk::Random(std::mt19937_64& random)
{
    // The distribution includes both ends and needs 1 <= Length, which fails before Start.
    if (Length > 0)
        MoveTo(std::uniform_int_distribution<int64_t>(1, Length)(random));
}

QString Ordinal(int64_t number, const QLocale& locale)
{
    const int64_t lastTwo = number % 100;
    const int64_t last = number % 10;
    const char* suffix = "th";
    // 111 ends in 11 and keeps "th", while 121 ends in 21 and takes "st".
    if (lastTwo < 11 || lastTwo > 13) {
        if (last == 1)
            suffix = "st";
        else if (last == 2)
            suffix = "nd";
        else if (last == 3)
            suffix = "rd";
    }
    return locale.toString(qlonglong(number)) + QLatin1StringView(suffix);
}

QString PlaceText(const TDetailsWalk& walk, const QLocale& locale)
{
    const TListing& listing = walk.Walked();
    QString text = Ordinal(walk.Place(), locale) + QStringLiteral(" of ");
    const QString count = locale.toString(qlonglong(walk.Count()));
    if (listing.Mode == TListingMode::All && listing.Rule.IsDefault())
        return text + QStringLiteral("all ") + count + LeftRule(walk);
    return text + count + QString::fromStdString(RuleWords(listing.Rule) + ModeWords(listing)) + LeftRule(walk);
}
