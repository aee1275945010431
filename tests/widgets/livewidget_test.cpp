/*
 * Runs a live widget together with its thread pool, its action handler and the watcher of the
 * reload stamp, and checks how they hand work to each other. A reload finishes later than the call
 * that starts it, so the tests wait for the reloaded signal or for nextReload() before they read
 * the model. The power button test closes the circle: the button runs an action, the watcher emits
 * reloadRequested, and the connected reload() brings the new state into the model.
 */
#include "widgets/host/livewidget.h"

#include "app/eventloop.h"
#include "core/actions/reloadsignal.h"
#include "widgets/fixture/widgetfixture.h"
#include "widgets/host/actionrunner.h"
#include "widgets/host/reloadwatcher.h"
#include "widgets/views/tvwidgetmodel.h"

#include <fstream>

namespace domila {
namespace {

using namespace std::chrono_literals;
using LiveWidgetTest = test::WidgetFixture;

QString stampPath()
{
    return QString::fromStdString(reloadStampPath().string());
}

TEST_F(LiveWidgetTest, ShowsThePlaceholderThenTheDeviceAndComesBackInFifteenMinutes)
{
    service->devices = {test::sampleTv("t", "Den TV")};
    // Declared before the widget, so it is destroyed after the widget that uses it.
    QThreadPool pool;
    LiveWidget widget({WidgetKind::television, WidgetFamily::medium, std::nullopt, std::nullopt}, fakes.hub(), {}, pool);
    EXPECT_EQ(widget.model()->name(), "Living Room TV");
    EXPECT_FALSE(widget.nextReload());

    int reloads = 0;
    QObject::connect(&widget, &LiveWidget::reloaded, [&] { ++reloads; });
    widget.reload();
    ASSERT_TRUE(test::waitUntil([&] { return reloads == 1; }));
    EXPECT_EQ(widget.model()->name(), "Den TV");
    EXPECT_EQ(widget.model()->layout(), "medium");
    ASSERT_TRUE(widget.nextReload());
    // nextReload() gives the time left, which has already run down a little from 900 s when it is
    // read. The 10 s below that allow for a slow run.
    EXPECT_GT(*widget.nextReload(), 890s);
    EXPECT_LE(*widget.nextReload(), 900s);
}

TEST_F(LiveWidgetTest, ANewDeviceReloadsAtOnceAndANewSizeOnlyRedraws)
{
    service->devices = {test::sampleTv("t", "Den TV"), test::sampleTv("u", "Office TV")};
    QThreadPool pool;
    LiveWidget widget({WidgetKind::television, WidgetFamily::small, std::nullopt, std::nullopt}, fakes.hub(), {}, pool);
    int reloads = 0;
    QObject::connect(&widget, &LiveWidget::reloaded, [&] { ++reloads; });

    widget.setPlacement({WidgetKind::television, WidgetFamily::large, std::nullopt, DesktopPosition{5, 5}});
    // The layout is read without a wait, so a new size has to reach the model within
    // setPlacement() itself.
    EXPECT_EQ(widget.model()->layout(), "large");
    // Now the chosen device changes, which needs new data, so the name is right only after a
    // reload.
    widget.setPlacement({WidgetKind::television, WidgetFamily::large, ChosenDevice{idOf("u"), "Office TV"}, std::nullopt});
    ASSERT_TRUE(test::waitUntil([&] { return reloads == 1; }));
    EXPECT_EQ(widget.model()->name(), "Office TV");
}

TEST_F(LiveWidgetTest, TheWatcherSeesEveryReloadRequestAndNothingElse)
{
    ReloadWatcher watcher(stampPath());
    int requests = 0;
    QObject::connect(&watcher, &ReloadWatcher::reloadRequested, [&] { ++requests; });

    requestReload();
    ASSERT_TRUE(test::waitUntil([&] { return requests == 1; }));
    // Other files in the shared container change too; they are no reload request.
    std::ofstream(container.path() / "other") << "x";
    ConnectionStore::save({home});
    // The stamp was replaced, not rewritten: the next one must still be seen.
    requestReload();
    // The wait accepts more than two requests so that it ends in that case as well; the exact
    // count is checked below.
    ASSERT_TRUE(test::waitUntil([&] { return requests >= 2; }));
    // The predicate never holds, so this waits out the full 200 ms and gives a surplus request
    // time to arrive.
    test::waitUntil([] { return false; }, 200ms);
    EXPECT_EQ(requests, 2);
}

TEST_F(LiveWidgetTest, APowerButtonSwitchesTheDemoTelevisionAndTheWidgetRedrawsFromTheReload)
{
    ConnectionStore::save({test::connection(ConnectorKind::simulated, "Demo")});
    QThreadPool pool;
    ActionRunner actions;
    ReloadWatcher watcher(stampPath());
    LiveWidget widget({WidgetKind::television, WidgetFamily::medium, std::nullopt, std::nullopt}, DeviceHub(), actions.handler(), pool);
    QObject::connect(&watcher, &ReloadWatcher::reloadRequested, &widget, &LiveWidget::reload);
    widget.reload();
    // nextReload() is empty until the first load is done, so this keeps the power check below from
    // reading the placeholder.
    ASSERT_TRUE(test::waitUntil([&] { return widget.nextReload().has_value(); }));
    ASSERT_FALSE(widget.model()->power());

    widget.model()->togglePower();
    ASSERT_TRUE(test::waitUntil([&] { return widget.model()->power(); }));
    EXPECT_EQ(widget.model()->powerLabel(), "On");
    const auto events = UsageLog::takeQueued();
    // Looks for one event instead of comparing the whole queue, since loading the widget can queue
    // events of its own.
    EXPECT_NE(std::find(events.begin(), events.end(), UsageLog::Event{"widget_action", {{"action", "TogglePower"}, {"surface", "widget"}}}),
              events.end());
}

TEST_F(LiveWidgetTest, AFailedActionIsReported)
{
    ActionRunner actions(fakes.hub());
    QString failure;
    QObject::connect(&actions, &ActionRunner::failed, [&](const QString &text) { failure = text; });
    // An empty deviceId names no device. The failure arrives as text through the failed signal,
    // not as an exception from run().
    actions.run(SetPowerIntent{.value = true, .deviceId = ""});
    ASSERT_TRUE(test::waitUntil([&] { return !failure.isEmpty(); }));
    EXPECT_EQ(failure, "Device not found.");
}

} // namespace
} // namespace domila
