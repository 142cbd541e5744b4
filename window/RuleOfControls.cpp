// SPDX-License-Identifier: MIT
#include "RuleOfControls.h"

#include <string>

namespace {

// The mode group's items, top down.
enum TModeItem { AllPartitionsItem = 0, WithKPartsItem = 1, WithMaxPartKItem = 2 };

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

TPartRule RuleOfControls(int partsIndex, QStringView allowedParts, bool distinct)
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

