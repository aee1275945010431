#include "app/shell/panelplacement.h"

#include <algorithm>

namespace domila {

namespace {

constexpr int screenMargin = 4;
constexpr int iconOffset = 8;
constexpr int iconOverlap = 2;

int clampedLeft(int x, int width, const QRect &available)
{
    x = std::max(x, available.left() + screenMargin);
    return std::min(x, available.left() + available.width() - width - screenMargin);
}

int clampedTop(int y, int height, const QRect &available)
{
    // Only a panel that would run off the bottom moves up, and never above the available area.
    const int lowest = available.top() + available.height() - height - screenMargin;
    return std::max(std::min(y, lowest), available.top() + screenMargin);
}

} // namespace

QPoint panelPosition(const QRect &iconGeometry, const QSize &windowSize, const QRect &available)
{
    const int anchorX = iconGeometry.left() - iconOffset - panelShadowMargin;
    const int anchorY = iconGeometry.top() + iconGeometry.height() - iconOverlap;
    return {clampedLeft(anchorX, windowSize.width(), available), clampedTop(anchorY, windowSize.height(), available)};
}

} // namespace domila
