// SPDX-License-Identifier: MIT
// Where a window of the program's own opens on the desktop: beside the main
// window, off its results box where the screen has room, with the frame the
// desktop draws around windows taken into account.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window of `size` (its frame) opens beside `main` (the main
// window's frame) on `screen`: to its right, else to its left; where neither
// has room, beside `results` (the results box, in screen coordinates) to its
// right or left, or below or above it; where nothing has room, to the right
// of the main window, kept on the screen. Returns the frame's top left.
[[nodiscard]] QPoint PlaceBeside(QSize size, const QRect& main, const QRect& results, const QRect& screen);

// The frame the desktop draws around `window`.
[[nodiscard]] QMargins FrameMargins(const QWidget* window);
