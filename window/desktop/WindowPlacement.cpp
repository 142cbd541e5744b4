// SPDX-License-Identifier: MIT
#include "WindowPlacement.h"

#include "FormGeometry.h"

#include <QWidget>

#include <algorithm>

namespace {

// Between the window and what it opens beside.
constexpr int Gap = 8;

} // namespace

QPoint PlaceBeside(QSize size, const QRect& main, const QRect& results, const QRect& screen)
{
    // Beside something, the window may move along it to stay on the screen.
    const auto besideHorizontally = [&](int left) {
        // Since bottom() is top plus height minus 1, the upper limit is the lowest top that still
        // fits: 780 for a window 300 high on a screen of rows 0 to 1079.
        return QRect(QPoint(left, std::clamp(main.top(), screen.top(), screen.bottom() + 1 - size.height())), size);
    };
    const auto besideVertically = [&](int top) {
        return QRect(QPoint(std::clamp(results.left(), screen.left(), screen.right() + 1 - size.width()), top), size);
    };
    // The order is the preference, and the first frame wholly on the screen wins. With
    // main.right() at 799 the first one starts at 808, leaving columns 800 to 807 free.
    for (const QRect& frame :
         {besideHorizontally(main.right() + 1 + Gap), besideHorizontally(main.left() - Gap - size.width()),
          besideHorizontally(results.right() + 1 + Gap), besideHorizontally(results.left() - Gap - size.width()),
          besideVertically(results.bottom() + 1 + Gap), besideVertically(results.top() - Gap - size.height())}) {
        if (screen.contains(frame))
            return frame.topLeft();
    }
    // This frame may cover the main window. Its top is handed over unclamped, unlike those above.
    return TopLeftInside(QRect(QPoint(main.right() + 1 + Gap, main.top()), size), screen);
}

QMargins FrameMargins(const QWidget* window)
{
    // In the order QMargins takes them: left, top, right, bottom.
    return {window->geometry().left() - window->frameGeometry().left(),
            window->geometry().top() - window->frameGeometry().top(),
            window->frameGeometry().right() - window->geometry().right(),
            window->frameGeometry().bottom() - window->geometry().bottom()};
}
