// SPDX-License-Identifier: MIT
#include "RuleOfControls.h"

#include <string>

TPartRule RuleOfControls(int partsIndex, QStringView allowedParts, bool distinct)
{
    switch (TPartsChoice(partsIndex)) {
    case TPartsChoice::Odd:
        return TPartRule::Odd(distinct);
    case TPartsChoice::FromSet: {
        std::string problem;
        // The parser gives nothing for bad text and leaves the reason in `problem`, which the
        // exception carries on.
        std::optional<std::vector<int32_t>> sizes = ParseAllowedParts(allowedParts.toString().toStdString(), problem);
        if (!sizes)
            throw EAllowedParts("Allowed parts: " + problem);
        return TPartRule::FromSet(std::move(*sizes), distinct);
    }
    case TPartsChoice::AnySize:
        break;
    }
    // An index outside the three choices, such as -1 from a combo box with no selection, also
    // means any size.
    return distinct ? TPartRule::DistinctParts() : TPartRule();
}

