/*
 * Checks the life of the tray panel and the look of the tray icon. The panel is built at its first
 * opening, reused while it is there, and deleted after staying hidden for a delay. Tests shorten
 * that delay and run the event loop to let it pass.
 */
#include "app/storefixture.h"
#include "app/panel/panelmodel.h"
#include "app/shell/idlerelease.h"
#include "app/shell/menupanel.h"
#include "app/shell/qmlwindowsondemand.h"
#include "app/shell/trayicon.h"
#include "core/usage/usagelog.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <gtest/gtest.h>

#include <memory>

namespace domila::test {
namespace {

// The tray presence of a store with one connection, its panel let go after the given delay.
class MenuPanelTest : public StoreFixture {
protected:
    // Built in this order because the model refers to the store, and the menu to both and to the
    // windows.
    MenuPanel &makeMenu(std::chrono::milliseconds releaseAfter = IdleRelease::defaultDelay)
    {
        storeConnections({"Home"});
        DeviceStore &devices = startStore();
        panelModel = std::make_unique<PanelModel>(devices);
        menuPanel = std::make_unique<MenuPanel>(devices, *panelModel, windows, releaseAfter);
        return *menuPanel;
    }

    // Declared first so that it is destroyed last, after the menu that refers to it.
    QmlWindowsOnDemand windows;
    std::unique_ptr<PanelModel> panelModel;
    std::unique_ptr<MenuPanel> menuPanel;
};

// Counts the openings since the queue was last emptied, and empties it again, so a second call
// starts from zero.
int panelOpenEvents()
{
    int count = 0;
    for (const auto &event : UsageLog::takeQueued())
        count += event.name == "panel_open";
    return count;
}

TEST_F(MenuPanelTest, ToggleReusesOnePanelAndRecordsEachOpening)
{
    MenuPanel &menu = makeMenu();
    (void)UsageLog::takeQueued();

    menu.toggle();
    ASSERT_TRUE(menu.isShown());
    const auto windowsAfterFirstShow = QGuiApplication::topLevelWindows().size();
    menu.toggle();
    EXPECT_FALSE(menu.isShown());
    menu.toggle();
    EXPECT_TRUE(menu.isShown());
    // An unchanged number of top-level windows shows that the second opening made no new one.
    EXPECT_EQ(QGuiApplication::topLevelWindows().size(), windowsAfterFirstShow);
    // Three toggles open, close and open, which makes two openings.
    EXPECT_EQ(panelOpenEvents(), 2);

    menu.close();
    EXPECT_FALSE(menu.isShown());
    // Closing a closed panel must be harmless and record nothing.
    menu.close();
    EXPECT_EQ(panelOpenEvents(), 0);
}

TEST_F(MenuPanelTest, NothingIsBuiltBeforeTheFirstOpeningAndAClosedPanelIsLetGoThenBuiltAgain)
{
    MenuPanel &menu = makeMenu(std::chrono::milliseconds(100));
    EXPECT_FALSE(menu.isBuilt());
    EXPECT_FALSE(windows.made()) << "no QML runs before the panel is first opened";

    menu.toggle();
    ASSERT_TRUE(menu.isShown());
    menu.toggle();
    EXPECT_TRUE(menu.isBuilt()) << "a closed panel stays a while, for a quick second opening";
    EXPECT_TRUE(waitUntil([&menu] { return !menu.isBuilt(); }));

    menu.toggle();
    EXPECT_TRUE(menu.isShown());
}

// A window hidden for the delay is deleted; one shown again within it stays.
TEST(IdleRelease, LetsGoOfAWindowOnlyAfterItStayedHidden)
{
    QmlWindowsOnDemand windows;
    IdleRelease release(windows, std::chrono::milliseconds(100));
    // QPointer turns null when the window is deleted, which is how the test notices the release.
    QPointer<QWindow> window = new QWindow;
    release.watch(window);
    window->show();

    window->hide();
    // A condition that never holds makes this a plain pause that keeps timers running.
    waitUntil([] { return false; }, std::chrono::milliseconds(50));
    window->show();
    // 200 ms outlasts the 100 ms delay, so a countdown left over from the first hiding would have
    // deleted the window by now.
    waitUntil([] { return false; }, std::chrono::milliseconds(200));
    ASSERT_FALSE(window.isNull()) << "shown again within the delay, the window stays";

    window->hide();
    EXPECT_TRUE(waitUntil([&window] { return window.isNull(); }));
}

TEST(TrayIcon, IsDrawnAtThreeQuartersOpacityWhileNothingIsOn)
{
    const QImage on = trayIcon(true).pixmap(64, 64).toImage();
    const QImage idle = trayIcon(false).pixmap(64, 64).toImage();
    ASSERT_EQ(on.size(), idle.size());
    int opaque = 0;
    for (int y = 0; y < on.height(); ++y)
        for (int x = 0; x < on.width(); ++x)
            if (qAlpha(on.pixel(x, y)) == 255) {
                ++opaque;
                // Three quarters of 255 is 191.25, hence 191 with a little room for rounding. Only
                // pixels fully opaque in the lit icon are compared, as soft edges have lower
                // values.
                EXPECT_NEAR(qAlpha(idle.pixel(x, y)), 191, 2) << x << "," << y;
            }
    // Without this, an empty picture would pass, since the loop would compare nothing.
    EXPECT_GT(opaque, 0) << "the icon drew nothing";
}

} // namespace
} // namespace domila::test
