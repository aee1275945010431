/*
 * Emits awake() when the computer resumes from sleep or the network comes back online. The
 * constructor subscribes to login1's PrepareForSleep signal and, if a backend loads, to Qt's
 * reachability changes. The two sources are independent, so one resume can emit awake() twice.
 */
#include "ui/shell/wakewatch.h"

namespace domila {

WakeWatch::WakeWatch(QDBusConnection bus, QObject *parent)
    : QObject(parent)
{
    // Naming the service makes Qt accept the signal only from the name's owner.
    bus.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
                SLOT(prepareForSleep(bool)));
    if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        const auto *network = QNetworkInformation::instance();
        m_reachability = network->reachability();
        connect(network, &QNetworkInformation::reachabilityChanged, this, &WakeWatch::reachabilityChanged);
    }
}

void WakeWatch::prepareForSleep(bool sleeping)
{
    // The signal carries true before sleeping and false after resuming.
    if (!sleeping)
        Q_EMIT awake();
}

void WakeWatch::reachabilityChanged(QNetworkInformation::Reachability reachability)
{
    // Disconnected, Local or Site to Online counts as a return; Unknown to Online does not, as
    // nothing was known to be lost.
    const bool back = reachability == QNetworkInformation::Reachability::Online
        && m_reachability != QNetworkInformation::Reachability::Online && m_reachability != QNetworkInformation::Reachability::Unknown;
    m_reachability = reachability;
    if (back)
        Q_EMIT awake();
}

} // namespace domila
