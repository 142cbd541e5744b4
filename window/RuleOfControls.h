// SPDX-License-Identifier: MIT
// The rule on the parts that the controls "Parts", "Allowed parts" and
// "Distinct parts" set.
#pragma once

#include "PartRule.h"

#include <QString>
#include <QStringView>

#include <stdexcept>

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
