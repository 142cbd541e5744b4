// SPDX-License-Identifier: MIT
// What the controls set of a listing: the mode that the mode group's item
// chooses, and the rule on the parts that "Parts", "Allowed parts",
// "Distinct parts" and "Each part at most" set.
#pragma once

#include "Listing.h"
#include "PartRule.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <stdexcept>

// The listing mode of the mode group's item (its index): all partitions,
// with K elements, with maximum value K; the group always has one checked.
[[nodiscard]] TListingMode ModeOfItem(int item);
// The item of the mode group that chooses `mode`.
[[nodiscard]] int ItemOfMode(TListingMode mode);

// The items of "Parts", by index.
enum class TPartsChoice { AnySize = 0, Odd = 1, FromSet = 2 };

// Rule controls that name no rule; the message says which control holds what
// is wrong: "Allowed parts: 0 is not a part size".
class EAllowedParts : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The rule for the choice of "Parts" (its item index), the text of "Allowed
// parts" (read only for "from the set"), "Distinct parts" and the value of
// "Each part at most" (0: any number of times). Bad text, a negative number
// of times, and distinct parts with more than one time each throw
// EAllowedParts.
[[nodiscard]] TPartRule RuleOfControls(int partsIndex, QStringView allowedParts, bool distinct, int32_t times);
