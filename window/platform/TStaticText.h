// SPDX-License-Identifier: MIT
// A line of text that acts as a link: a click, or Enter or Space while it has
// the focus, reports Clicked. Assistive tools see it as a link they can press.
#pragma once

#include <QLabel>

class TStaticText : public QLabel {
    Q_OBJECT

public:
    explicit TStaticText(QWidget* parent = nullptr);

    // Reports Clicked, as a click does.
    void Click();

signals:
    void Clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
