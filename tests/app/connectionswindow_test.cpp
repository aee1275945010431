#include "app/connections/connectionsview.h"
#include "app/storefixture.h"
#include "ui/shell/qmlwindow.h"

#include <QGuiApplication>
#include <QPalette>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <cstdlib>
#include <memory>
#include <vector>

namespace domila::test {
namespace {

class ConnectionsWindowTest : public StoreFixture {};

// At its smallest the window cannot show the whole catalogue: the list's scroll bar shows, so the entry cut
// at the bottom does not pass for the last one.
TEST_F(ConnectionsWindowTest, AtItsSmallestTheScrollBarShowsThatMoreFollows)
{
    storeConnections({"Home", "Office"});
    ConnectionsView view(startStore());
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    std::unique_ptr<QQuickWindow> window(createQmlWindow(engine, QStringLiteral("qrc:/Domila/App/qml/ConnectionsWindow.qml"),
                                                         {{QStringLiteral("view"), QVariant::fromValue(&view)}}));
    ASSERT_NE(window, nullptr);
    window->resize(window->width(), window->minimumHeight());
    window->show();
    ASSERT_TRUE(waitUntil([&window] { return window->isExposed(); }));

    auto *list = window->findChild<QQuickItem *>(QStringLiteral("list"));
    auto *bar = window->findChild<QQuickItem *>(QStringLiteral("scrollBar"));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(bar, nullptr);
    ASSERT_GT(list->property("contentHeight").toReal(), list->height());
    const auto *handle = bar->property("contentItem").value<QQuickItem *>();
    ASSERT_NE(handle, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_GT(handle->opacity(), 0.5) << "the bar is there but its handle is drawn transparent";
}

// What lies outside the sheet is dimmed while the sheet is open, also on the dark window, where the style's own
// veil (the palette's shadow grey) would lighten it instead.
TEST_F(ConnectionsWindowTest, AnOpenSheetDimsTheWindowBehindIt)
{
    storeConnections({"Home"});
    ConnectionsView view(startStore());
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    std::unique_ptr<QQuickWindow> window(createQmlWindow(engine, QStringLiteral("qrc:/Domila/App/qml/ConnectionsWindow.qml"),
                                                         {{QStringLiteral("view"), QVariant::fromValue(&view)}}));
    ASSERT_NE(window, nullptr);
    window->show();
    ASSERT_TRUE(waitUntil([&window] { return window->isExposed(); }));
    const QPoint outsideTheSheet(4, window->height() - 4);
    const auto lightness = [&window, outsideTheSheet] { return QColor(window->grabWindow().pixel(outsideTheSheet)).lightnessF(); };
    const qreal before = lightness();

    view.add(QStringLiteral("hue"));
    EXPECT_TRUE(waitUntil([&] { return lightness() <= 0.7 * before; }, std::chrono::seconds(3)))
        << "lightness " << before << " became " << lightness();
    view.dismissSheet();
    runDeferredDeletes();
}

struct Scheme {
    const char *name;
    QColor ground;
    QColor text;
};

class ConnectionsWindowSchemeTest : public ConnectionsWindowTest, public ::testing::WithParamInterface<Scheme> {
protected:
    void TearDown() override
    {
        QGuiApplication::setPalette(QPalette());
        ConnectionsWindowTest::TearDown();
    }
};

// The window takes its ground from the desktop's palette and every text stands out from it, in a light
// scheme as in a dark one.
TEST_P(ConnectionsWindowSchemeTest, FollowsTheDesktopsLightOrDarkScheme)
{
    QPalette palette = QGuiApplication::palette();
    palette.setColor(QPalette::Window, GetParam().ground);
    palette.setColor(QPalette::WindowText, GetParam().text);
    QGuiApplication::setPalette(palette);
    storeConnections({"Home"});
    ConnectionsView view(startStore());
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    std::unique_ptr<QQuickWindow> window(createQmlWindow(engine, QStringLiteral("qrc:/Domila/App/qml/ConnectionsWindow.qml"),
                                                         {{QStringLiteral("view"), QVariant::fromValue(&view)}}));
    ASSERT_NE(window, nullptr);

    EXPECT_EQ(window->color(), GetParam().ground);
    int checked = 0;
    std::vector<QQuickItem *> items{window->contentItem()};
    while (!items.empty()) {
        const QQuickItem *item = items.back();
        items.pop_back();
        const auto below = item->childItems();
        items.insert(items.end(), below.begin(), below.end());
        if (!item->inherits("QQuickText") || !item->isVisible())
            continue;
        const QColor colour = item->property("color").value<QColor>();
        EXPECT_GT(std::abs(colour.lightness() - GetParam().ground.lightness()), 80)
            << item->property("text").toString().toStdString() << " in " << colour.name().toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 5);
}

INSTANTIATE_TEST_SUITE_P(Schemes, ConnectionsWindowSchemeTest,
                         ::testing::Values(Scheme{"Light", QColor(0xF6, 0xF5, 0xF4), QColor(0x1F, 0x1F, 0x1F)},
                                           Scheme{"Dark", QColor(0x24, 0x24, 0x24), QColor(0xEE, 0xEE, 0xEE)}),
                         [](const auto &tested) { return std::string(tested.param.name); });

} // namespace
} // namespace domila::test
