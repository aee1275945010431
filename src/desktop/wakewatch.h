#pragma once

#include <QDBusConnection>
#include <QNetworkInformation>
#include <QObject>

#include <functional>

namespace domila {

// Whether a change of the network's reachability means it came back: Online after being down or local
// only. The first answer after start (from Unknown) is no return.
[[nodiscard]] bool networkCameBack(QNetworkInformation::Reachability before, QNetworkInformation::Reachability now);

// Tells when what the program shows may have gone stale without any change being pushed: the computer
// woke from sleep (logind's PrepareForSleep(false), heard only from org.freedesktop.login1 itself) or
// the network came back.
class WakeWatch : public QObject {
    Q_OBJECT

public:
    // The bus logind is on; tests give a private one.
    explicit WakeWatch(QDBusConnection bus = QDBusConnection::systemBus(), QObject *parent = nullptr);

Q_SIGNALS:
    void awake();

private Q_SLOTS:
    void prepareForSleep(bool sleeping);

private:
    void reachabilityChanged(QNetworkInformation::Reachability reachability);

    QNetworkInformation::Reachability m_reachability = QNetworkInformation::Reachability::Unknown;
};

// Calls awake whenever the computer wakes or the network comes back, from a second after the program
// is up: the watch costs a D-Bus call and a network library (GIO where NetworkManager does not run),
// which must not delay the first icon or window. It lives as long as context.
void watchWakingSoon(QObject *context, std::function<void()> awake);

} // namespace domila
