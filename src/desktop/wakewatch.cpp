#include "desktop/wakewatch.h"

#include <QTimer>

#include <chrono>

namespace domila {

namespace {

constexpr std::chrono::seconds watchAfterStart{1};

} // namespace

WakeWatch::WakeWatch(QDBusConnection bus, QObject *parent)
    : QObject(parent)
{
    // Naming the service makes Qt accept the signal only from the name's owner.
    bus.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
                SLOT(prepareForSleep(bool)));
    // NetworkManager is asked over the D-Bus connection the program already has; GLib's monitor, which
    // Qt would otherwise pick first, loads GIO and its modules, and is kept for systems without it.
    if (QNetworkInformation::loadBackendByName(u"networkmanager")
        || QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        const auto *network = QNetworkInformation::instance();
        m_reachability = network->reachability();
        connect(network, &QNetworkInformation::reachabilityChanged, this, &WakeWatch::reachabilityChanged);
    }
}

void WakeWatch::prepareForSleep(bool sleeping)
{
    if (!sleeping)
        Q_EMIT awake();
}

bool networkCameBack(QNetworkInformation::Reachability before, QNetworkInformation::Reachability now)
{
    using Reachability = QNetworkInformation::Reachability;
    return now == Reachability::Online && before != Reachability::Online && before != Reachability::Unknown;
}

void WakeWatch::reachabilityChanged(QNetworkInformation::Reachability reachability)
{
    const bool back = networkCameBack(m_reachability, reachability);
    m_reachability = reachability;
    if (back)
        Q_EMIT awake();
}

void watchWakingSoon(QObject *context, std::function<void()> awake)
{
    QTimer::singleShot(watchAfterStart, context, [context, awake = std::move(awake)] {
        auto *wake = new WakeWatch(QDBusConnection::systemBus(), context);
        QObject::connect(wake, &WakeWatch::awake, context, awake);
    });
}

} // namespace domila
