// SPDX-License-Identifier: MIT
// Text from message templates. Placeholders, filled in order from `values`:
//   %d      plain decimal, minus sign when negative;
//   %.0n    exact, digits grouped in threes with the locale's group separator;
//   %19.0n  the same, right-aligned with spaces in 19 characters (a longer
//           number is not cut).
#pragma once

#include <QLocale>
#include <QString>

#include <cstdint>
#include <initializer_list>

QString FormatTemplate(QStringView templ, std::initializer_list<int64_t> values, const QLocale& locale = QLocale());

// `value` with its digits grouped in threes by `separator`. Kept rather than
// QLocale::toString: Qt groups some locales' digits otherwise (hi_IN in twos
// after the first three), and the totals are always grouped in threes.
QString GroupedNumber(int64_t value, const QString& separator);
