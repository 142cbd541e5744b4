// SPDX-License-Identifier: MIT
// The stored layout's geometry on this screen: positions, sizes and font
// heights scaled from the resolution they are stored at, the window centred
// on the screen, and the credit strip docked along the bottom edge.
#pragma once

#include <QObject>

class QWidget;

class TFormGeometry : public QObject {
    Q_OBJECT

public:
    // Scales `form`'s stored layout to its screen and keeps `bottomStrip`
    // docked to the form's bottom edge, full width, as the form is resized.
    TFormGeometry(QWidget* form, QWidget* bottomStrip);

    // Places the form in the centre of its screen's available area.
    void CentreOnScreen() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ScaleFromStoredLayout() const;
    void Arrange() const;

    QWidget* Form;
    QWidget* BottomStrip;
};
