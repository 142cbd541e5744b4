// SPDX-License-Identifier: MIT
// A rule on the parts in the window's texts.
#pragma once

#include "PartRule.h"

#include <QString>

// The rule's words after "partitions of N", with the blank before them:
// " into distinct parts"; empty for the default rule.
[[nodiscard]] QString RuleWords(const TPartRule& rule);
