/*
 * Runs the desktop widget host against fake services and checks its windows, its widgets.json and
 * how often it lists devices. Most tests write widgets.json first, then build a WidgetHost on that
 * path and call start(), because the host takes its widgets from the file. Results arrive through
 * the event loop, so the tests poll with waitUntil before they compare. They look at a widget
 * through its window's "frame" property and at saved state by loading the file again. The last two
 * tests start the widgets program as a process of its own and judge it by its exit code and by
 * whether it wrote the file.
 */
#include "widgets/host/widgethost.h"

#include "app/eventloop.h"
#include "app/scheme.h"
#include "core/actions/reloadsignal.h"
#include "desktop/singleinstance.h"
#include "connectors/homeassistant/fakehomeassistant.h"
#include "connectors/homeassistant/fakehomeassistantsocket.h"
#include "support/process.h"
#include "widgets/fixture/widgetfixture.h"
#include "widgets/configuration/widgetsfile.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <fstream>

// Statically linked QML plugins register their types only when something refers to them; without
// these two imports the linker may drop them and the engine would not find the modules.
Q_IMPORT_QML_PLUGIN(Domila_UiPlugin)
Q_IMPORT_QML_PLUGIN(Domila_WidgetsPlugin)

namespace domila {
namespace {

// The members here outlive the WidgetHost, which is a local of each test body, so the engine is
// still there when the host is destroyed.
class WidgetHostTest : public test::WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        // The QML modules are compiled in as resources, so the engine has to search there as well
        // as on disk.
        engine.addImportPath(QStringLiteral("qrc:/"));
        service->devices = {test::sampleAc("a"), test::sampleTv("t")};
    }

    // The first widget's window on the desktop, or none.
    [[nodiscard]] static QQuickWindow *widgetWindow()
    {
        const auto windows = QGuiApplication::topLevelWindows();
        // Asking an object for a property it lacks gives an invalid QVariant, which tells widget
        // windows from other top-level ones. Qt promises no useful order for the list, so the
        // tests using this place a single widget.
        const auto found = std::find_if(windows.begin(), windows.end(), [](QWindow *each) { return each->property("frame").isValid(); });
        return found == windows.end() ? nullptr : qobject_cast<QQuickWindow *>(*found);
    }

    // Reads the listing count under the service's mutex, since listings may run on another thread
    // while a test polls.
    [[nodiscard]] int built()
    {
        std::lock_guard lock(service->mutex);
        return service->built;
    }

    QQmlEngine engine;
    std::filesystem::path path = container.path() / "widgets.json";
};

TEST_F(WidgetHostTest, AReloadRequestFromAnyProgramRebuildsEveryWidgetAndToggle)
{
    // Mixes kinds, sizes and toggles, so that a listing made per widget or per kind would push the
    // count past one.
    WidgetsFile::save(path, {{{WidgetKind::television, WidgetFamily::medium, std::nullopt, DesktopPosition{10, 10}},
                              {WidgetKind::television, WidgetFamily::small, std::nullopt, DesktopPosition{200, 10}},
                              {WidgetKind::airConditioner, WidgetFamily::large, std::nullopt, DesktopPosition{10, 200}},
                              {WidgetKind::airConditioner, WidgetFamily::small, std::nullopt, DesktopPosition{200, 200}}},
                             {{WidgetKind::airConditioner, std::nullopt}, {WidgetKind::television, std::nullopt}}});
    WidgetHost host(path, engine, fakes.hub());
    host.start();
    // One listing for the four widgets and two toggles together; the devices to choose from wait for a menu.
    constexpr int listingsPerRound = 1;
    ASSERT_TRUE(test::waitUntil([&] { return built() == listingsPerRound; }));

    // The count is cumulative: 1 after the start and 2 after the reload, so the six items share
    // one listing again.
    requestReload();
    ASSERT_TRUE(test::waitUntil([&] { return built() == 2 * listingsPerRound; }));
    test::runDeferredDeletes();
}

TEST_F(WidgetHostTest, WhatIsAddedIsSavedAndAnUnreadableFileIsKeptAside)
{
    // The outer brace is never closed, so this is not valid JSON. The temporary stream closes at
    // the end of the statement, which puts the bytes on disk before the host reads them.
    std::ofstream(path) << "{\"widgets\": [{\"kind\": \"Fridge\"}]";
    WidgetHost host(path, engine, fakes.hub());
    host.start();
    EXPECT_TRUE(host.configuration().empty());

    host.addWidget(WidgetKind::television);
    host.addControl(WidgetKind::airConditioner);
    // Additions get defaults: the small size, no chosen device and the position 40, 40.
    const WidgetsConfiguration expected{{{WidgetKind::television, WidgetFamily::small, std::nullopt, DesktopPosition{40, 40}}},
                                        {{WidgetKind::airConditioner, std::nullopt}}};
    EXPECT_EQ(host.configuration(), expected);
    EXPECT_EQ(WidgetsFile::load(path), expected);

    // Two additions save twice, yet one copy is expected: the first save sets the unreadable file
    // aside, and the second finds a readable one.
    int aside = 0;
    for (const auto &entry : std::filesystem::directory_iterator(container.path()))
        aside += entry.path().filename().string().starts_with("widgets.json.unreadable-") ? 1 : 0;
    EXPECT_EQ(aside, 1);
    test::runDeferredDeletes();
}

TEST_F(WidgetHostTest, AWidgetMovedOnTheDesktopKeepsItsPlace)
{
    WidgetsFile::save(path, {{{WidgetKind::airConditioner, WidgetFamily::large, std::nullopt, std::nullopt}}, {}});
    WidgetHost host(path, engine, fakes.hub());
    host.start();
    QQuickWindow *window = widgetWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->size(), QSize(364, 382));
    EXPECT_TRUE(window->flags().testFlags(Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnBottomHint));

    auto *frame = window->property("frame").value<QObject *>();
    // Calls the frame's method by name, in place of a drag with the mouse. The file is read
    // straight afterwards without waiting, so the new position must be saved before the call
    // returns.
    QMetaObject::invokeMethod(frame, "remember", Q_ARG(int, 300), Q_ARG(int, 200));
    EXPECT_EQ(WidgetsFile::load(path).widgets.at(0).position, (DesktopPosition{300, 200}));
    test::runDeferredDeletes();
}

TEST_F(WidgetHostTest, AChangePushedByAFollowedServiceRedrawsTheWidgetWithoutAListing)
{
    const auto climate = [](int target) {
        return nlohmann::json{{"entity_id", "climate.hall"}, {"state", "cool"},
                              {"attributes", {{"hvac_modes", {"off", "cool"}}, {"temperature", target}}}};
    };
    // The socket is built on the REST fake, and the stored connection carries the same token that
    // the fake accepts. All of this has to exist before the host starts and reads its connections.
    test::FakeHomeAssistant rest;
    rest.acceptToken("token");
    rest.setStates(nlohmann::json::array({climate(21)}));
    test::FakeHomeAssistantSocket socket(rest);
    ConnectionStore::save({test::connection(ConnectorKind::homeAssistant, "Casa", {{"url", socket.baseURL()}}, "token")});
    WidgetsFile::save(path, {{{WidgetKind::airConditioner, WidgetFamily::medium, std::nullopt, DesktopPosition{10, 10}}}, {}});
    WidgetHost host(path, engine, fakes.hub());
    host.start();
    QQuickWindow *window = widgetWindow();
    ASSERT_NE(window, nullptr);
    const auto *model = window->property("frame").value<QObject *>()->property("model").value<QObject *>();
    const auto targetShown = [&](const char *target) { return model->property("targetText").toString().contains(QLatin1String(target)); };
    ASSERT_TRUE(test::waitUntil([&] { return targetShown("21"); }));
    // A change pushed before the subscription exists could reach nobody, so wait for it. The
    // listings are counted only after that, which keeps those of the start out of the comparison.
    ASSERT_TRUE(test::waitUntil([&] { return socket.subscriptions() == 1; }));
    const auto listings = rest.requestsTo("/api/states").size();

    // The target goes from 21 to 24 with the number of state requests unchanged, so the new value
    // can only have come over the socket.
    socket.putState(climate(24));
    EXPECT_TRUE(test::waitUntil([&] { return targetShown("24"); }));
    EXPECT_EQ(rest.requestsTo("/api/states").size(), listings);
    test::runDeferredDeletes();
}

class WidgetSchemeTest : public WidgetHostTest, public ::testing::WithParamInterface<test::Scheme> {};

// A widget takes its ground from the desktop's palette and its texts stand out from it, in a light scheme as
// in a dark one.
TEST_P(WidgetSchemeTest, AWidgetFollowsTheDesktopsLightOrDarkScheme)
{
    // Set before the host is built, so its window is created under this scheme.
    const test::UsedScheme scheme(GetParam());
    WidgetsFile::save(path, {{{WidgetKind::television, WidgetFamily::large, std::nullopt, std::nullopt}}, {}});
    WidgetHost host(path, engine, fakes.hub());
    host.start();
    QQuickWindow *window = widgetWindow();
    ASSERT_NE(window, nullptr);
    // The condition is never true, so this waits the full 300 ms and gives the contents time to
    // settle before colours are read.
    test::waitUntil([] { return false; }, std::chrono::milliseconds(300));

    EXPECT_EQ(window->color(), GetParam().ground);
    // Requiring more than three texts keeps a widget that drew little or nothing from passing.
    EXPECT_GT(test::expectTextsStandOut(window->contentItem(), GetParam().ground), 3);
    test::runDeferredDeletes();
}

INSTANTIATE_TEST_SUITE_P(Schemes, WidgetSchemeTest, test::lightAndDark, test::schemeName);

TEST_F(WidgetHostTest, ASecondStartLeavesTheRunningHostAlone)
{
    const auto runtime = container.path() / "runtime";
    std::filesystem::create_directory(runtime);
    // The XDG rules want the runtime folder accessible to its owner alone, mode 0700.
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    test::ScopedEnvironment runtimeDir("XDG_RUNTIME_DIR", runtime.string());
    // Plays the host already running: the started program gets the same XDG_RUNTIME_DIR and meets
    // this listening socket.
    SingleInstance running(QString::fromStdString((runtime / "domila-widgets.socket").string()));
    ASSERT_TRUE(running.listen());

    // Started on its own with nothing placed, a first host would place two widgets.
    const auto result = test::runProcess(DOMILA_WIDGETS_PATH, {});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_FALSE(std::filesystem::exists(path));
}

// Leaving must count as success, exit code 0, and must not create widgets.json with default
// widgets. DISPLAY is taken out of the environment the program inherits.
TEST_F(WidgetHostTest, StartedWithTheTrayProgramItLeavesWhenNothingIsPlaced)
{
    test::ScopedEnvironment noDisplay("DISPLAY", std::nullopt);
    const auto result = test::runProcess(DOMILA_WIDGETS_PATH, {"--when-configured"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
} // namespace domila
