#include "app/eventloop.h"
#include "desktop/wakewatch.h"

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

void settle()
{
    waitUntil([] { return false; }, std::chrono::milliseconds(300));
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
    settle();
    EXPECT_EQ(awake.count(), 0);

    QDBusConnection logind = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("logind"));
    ASSERT_TRUE(logind.registerService(QStringLiteral("org.freedesktop.login1")));
    // Qt learns the name's new owner from the bus a little later; until then it drops the signal.
    for (int attempt = 0; attempt < 50 && awake.count() == 0; ++attempt) {
        announceSleep(logind, false);
        waitUntil([&] { return awake.count() > 0; }, std::chrono::milliseconds(200));
    }
    EXPECT_GT(awake.count(), 0);

    settle();
    const auto heard = awake.count();
    announceSleep(logind, true);
    settle();
    EXPECT_EQ(awake.count(), heard);
    QDBusConnection::disconnectFromBus(QStringLiteral("impostor"));
    QDBusConnection::disconnectFromBus(QStringLiteral("logind"));
}

TEST(WakeWatch, OnlyANetworkThatWasDownOrLocalComesBack)
{
    using enum QNetworkInformation::Reachability;
    struct Change {
        QNetworkInformation::Reachability before, now;
        bool back;
    };
    for (const Change change : {Change{Disconnected, Online, true}, Change{Local, Online, true}, Change{Site, Online, true},
                                Change{Unknown, Online, false}, Change{Online, Online, false}, Change{Online, Disconnected, false},
                                Change{Disconnected, Local, false}})
        EXPECT_EQ(networkCameBack(change.before, change.now), change.back)
            << static_cast<int>(change.before) << " -> " << static_cast<int>(change.now);
}

// The watch is not there while the program starts; a moment later it is, owned by its context, and what it
// hears reaches the context's callback.
TEST(WakeWatch, StartsAMomentAfterTheProgramAndBelongsToItsContext)
{
    int woken = 0;
    QObject context;
    watchWakingSoon(&context, [&woken] { ++woken; });
    EXPECT_EQ(context.findChild<WakeWatch *>(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return context.findChild<WakeWatch *>() != nullptr; }, std::chrono::seconds(5)));
    Q_EMIT context.findChild<WakeWatch *>()->awake();
    EXPECT_EQ(woken, 1);
}

} // namespace
} // namespace domila::test
