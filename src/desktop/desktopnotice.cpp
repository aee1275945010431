/*
 * Shows a notice with a blocking D-Bus call on the session bus, and writes it to standard error
 * when the service is missing or answers with an error.
 */
#include "desktop/desktopnotice.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QTextStream>
#include <QVariantMap>

namespace domila {

void showDesktopNotice(const QString &summary, const QString &body)
{
    QDBusInterface notifications(QStringLiteral("org.freedesktop.Notifications"),
                                 QStringLiteral("/org/freedesktop/Notifications"),
                                 QStringLiteral("org.freedesktop.Notifications"), QDBusConnection::sessionBus());
    if (notifications.isValid()) {
        // Id 0 replaces no earlier notice, and the timeout of -1 leaves the duration to the
        // server.
        const QDBusReply<uint> reply = notifications.call(
            QStringLiteral("Notify"), QStringLiteral("Domila"), 0u, QStringLiteral("domila"), summary, body,
            QStringList(), QVariantMap(), -1);
        if (reply.isValid())
            return;
    }
    QTextStream(stderr) << summary << ": " << body << Qt::endl;
}

} // namespace domila
