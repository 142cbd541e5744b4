// SPDX-License-Identifier: MIT
// How the chart of counts draws: the hues of its marks and its axes.
#pragma once

#include <QColor>
#include <QString>

class QChart;
class QValueAxis;

// The hues of the chart's marks; each takes the tone that stands out from
// the background (3:1, as graphics need), lighter on a dark palette.
inline constexpr QColor CountHue(0x2e, 0x6b, 0xb0);
inline constexpr QColor RuleHue(0xd0, 0x6a, 0x00);
inline constexpr QColor EstimateHue(0x3a, 0x8a, 0x3a);
inline constexpr QColor MarkedHue(0xc0, 0x1c, 0x28);
inline constexpr QColor CongruenceHues[3] = {QColor(0x8e, 0x3c, 0xb0), QColor(0x00, 0x80, 0x80),
                                             QColor(0x9a, 0x5b, 0x13)};
inline constexpr double GraphicsContrast = 3.0;

// Takes every series and axis off `chart`.
void ClearChart(QChart* chart);

// A step of 1, 2 or 5 times a power of ten that splits `range` into about
// `parts` parts; at least `least`.
[[nodiscard]] double NiceStep(double range, int parts, double least);

// A linear axis from `from` to `to` with a tick every `step` from 0, its
// labels in the printf `format`.
[[nodiscard]] QValueAxis* NewValueAxis(const QString& title, double from, double to, double step, const char* format);
