// SPDX-License-Identifier: MIT
// Check boxes and radio buttons that show on the palette in use. Fusion fills
// their indicators with the field colour and outlines them in a shade of the
// window colour: on a dark palette an unchecked one reads at about 1.2:1
// against the window and all but disappears, and even on Fusion's own light
// palette the outline reads at only 2.1:1.
#pragma once

#include <QPixmap>
#include <QProxyStyle>

// The contrast the outline of a control one must see needs against what it
// stands on (WCAG 1.4.11); a disabled control's is allowed to fade, but not
// away.
inline constexpr double IndicatorContrast = 3.0;
inline constexpr double DisabledIndicatorContrast = 2.0;

// Fusion, with the indicators of check boxes and radio buttons (those of
// checkable menu entries and list items among them) outlined in the nearest
// tone of Fusion's own that reads on the window and on the field colour: the
// highlight's under the keyboard focus. An indicator taller than its control
// is made as tall as the control, so no edge of it is cut. The icons of the
// overflow buttons of menu bars and tool bars, which show only where a bar is
// too narrow for its entries, are read when first drawn: Qt tries every image
// plug-in on the system on them, which cost the window's start about 1.5 ms.
class TReadableIndicatorsStyle : public QProxyStyle {
    Q_OBJECT

public:
    // `fusion`, of which this style takes ownership.
    explicit TReadableIndicatorsStyle(QStyle* fusion);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    [[nodiscard]] QRect subElementRect(SubElement element, const QStyleOption* option,
                                       const QWidget* widget = nullptr) const override;
    [[nodiscard]] QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                                     const QWidget* widget = nullptr) const override;
};

// Puts the application's style under TReadableIndicatorsStyle where it is
// Fusion, the style Qt falls back on and gtk and most desktops without a
// style of their own use; any other style keeps its own indicators. Called
// before the first window is built, it costs no widget a second polish.
void UseReadableIndicators();

// Fusion draws the frame of a group box from a PNG file of Qt's, which
// QPixmap's loader reads only after it has loaded every image plug-in on the
// system to ask each whether the file is theirs (about 1.5 ms as the window
// starts, the plug-ins' libraries with them). This reads it with Qt's own PNG
// reader alone into the pixmap cache, under the key the loader looks for
// first: Fusion then draws the same pixels from there. Where a version of Qt
// keys its cache otherwise, Fusion reads the file itself, as before. Returns
// the pixmap in the cache, empty where the file could not be read.
QPixmap ReadFusionGroupBoxFrame();
// The file Fusion draws a group box's frame from.
[[nodiscard]] QString FusionGroupBoxFrameFile();
