// SPDX-License-Identifier: MIT
#include "MultiplicityForm.h"

#include <array>

namespace {

// `value` >= 0 in superscript digits: 175 is ¹⁷⁵.
QString Superscript(int64_t value)
{
    // Superscript 1, 2 and 3 have code points apart from the other digits, so a table is used
    // instead of an offset from zero.
    static constexpr std::array<char16_t, 10> Digits = {u'\u2070', u'\u00B9', u'\u00B2', u'\u00B3', u'\u2074',
                                                        u'\u2075', u'\u2076', u'\u2077', u'\u2078', u'\u2079'};
    QString text;
    // A minus sign has no digit value and would index outside the table, hence the need for a
    // value of at least 0.
    for (const QChar c : QString::number(value))
        text += QChar(Digits[size_t(c.digitValue())]);
    return text;
}

} // namespace

QString MultiplicityForm(std::span<const int32_t> parts)
{
    QString text;
    for (size_t i = 0; i < parts.size();) {
        size_t end = i;
        while (end < parts.size() && parts[end] == parts[i])
            ++end;
        if (!text.isEmpty())
            text += u' ';
        text += QString::number(parts[i]);
        // A run of one gets no superscript: {12,12,5} becomes 12² 5.
        if (end - i > 1)
            text += Superscript(static_cast<int64_t>(end - i));
        i = end;
    }
    return text;
}
