// SPDX-License-Identifier: MIT
#include "RuleWords.h"

// Builds a phrase suffix from the rule's own description.
QString RuleWords(const TPartRule& rule)
{
    // Without this, even a default rule would add a blank.
    if (rule.IsDefault())
        return {};
    return u' ' + QString::fromStdString(rule.Describe());
}
