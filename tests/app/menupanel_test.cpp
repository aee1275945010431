#include "app/storefixture.h"
#include "app/panel/panelmodel.h"
#include "app/shell/menupanel.h"
#include "app/shell/trayicon.h"
#include "core/usage/usagelog.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(Domila_AppPlugin)

namespace domila::test {
namespace {

class MenuPanelTest : public StoreFixture {};

int panelOpenEvents()
{
    int count = 0;
    for (const auto &event : UsageLog::takeQueued())
        count += event.name == "panel_open";
    return count;
}

TEST_F(MenuPanelTest, ToggleReusesOnePanelAndRecordsEachOpening)
{
    storeConnections({"Home"});
    DeviceStore &devices = startStore();
    PanelModel panel(devices);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    MenuPanel menu(devices, panel, engine);
    (void)UsageLog::takeQueued();

    menu.toggle();
    ASSERT_TRUE(menu.isShown());
    const auto windowsAfterFirstShow = QGuiApplication::topLevelWindows().size();
    menu.toggle();
    EXPECT_FALSE(menu.isShown());
    menu.toggle();
    EXPECT_TRUE(menu.isShown());
    EXPECT_EQ(QGuiApplication::topLevelWindows().size(), windowsAfterFirstShow);
    EXPECT_EQ(panelOpenEvents(), 2);

    menu.close();
    EXPECT_FALSE(menu.isShown());
    menu.close();
    EXPECT_EQ(panelOpenEvents(), 0);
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
                EXPECT_NEAR(qAlpha(idle.pixel(x, y)), 191, 2) << x << "," << y;
            }
    EXPECT_GT(opaque, 0) << "the icon drew nothing";
}

} // namespace
} // namespace domila::test
