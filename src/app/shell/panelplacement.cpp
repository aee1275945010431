/*
 * Works out the panel's place with plain arithmetic: edges derived from the icon, then clamped to
 * the free area. Position and height limit share anchorTop(), so they agree on where the panel
 * starts.
 */
#include "app/shell/panelplacement.h"

#include <algorithm>

namespace domila {

namespace {

constexpr int screenMargin = 4;
constexpr int iconOffset = 8;
constexpr int iconOverlap = 2;

int clampedLeft(int x, int width, const QRect &available)
{
    // The right limit is applied last, so a window wider than the area sticks out on the left.
    x = std::max(x, available.left() + screenMargin);
    return std::min(x, available.left() + available.width() - width - screenMargin);
}

int clampedTop(int y, int height, const QRect &available)
{
    // Only a panel that would run off the bottom moves up, and never above the available area.
    const int lowest = available.top() + available.height() - height - screenMargin;
    return std::max(std::min(y, lowest), available.top() + screenMargin);
}

int anchorTop(const QRect &iconGeometry)
{
    return iconGeometry.top() + iconGeometry.height() - iconOverlap;
}

} // namespace

QPoint panelPosition(const QRect &iconGeometry, const QSize &windowSize, const QRect &available)
{
    // The shadow margin is taken off so that the visible panel is 8 left of the icon: 1000 - 8 -
    // 28 = 964.
    const int anchorX = iconGeometry.left() - iconOffset - panelShadowMargin;
    return {clampedLeft(anchorX, windowSize.width(), available), clampedTop(anchorTop(iconGeometry), windowSize.height(), available)};
}

QRect screenCornerAnchor(const QRect &available)
{
    return {available.topRight(), QSize(1, 1)};
}

int largestPanelHeight(const QRect &iconGeometry, const QRect &available)
{
    // An icon at top 0 and 24 high puts the edge at 22; in an area from 0 to 1040 that leaves 1040
    // - 4 - 22 = 1014.
    const int top = std::max(anchorTop(iconGeometry), available.top() + screenMargin);
    return available.top() + available.height() - screenMargin - top;
}

} // namespace domila
