// SPDX-License-Identifier: MIT
// What the controls set of a listing: the mode that the mode group's item
// chooses, and the rule on the parts that "Parts", "Allowed parts" and
// "Distinct parts" set.
#pragma once

#include "Listing.h"
#include "PartRule.h"

#include <QString>
#include <QStringView>

#include <stdexcept>

// The listing mode of the mode group's item (its index): all partitions,
// with K elements, with maximum value K; the group always has one checked.
[[nodiscard]] TListingMode ModeOfItem(int item);
// The item of the mode group that chooses `mode`.
[[nodiscard]] int ItemOfMode(TListingMode mode);

// The items of "Parts", by index.
enum class TPartsChoice { AnySize = 0, Odd = 1, FromSet = 2 };

// An "Allowed parts" text that names no set of part sizes; the message says
// what is wrong with it: "Allowed parts: 0 is not a part size".
class EAllowedParts : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The rule for the choice of "Parts" (its item index), the text of "Allowed
// parts" (read only for "from the set") and "Distinct parts". Bad text
// throws EAllowedParts.
[[nodiscard]] TPartRule RuleOfControls(int partsIndex, QStringView allowedParts, bool distinct);
