// SPDX-License-Identifier: MIT
#include "RuleOfControls.h"

#include <string>

namespace {

// The mode group's items, top down.
enum TModeItem { AllPartitionsItem = 0, WithKPartsItem = 1, WithMaxPartKItem = 2 };

// The rule of "Parts", "Allowed parts" and "Distinct parts".
TPartRule SizesOfControls(int partsIndex, QStringView allowedParts, bool distinct)
{
    switch (TPartsChoice(partsIndex)) {
    case TPartsChoice::Odd:
        return TPartRule::Odd(distinct);
    case TPartsChoice::FromSet: {
        std::string problem;
        // Sizes and ranges, each with the most times it may appear: 1:3,2:2,5.
        auto sizes = ParseAllowedPartLimits(allowedParts.toString().toStdString(), problem);
        if (!sizes)
            throw EAllowedParts("Allowed parts: " + problem);
        return TPartRule::FromSetWithLimits(std::move(*sizes), distinct);
    }
    case TPartsChoice::AnySize:
        break;
    }
    return distinct ? TPartRule::DistinctParts() : TPartRule();
}

} // namespace

TListingMode ModeOfItem(int item)
{
    switch (item) {
    case WithKPartsItem:
        return TListingMode::WithKParts;
    case WithMaxPartKItem:
        return TListingMode::WithMaxPartK;
    default:
        return TListingMode::All;
    }
}

int ItemOfMode(TListingMode mode)
{
    switch (mode) {
    case TListingMode::WithKParts:
        return WithKPartsItem;
    case TListingMode::WithMaxPartK:
        return WithMaxPartKItem;
    case TListingMode::All:
        break;
    }
    return AllPartitionsItem;
}

TPartRule RuleOfControls(int partsIndex, QStringView allowedParts, bool distinct, int32_t times)
{
    if (times < 0)
        throw EAllowedParts("Each part at most: " + std::to_string(times) + " is not a number of times");
    // The window greys the number of times out while distinct parts are
    // asked for; a caller that reads it all the same is told.
    if (distinct && times > 1)
        throw EAllowedParts("Distinct parts and each part at most " + std::to_string(times) +
                            " times cannot be asked together: distinct parts appear once each");
    const TPartRule rule = SizesOfControls(partsIndex, allowedParts, distinct);
    // Distinct parts at most once each are distinct parts: the rule and its
    // words stay those of "Distinct parts".
    return times > 0 && !distinct ? rule.WithTimes(times) : rule;
}
