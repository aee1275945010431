#include "desktop/singleinstance.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace domila;

TEST(SingleInstance, ALaterStartHandsItsArgumentsToTheRunningOne)
{
    QTemporaryDir runtime;
    const QString socket = runtime.filePath("domila.socket");
    SingleInstance running(socket);
    ASSERT_TRUE(running.listen());
    QSignalSpy received(&running, &SingleInstance::argumentsReceived);

    // The second start runs in another process in real use; a second object on the same socket is the same road.
    EXPECT_TRUE(SingleInstance(socket).handOver({"--toggle-panel"}));

    ASSERT_TRUE(received.wait(5000));
    EXPECT_EQ(received.takeFirst().at(0).toStringList(), QStringList{"--toggle-panel"});
    // Two starts at the same moment: the one that finds a live socket does not take it over.
    EXPECT_FALSE(SingleInstance(socket).listen());
    EXPECT_TRUE(SingleInstance(socket).handOver({}));
}

TEST(SingleInstance, WithoutARunningInstanceNothingIsHandedOverAndAStaleSocketIsReplaced)
{
    QTemporaryDir runtime;
    const QString socket = runtime.filePath("domila.socket");
    EXPECT_FALSE(SingleInstance(socket).handOver({"--toggle-panel"}));

    QFile stale(socket);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly)); // what a crashed instance leaves behind
    stale.close();
    SingleInstance next(socket);
    ASSERT_TRUE(next.listen());
    QSignalSpy received(&next, &SingleInstance::argumentsReceived);
    EXPECT_TRUE(SingleInstance(socket).handOver({"--toggle-panel"}));
    EXPECT_TRUE(received.wait(5000));
}
