// SPDX-License-Identifier: MIT
#include "NumberFormat.h"

#include <QtGlobal>

// Turns 64-bit integers into text and puts them into message templates. FormatTemplate copies the
// template a character at a time and, at each placeholder, takes the next value, sends it through
// GroupedNumber for "n" or prints it plainly for "d", and pads it to the width. The values must
// match the placeholders in number and order, which assertions check.
QString GroupedNumber(int64_t value, const QString& separator)
{
    // The magnitude as unsigned, so that the most negative value has one too.
    const uint64_t magnitude = value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    const QString digits = QString::number(magnitude);
    QString grouped;
    if (value < 0)
        grouped += u'-';
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // Counts the digits still to come: 1234567 gets separators before indexes 1 and 4, giving
        // 1,234,567. The first test keeps 123 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += separator;
        grouped += digits[i];
    }
    return grouped;
}

QString FormatTemplate(QStringView templ, std::initializer_list<int64_t> values, const QLocale& locale)
{
    QString text;
    auto next = values.begin();
    qsizetype i = 0;
    while (i < templ.size()) {
        if (templ[i] != u'%') {
            text += templ[i++];
            continue;
        }
        // %[width][.0](d|n)
        qsizetype j = i + 1;
        int width = 0;
        while (j < templ.size() && templ[j].isDigit())
            width = width * 10 + templ[j++].digitValue();
        if (templ.mid(j).startsWith(u".0"))
            j += 2;
        const bool known = j < templ.size() && (templ[j] == u'd' || templ[j] == u'n');
        if (!known || next == values.end()) {
            Q_ASSERT_X(known, "FormatTemplate", "unknown placeholder");
            Q_ASSERT_X(next != values.end(), "FormatTemplate", "too few values");
            // With assertions compiled out, the percent sign is copied as plain text and the scan
            // goes on behind it.
            text += templ[i++];
            continue;
        }
        const QString number =
            templ[j] == u'd' ? QString::number(*next) : GroupedNumber(*next, locale.groupSeparator());
        text += number.rightJustified(width, u' ');
        ++next;
        i = j + 1;
    }
    Q_ASSERT_X(next == values.end(), "FormatTemplate", "too many values");
    return text;
}
