/*
 * Checks how the providers turn a widget's settings into an entry with a device or an error text,
 * and when they ask to be rebuilt. load() asks the hub and puts a failure into the entry's error
 * instead of throwing. snapshot() shows a sample for a preview and loads otherwise, while
 * placeholder() uses the sample. timeline() wraps one loaded entry with a reload time and also
 * queues the usage event for the widget's kind and size.
 */
#include "widgets/timeline/errortext.h"
#include "widgets/timeline/widgetprovider.h"

#include "core/model/domilaerror.h"
#include "widgets/fixture/widgetfixture.h"

namespace domila {
namespace {

using namespace std::chrono_literals;
using WidgetProviderTest = test::WidgetFixture;

// The id decides which unit is loaded. The name "chosen" belongs to no listed unit, so it would
// stand out if it were taken from the settings.
SelectAirConditionerIntent chosenAc(const std::string &id)
{
    return {AirConditionerEntity{id, "chosen"}};
}

TEST_F(WidgetProviderTest, AnUnconfiguredWidgetShowsTheFirstDeviceOfItsKind)
{
    // The television comes first, so the air conditioner's provider has to pass over the other
    // kind. Of the two units left, the one listed first is taken.
    service->devices = {test::sampleTv("tv", "Den TV"), test::sampleAc("a", "First"), test::sampleAc("b", "Second")};

    const ACEntry entry = ACProvider(fakes.hub()).load({});
    ASSERT_TRUE(entry.device);
    EXPECT_EQ(entry.device->name, "First");
    // The service lists the unit as "a", but the entry carries the id given by idOf(). Settings
    // have to store that longer form, as chosenAc(idOf("b")) does in the next test.
    EXPECT_EQ(entry.device->id, idOf("a"));
    EXPECT_FALSE(entry.error);
    EXPECT_EQ(TVProvider(fakes.hub()).load({}).device->name, "Den TV");
}

TEST_F(WidgetProviderTest, AConfiguredWidgetShowsItsDevice)
{
    service->devices = {test::sampleAc("a", "First"), test::sampleAc("b", "Second")};
    EXPECT_EQ(ACProvider(fakes.hub()).load(chosenAc(idOf("b"))).device->name, "Second");
}

TEST_F(WidgetProviderTest, ADeviceThatIsNoLongerListedShowsTheNotFoundTextOfItsKind)
{
    service->devices = {test::sampleAc("a")};
    const ACEntry ac = ACProvider(fakes.hub()).load(chosenAc(idOf("gone")));
    EXPECT_FALSE(ac.device);
    // error is an optional, and an empty one is unequal to the text, so this also fails if no
    // error was set.
    EXPECT_EQ(ac.error, "Air conditioner not found");
    // No television at all counts the same.
    EXPECT_EQ(TVProvider(fakes.hub()).load({}).error, "TV not found");
}

TEST_F(WidgetProviderTest, ADeviceHiddenByItsFailingServiceShowsThatServicesError)
{
    const ConnectionConfig den = test::connection(ConnectorKind::simulated, "Den");
    ConnectionStore::save({home, den});
    // Only Den fails. The unit listed below belongs to the working connection.
    fakes.add("Den")->failure = "Den: the server refused the token.";
    service->devices = {test::sampleAc("a", "Hall")};
    const ACProvider provider(fakes.hub());

    // The id belongs to Den, whose devices could not be listed. Whether the unit still exists is
    // unknown, so the service's own error is shown instead of "not found".
    EXPECT_EQ(provider.load(chosenAc(DeviceHub::systemWideId(den.id, "b"))).error, "Den: the server refused the token.");
    // A device of a working connection that is gone is still "not found"; an unconfigured widget takes a working one.
    EXPECT_EQ(provider.load(chosenAc(idOf("gone"))).error, "Air conditioner not found");
    EXPECT_EQ(provider.load({}).device->name, "Hall");
    // No working connection lists a television, so the failing one may be hiding it, and its error
    // takes the place of "TV not found".
    EXPECT_EQ(TVProvider(fakes.hub()).load({}).error, "Den: the server refused the token.");
}

TEST_F(WidgetProviderTest, WithoutConnectionsBothWidgetsPointToTheTrayProgram)
{
    // An empty store is a case of its own: the text asks for a connection and does not say that a
    // device is gone.
    ConnectionStore::save({});
    EXPECT_EQ(ACProvider(fakes.hub()).load({}).error, "Open Domila and add a connection");
    EXPECT_EQ(TVProvider(fakes.hub()).load({}).error, "Open Domila and add a connection");
}

TEST_F(WidgetProviderTest, OtherFailuresKeepTheirOwnText)
{
    EXPECT_EQ(errorText(std::make_exception_ptr(DomilaError::message("Home: the server refused the token."))),
              "Home: the server refused the token.");
    // The name is put into a fixed sentence whose apostrophe is U+2019, so a plain one would not
    // match.
    EXPECT_EQ(errorText(std::make_exception_ptr(DomilaError::unsupported("Camera"))), "Camera isn\u2019t supported by this device.");
}

TEST_F(WidgetProviderTest, PreviewsAndPlaceholdersShowTheSamplesWithoutAskingAnyService)
{
    service->devices = {test::sampleAc("a", "Real")};
    const ACProvider ac(fakes.hub());
    const TVProvider tv(fakes.hub());

    EXPECT_EQ(ac.snapshot({}, true).device->name, "Bedroom AC");
    EXPECT_EQ(tv.snapshot({}, true).device->name, "Living Room TV");
    EXPECT_EQ(ac.placeholder().device->state.targetTemperature, 23.0);
    EXPECT_EQ(tv.placeholder().device->capabilities.inputs, (std::vector<std::string>{"TV", "HDMI 1", "HDMI 2", "HDMI 3"}));
    // Still 0 after two previews and two placeholders. The snapshot below is no preview, so it
    // builds the service and raises the count to 1.
    EXPECT_EQ(service->built, 0);

    EXPECT_EQ(ac.snapshot({}, false).device->name, "Real");
    EXPECT_EQ(service->built, 1);
}

TEST_F(WidgetProviderTest, ATimelineHasOneEntryAndAsksToBeRebuiltFifteenMinutesLater)
{
    service->devices = {test::sampleAc("a")};
    // The clock is read on both sides of the call, so the reload time has to lie from before + 900
    // s to after + 900 s, however long the call takes.
    const auto before = std::chrono::system_clock::now();
    const auto timeline = ACProvider(fakes.hub()).timeline({}, WidgetFamily::medium);
    const auto after = std::chrono::system_clock::now();

    ASSERT_EQ(timeline.entries.size(), 1u);
    EXPECT_TRUE(timeline.entries.front().device);
    EXPECT_GE(timeline.reloadAfter, before + 900s);
    EXPECT_LE(timeline.reloadAfter, after + 900s);
    // The reload time may not be counted from a moment earlier than the entry's own date.
    EXPECT_GE(timeline.reloadAfter, timeline.entries.front().date + 900s);
}

TEST_F(WidgetProviderTest, AWidgetCountsAsActiveOncePerDayKindAndSize)
{
    service->devices = {test::sampleAc("a"), test::sampleTv("t")};
    const ACProvider ac(fakes.hub());
    (void)ac.timeline({}, WidgetFamily::small);
    (void)ac.timeline({}, WidgetFamily::small);
    (void)ac.timeline({}, WidgetFamily::medium);
    (void)TVProvider(fakes.hub()).timeline({}, WidgetFamily::small);

    // Four timelines give three events, because the second small air conditioner repeats kind,
    // size and day. With three counts of 1, the total of 3 rules out a further event.
    const auto events = UsageLog::takeQueued();
    const auto count = [&](const std::string &widget, const std::string &family) {
        return std::count(events.begin(), events.end(), UsageLog::Event{"widget_active", {{"widget", widget}, {"family", family}}});
    };
    EXPECT_EQ(count("AirConditioner", "systemSmall"), 1);
    EXPECT_EQ(count("AirConditioner", "systemMedium"), 1);
    EXPECT_EQ(count("Television", "systemSmall"), 1);
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(WidgetProviderTest, TheDemoConnectionFeedsBothWidgets)
{
    ConnectionStore::save({test::connection(ConnectorKind::simulated, "Demo")});
    // These providers get no fake hub, so the saved simulated connection answers with its own
    // devices.
    EXPECT_EQ(ACProvider().load({}).device->name, "Bedroom AC");
    const TVEntry tv = TVProvider().load({});
    ASSERT_TRUE(tv.device);
    EXPECT_EQ(tv.device->name, "Living Room TV");
}

} // namespace
} // namespace domila
