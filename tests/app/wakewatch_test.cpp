#include "app/eventloop.h"
#include "ui/shell/wakewatch.h"

#include <QDBusMessage>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace domila::test {
namespace {

void announceSleep(QDBusConnection &from, bool sleeping)
{
    auto signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"), QStringLiteral("org.freedesktop.login1.Manager"),
                                             QStringLiteral("PrepareForSleep"));
    signal << sleeping;
    ASSERT_TRUE(from.send(signal));
}

// logind's signal on a private bus: heard from the name's owner only, and only when sleep ends.
TEST(WakeWatch, WakingIsHeardFromLogindAlone)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected());
    WakeWatch wake(bus);
    QSignalSpy awake(&wake, &WakeWatch::awake);

    QDBusConnection impostor = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("impostor"));
    announceSleep(impostor, false);
    QDBusConnection logind = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("logind"));
    ASSERT_TRUE(logind.registerService(QStringLiteral("org.freedesktop.login1")));
    // Qt learns the name's new owner from the bus; give it the time to.
    waitUntil([] { return false; }, std::chrono::milliseconds(300));
    announceSleep(logind, true);
    announceSleep(logind, false);

    EXPECT_TRUE(waitUntil([&] { return awake.count() >= 1; }, std::chrono::seconds(5)));
    waitUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(awake.count(), 1);
    QDBusConnection::disconnectFromBus(QStringLiteral("impostor"));
    QDBusConnection::disconnectFromBus(QStringLiteral("logind"));
}

} // namespace
} // namespace domila::test
