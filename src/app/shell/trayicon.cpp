/*
 * Renders the tray picture at a fixed size and, for the idle state, paints it once more with
 * reduced opacity.
 */
#include "app/shell/trayicon.h"

#include <QPainter>
#include <QPixmap>

namespace domila {

namespace {

constexpr int iconSize = 64;
constexpr qreal idleOpacity = 0.75;

} // namespace

QIcon trayIcon(bool anyPowered)
{
    const QPixmap full = QIcon(QStringLiteral(":/Domila/Tray/menubar.svg")).pixmap(iconSize, iconSize);
    if (anyPowered)
        return QIcon(full);
    QPixmap dimmed(full.size());
    // A new pixmap's content is undefined, so it is cleared before painting.
    dimmed.fill(Qt::transparent);
    QPainter painter(&dimmed);
    painter.setOpacity(idleOpacity);
    painter.drawPixmap(0, 0, full);
    painter.end();
    return QIcon(dimmed);
}

} // namespace domila
