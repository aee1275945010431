#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace domila {

// The panel window's transparent margin around the visible panel, room for the shadow it draws:
// left, right and bottom; the top edge of the panel touches the window's top.
inline constexpr int panelShadowMargin = 28;

// Where the panel window's top-left corner hangs for a tray icon at iconGeometry (or a 1×1 rectangle
// at the pointer when the tray reports no geometry): 8 points left of the icon and 2 points up into it,
// so the panel's top edge meets the icon. It stays 4 points inside the screen's available area and
// grows downwards: a taller panel keeps its top edge where it was.
[[nodiscard]] QPoint panelPosition(const QRect &iconGeometry, const QSize &windowSize, const QRect &available);

// Where the panel hangs when neither the tray nor the pointer tells where the icon is: a 1×1 rectangle
// at the top right corner of the available area, where trays usually sit.
[[nodiscard]] QRect screenCornerAnchor(const QRect &available);

// The tallest panel window that fits between its top edge under the icon and the bottom of the available
// area; the device list scrolls beyond that.
[[nodiscard]] int largestPanelHeight(const QRect &iconGeometry, const QRect &available);

} // namespace domila
