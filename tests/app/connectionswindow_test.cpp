#include "app/connections/connectionsview.h"
#include "app/scheme.h"
#include "app/storefixture.h"
#include "support/scopedenvironment.h"
#include "ui/shell/qmlwindow.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <memory>

namespace domila::test {
namespace {

// The connections window of a store with one or two connections.
class ConnectionsWindowTest : public StoreFixture {
protected:
    std::unique_ptr<QQuickWindow> openWindow(const std::vector<std::string> &connections)
    {
        storeConnections(connections);
        view = std::make_unique<ConnectionsView>(startStore());
        engine.addImportPath(QStringLiteral("qrc:/"));
        std::unique_ptr<QQuickWindow> window(createQmlWindow(engine, QStringLiteral("qrc:/Domila/App/qml/ConnectionsWindow.qml"),
                                                             {{QStringLiteral("view"), QVariant::fromValue(view.get())}}));
        if (window)
            window->show();
        return window;
    }

    std::unique_ptr<ConnectionsView> view;
    QQmlEngine engine;
};

// At its smallest the window cannot show the whole catalogue: the list's scroll bar shows, so the entry cut
// at the bottom does not pass for the last one.
TEST_F(ConnectionsWindowTest, AtItsSmallestTheScrollBarShowsThatMoreFollows)
{
    const auto window = openWindow({"Home", "Office"});
    ASSERT_NE(window, nullptr);
    window->resize(window->width(), window->minimumHeight());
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
    const auto window = openWindow({"Home"});
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(waitUntil([&window] { return window->isExposed(); }));
    const QPoint outsideTheSheet(4, window->height() - 4);
    const auto lightness = [&window, outsideTheSheet] { return QColor(window->grabWindow().pixel(outsideTheSheet)).lightnessF(); };
    const qreal before = lightness();

    view->add(QStringLiteral("hue"));
    EXPECT_TRUE(waitUntil([&] { return lightness() <= 0.7 * before; }, std::chrono::seconds(3)))
        << "lightness " << before << " became " << lightness();
    view->dismissSheet();
    runDeferredDeletes();
}

// Whether the open sheet shows its kind's own section, loaded from beside the kind's sheet model.
bool sectionShown(QQuickWindow &window)
{
    const auto objects = window.findChildren<QObject *>();
    return std::ranges::any_of(objects, [](const QObject *object) {
        const auto *section = object->property("item").value<QObject *>();
        return qstrcmp(object->metaObject()->className(), "QQuickLoader") == 0 && section && section->property("sheet").isValid();
    });
}

TEST_F(ConnectionsWindowTest, EveryKindsSectionLoadsIntoItsSheet)
{
    // Hue's sheet looks for bridges as it opens; nothing may leave this machine.
    const ScopedEnvironment hueDiscovery{"DOMILA_HUE_DISCOVERY_URL", "http://127.0.0.1:9/"};
    const auto window = openWindow({"Home"});
    ASSERT_NE(window, nullptr);
    for (const ConnectorKind kind : allConnectorKinds) {
        SCOPED_TRACE(std::string(rawValue(kind)));
        view->add(QString::fromUtf8(rawValue(kind)));
        EXPECT_TRUE(waitUntil([&window] { return sectionShown(*window); }));
        view->dismissSheet();
        runDeferredDeletes();
        EXPECT_FALSE(sectionShown(*window));
    }
}

class ConnectionsWindowSchemeTest : public ConnectionsWindowTest, public ::testing::WithParamInterface<Scheme> {};

// The window takes its ground from the desktop's palette and every text stands out from it, in a light
// scheme as in a dark one.
TEST_P(ConnectionsWindowSchemeTest, FollowsTheDesktopsLightOrDarkScheme)
{
    const UsedScheme scheme(GetParam());
    const auto window = openWindow({"Home"});
    ASSERT_NE(window, nullptr);

    EXPECT_EQ(window->color(), GetParam().ground);
    EXPECT_GT(expectTextsStandOut(window->contentItem(), GetParam().ground), 5);
}

INSTANTIATE_TEST_SUITE_P(Schemes, ConnectionsWindowSchemeTest, lightAndDark, schemeName);

} // namespace
} // namespace domila::test
