// SPDX-License-Identifier: MIT
#include "TypedPartition.h"

TTypedPartition ReadRankFieldPartition(QStringView text, int32_t maxSum)
{
    // The view refers to the characters of `text` itself; nothing is copied.
    return ReadTypedPartition(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size())),
                              maxSum, TTypedIn::RankField);
}

std::optional<std::vector<int32_t>> ParseTypedPartition(QStringView text, int32_t maxSum)
{
    TTypedPartition typed = ReadRankFieldPartition(text, maxSum);
    // Empty parts mean either a rank or a faulty partition; the problem's wording is dropped here.
    if (typed.Parts.empty())
        return std::nullopt;
    // Without the move, returning a member would copy the vector.
    return std::move(typed.Parts);
}
