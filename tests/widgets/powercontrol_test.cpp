/*
 * Follows the power controls from the value a provider reads, through the appearance derived from
 * it, to the toggle that shows it and runs an intent. A provider's currentValue() asks the hub and
 * throws when the device cannot be read, while previewValue() is static and asks no service. A
 * PowerToggle starts with the preview and takes the device's value after reload(). Its
 * switchPower() then sends the opposite of the power it holds, so a test has to wait for the
 * reload first if the intent is to name the device.
 */
#include "widgets/controls/powerprovider.h"
#include "widgets/controls/powertoggle.h"
#include "widgets/controls/powertoggleappearance.h"

#include "app/eventloop.h"
#include "app/casename.h"
#include "core/model/domilaerror.h"
#include "widgets/fixture/widgetfixture.h"

namespace domila {
namespace {

using PowerControlTest = test::WidgetFixture;

// Takes the unit by value and returns the changed copy, so it can wrap a sample inside a device
// list.
AirConditioner switchedOff(AirConditioner ac)
{
    ac.state.power = false;
    return ac;
}

TEST_F(PowerControlTest, TheCurrentValueIsTheDevicesNameAndPower)
{
    service->devices = {switchedOff(test::sampleAc("a", "Bedroom AC")), test::sampleTv("t", "Den TV")};

    EXPECT_EQ(ACPowerProvider(fakes.hub()).currentValue({}), (PowerControlValue{idOf("a"), "Bedroom AC", false}));
    // The entity carries a stale name on purpose: its id selects the set, and the name in the
    // value comes from the listed device.
    EXPECT_EQ(TVPowerProvider(fakes.hub()).currentValue({TelevisionEntity{idOf("t"), "old name"}}),
              (PowerControlValue{idOf("t"), "Den TV", true}));
}

TEST_F(PowerControlTest, AValueThatCannotBeReadFailsWithTheHubsError)
{
    service->devices = {test::sampleAc("a")};
    try {
        (void)TVPowerProvider(fakes.hub()).currentValue({});
        // Reached only if nothing was thrown. An exception of another type is not caught below and
        // fails the test as well.
        FAIL() << "a missing television was read";
    } catch (const DomilaError &error) {
        EXPECT_EQ(error.errorDescription(), "TV not found.");
    }
}

TEST_F(PowerControlTest, PreviewsAskNoService)
{
    EXPECT_EQ(TVPowerProvider::previewValue({}), (PowerControlValue{std::nullopt, "TV", true}));
    EXPECT_EQ(ACPowerProvider::previewValue({}), (PowerControlValue{std::nullopt, "Air conditioner", true}));
    EXPECT_EQ(ACPowerProvider::previewValue({AirConditionerEntity{"x::a", "Study"}}), (PowerControlValue{"x::a", "Study", true}));
    // The counter of built services is still 0, so neither kind of preview, with or without a
    // chosen device, needed one.
    EXPECT_EQ(service->built, 0);
}

TEST_F(PowerControlTest, AToggleCountsAsActiveOncePerDayAndKind)
{
    service->devices = {test::sampleAc("a"), test::sampleTv("t")};
    (void)ACPowerProvider(fakes.hub()).currentValue({});
    (void)ACPowerProvider(fakes.hub()).currentValue({});
    (void)TVPowerProvider(fakes.hub()).currentValue({});

    // Three reads give two events. The second read of the air conditioner falls on the same day
    // and adds nothing, while the television is counted by itself. The comparison also fixes the
    // order of the queue.
    const auto events = UsageLog::takeQueued();
    EXPECT_EQ(events, (std::vector<UsageLog::Event>{{"control_active", {{"control", "AirConditionerPower"}}},
                                                    {"control_active", {{"control", "TelevisionPower"}}}}));
}

// One row of the table below: kind and isOn are the input, and expected is the whole appearance
// that has to come out, including the symbol's name.
struct AppearanceCase {
    const char *name;
    WidgetKind kind;
    bool isOn;
    PowerToggleAppearance expected;
    // Test names and failures show the case's name, not its bytes.
    friend void PrintTo(const AppearanceCase &testCase, std::ostream *out) { *out << testCase.name; }
};

class ToggleAppearance : public ::testing::TestWithParam<AppearanceCase> {};

TEST_P(ToggleAppearance, ShowsTheNameAndTheSymbolOfItsState)
{
    const auto &param = GetParam();
    // The same device name is used for both kinds, so the symbol can only follow from param.kind
    // and the power. A television that is off gives "tv", for example, and one that is on gives
    // "tv.fill".
    EXPECT_EQ(toggleAppearance(param.kind, {"x::a", "Bedroom AC", param.isOn}), param.expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ToggleAppearance,
                         ::testing::Values(
                             AppearanceCase{"AirConditionerOn", WidgetKind::airConditioner, true, {"Bedroom AC", true, "On", "snowflake.circle.fill"}},
                             AppearanceCase{"AirConditionerOff", WidgetKind::airConditioner, false, {"Bedroom AC", false, "Off", "snowflake"}},
                             AppearanceCase{"TelevisionOn", WidgetKind::television, true, {"Bedroom AC", true, "On", "tv.fill"}},
                             AppearanceCase{"TelevisionOff", WidgetKind::television, false, {"Bedroom AC", false, "Off", "tv"}}),
                         test::CaseName());

TEST_F(PowerControlTest, AToggleShowsTheDeviceAndSwitchesItToTheOtherState)
{
    service->devices = {switchedOff(test::sampleAc("a", "Bedroom AC"))};
    QThreadPool pool;
    test::ActionRecorder actions;
    PowerToggle toggle({WidgetKind::airConditioner, std::nullopt}, fakes.hub(), actions.handler(), pool);
    // The preview shows until the device answers.
    EXPECT_EQ(toggle.trayIcon().toolTip(), "Air conditioner");

    toggle.reload();
    // The preview has no id, so an id in the value means that the device has answered.
    ASSERT_TRUE(test::waitUntil([&] { return toggle.value().id.has_value(); }));
    EXPECT_EQ(toggle.trayIcon().toolTip(), "Bedroom AC");
    toggle.switchPower();

    // The recorder has the intent as soon as switchPower() returns, so no wait is needed. The unit
    // was off, so the intent asks for true.
    ASSERT_EQ(actions.ran.size(), 1u);
    const auto &intent = std::get<SetPowerIntent>(actions.ran.front());
    EXPECT_TRUE(intent.value);
    EXPECT_EQ(intent.deviceId, idOf("a"));
}

TEST_F(PowerControlTest, AToggleWhoseDeviceIsGoneSaysWhyAndSwitchesNothingKnown)
{
    QThreadPool pool;
    test::ActionRecorder actions;
    PowerToggle toggle({WidgetKind::television, std::nullopt}, fakes.hub(), actions.handler(), pool);
    bool reloaded = false;
    // The id cannot mark the end of this reload, because it stays empty when the read fails. The
    // signal comes after a failed reload too.
    QObject::connect(&toggle, &PowerToggle::reloaded, [&] { reloaded = true; });
    toggle.reload();
    ASSERT_TRUE(test::waitUntil([&] { return reloaded; }));

    EXPECT_EQ(toggle.failure(), "TV not found.");
    // The preview's name stays on the first line and the reason is added below it.
    EXPECT_EQ(toggle.trayIcon().toolTip(), "TV\nTV not found.");
    toggle.switchPower();
    // The preview's switch names no device, so the action fails with the hub's "Device not found.".
    EXPECT_EQ(std::get<SetPowerIntent>(actions.ran.at(0)).deviceId, "");
}

} // namespace
} // namespace domila
