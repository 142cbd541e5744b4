// A line of text that acts as a link: a click, or Enter or Space while it has
// the focus, reports Clicked.
#pragma once

#include <QLabel>

class TStaticText : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

signals:
    void Clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
