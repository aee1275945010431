#include "app/shell/qmlwindowsondemand.h"

#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <gtest/gtest.h>

#include <vector>

namespace domila::test {
namespace {

// The desktop's notification service on the test's session bus, recording each notice it is sent.
class FakeNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Notice {
        QString summary;
        QString body;
    };

    // False when the session bus is missing or another program serves notices already.
    bool start()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        // The object is exported only once the name has been acquired.
        return bus.registerService(QStringLiteral("org.freedesktop.Notifications"))
            && bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this, QDBusConnection::ExportAllSlots);
    }

    // Gives the name back, so that the next case can register it again.
    ~FakeNotifications() override
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
        bus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
    }

    std::vector<Notice> notices;

public slots:
    // The parameter types form the D-Bus signature that callers use, so they must stay as they
    // are, unused ones included.
    uint Notify(const QString &, uint, const QString &, const QString &summary, const QString &body,
                const QStringList &, const QVariantMap &, int)
    {
        notices.push_back({summary, body});
        return static_cast<uint>(notices.size());
    }
};

const QString panel = QStringLiteral("qrc:/Domila/App/PanelWindow.qml");

// A broken installation opens no window and tells the user once why, rather than doing nothing at all.
TEST(QmlWindowsOnDemandTest, AMissingOrBrokenLibraryIsToldOnceInADesktopNotice)
{
    struct Case {
        const char *label;
        OwnLibrary library;
        QString failure;
    };
    // The first library does not exist. The second one loads but lacks the entry, which reaches
    // the later of the two failures.
    const std::vector<Case> cases{
        {"no such file", {"/nonexistent/libdomila-windows.so", "../lib/none.so", "domila_open_qml_windows"},
         QStringLiteral("/nonexistent/libdomila-windows.so could not be loaded: ")},
        {"no such entry", {"libc.so.6", "../lib/none.so", "domila_no_such_entry"},
         QStringLiteral("libc.so.6 has no domila_no_such_entry")},
    };
    for (const auto &[label, library, failure] : cases) {
        SCOPED_TRACE(label);
        // Declared before the windows, so the service is there for as long as they are.
        FakeNotifications notifications;
        ASSERT_TRUE(notifications.start());
        QmlWindowsOnDemand windows(library);
        EXPECT_EQ(windows.create(panel, {}), nullptr);
        // The second attempt fails in the same way but must not send another notice.
        EXPECT_EQ(windows.create(panel, {}), nullptr);
        EXPECT_FALSE(windows.made());
        // Counted without running the event loop, so the notice must have arrived by the time
        // create() returns.
        ASSERT_EQ(notifications.notices.size(), 1u);
        EXPECT_EQ(notifications.notices[0].summary, QStringLiteral("Domila’s windows are missing"));
        // Only the beginning and the end are compared, because the system's own loading error may
        // stand between them.
        EXPECT_TRUE(notifications.notices[0].body.startsWith(
            QStringLiteral("The panel and the Connections window cannot open (") + failure))
            << notifications.notices[0].body.toStdString();
        EXPECT_TRUE(notifications.notices[0].body.endsWith(QStringLiteral("). Reinstalling Domila brings them back.")));
    }
}

} // namespace
} // namespace domila::test

#include "qmlwindowsondemand_test.moc"
