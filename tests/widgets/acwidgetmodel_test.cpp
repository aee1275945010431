/*
 * Checks what the air conditioner widget shows and which actions its buttons run. ACWidgetModel
 * takes a timeline entry, a widget size and an action handler, and the entry may hold a device, an
 * error or neither. Tables of named cases cover the layout, the rounding of temperatures and the
 * dial, while single tests cover texts, chips and buttons. Tests that press no button pass an
 * empty handler; the others record the actions that ran.
 */
#include "widgets/views/acwidgetmodel.h"

#include "app/casename.h"
#include "widgets/fixture/widgetfixture.h"
#include "widgets/timeline/sampledevices.h"

#include <QVariantMap>

namespace domila {
namespace {

ACEntry entryOf(AirConditioner ac)
{
    return {std::chrono::system_clock::now(), std::move(ac), std::nullopt};
}

// The target is not held within the range, which lets the dial cases place it below the minimum or
// above the maximum.
AirConditioner withTarget(double target, double minimum = 16, double maximum = 30)
{
    AirConditioner ac = sampleAirConditioner();
    ac.state.targetTemperature = target;
    ac.capabilities.minTemperature = minimum;
    ac.capabilities.maxTemperature = maximum;
    return ac;
}

AirConditioner switchedOff()
{
    AirConditioner ac = sampleAirConditioner();
    ac.state.power = false;
    return ac;
}

struct LayoutCase {
    const char *name;
    std::optional<AirConditioner> device;
    std::optional<std::string> error;
    WidgetFamily family;
    QString layout;
    QString message;
    // Test names and failures show the case's name, not its bytes.
    friend void PrintTo(const LayoutCase &testCase, std::ostream *out) { *out << testCase.name; }
};

class ACWidgetLayout : public ::testing::TestWithParam<LayoutCase> {};

// The size decides the layout when there is a device. Without one the layout is message, showing
// the error or, if there is none either, No data.
TEST_P(ACWidgetLayout, FollowsTheEntryAndTheSize)
{
    const auto &param = GetParam();
    const ACWidgetModel model({std::chrono::system_clock::now(), param.device, param.error}, param.family, {});
    EXPECT_EQ(model.layout(), param.layout);
    EXPECT_EQ(model.message(), param.message);
}

INSTANTIATE_TEST_SUITE_P(Entries, ACWidgetLayout,
                         ::testing::Values(LayoutCase{"NoDeviceNoError", std::nullopt, std::nullopt, WidgetFamily::large, "message", "No data"},
                                           LayoutCase{"Error", std::nullopt, "Open Domila and add a connection", WidgetFamily::small,
                                                      "message", "Open Domila and add a connection"},
                                           LayoutCase{"Small", sampleAirConditioner(), std::nullopt, WidgetFamily::small, "small", ""},
                                           LayoutCase{"Medium", sampleAirConditioner(), std::nullopt, WidgetFamily::medium, "medium", ""},
                                           LayoutCase{"Large", sampleAirConditioner(), std::nullopt, WidgetFamily::large, "large", ""}),
                         test::CaseName());

struct TemperatureCase {
    const char *name;
    double celsius;
    QString text;
    // Test names and failures show the case's name, not its bytes.
    friend void PrintTo(const TemperatureCase &testCase, std::ostream *out) { *out << testCase.name; }
};

class ACTemperatureText : public ::testing::TestWithParam<TemperatureCase> {};

TEST_P(ACTemperatureText, RoundsHalvesAwayFromZero)
{
    const auto &param = GetParam();
    AirConditioner ac = withTarget(param.celsius);
    // The room temperature gets the same value so that one case checks both texts.
    ac.state.currentTemperature = param.celsius;
    const ACWidgetModel model(entryOf(ac), WidgetFamily::small, {});
    EXPECT_EQ(model.targetText(), param.text);
    EXPECT_EQ(model.roomText(), param.text);
}

// Halves move away from zero for both signs: 22.5 shows 23 and -0.5 shows -1, while 23.4 shows 23.
INSTANTIATE_TEST_SUITE_P(Values, ACTemperatureText,
                         ::testing::Values(TemperatureCase{"HalfUp", 22.5, "23\u00B0"}, TemperatureCase{"NegativeHalf", -0.5, "-1\u00B0"},
                                           TemperatureCase{"Below", 23.4, "23\u00B0"}, TemperatureCase{"Whole", 24.0, "24\u00B0"}),
                         test::CaseName());

struct DialCase {
    const char *name;
    double target;
    double minimum;
    double maximum;
    qreal fraction;
    // Test names and failures show the case's name, not its bytes.
    friend void PrintTo(const DialCase &testCase, std::ostream *out) { *out << testCase.name; }
};

class ACDial : public ::testing::TestWithParam<DialCase> {};

TEST_P(ACDial, FillsTheShareOfTheRange)
{
    const auto &param = GetParam();
    const ACWidgetModel model(entryOf(withTarget(param.target, param.minimum, param.maximum)), WidgetFamily::large, {});
    EXPECT_DOUBLE_EQ(model.dialFraction(), param.fraction);
}

// The share is target minus minimum over the width of the range: (23 - 16) / 14 = 0.5. An empty
// range counts as one degree wide, so 17 gives 1.0. Results below 0.01 are raised to it, as for 10
// and 16, and nothing limits the top: (37 - 16) / 14 = 1.5.
INSTANTIATE_TEST_SUITE_P(Ranges, ACDial,
                         ::testing::Values(DialCase{"Middle", 23, 16, 30, 0.5}, DialCase{"EmptyRangeDividesByOne", 17, 16, 16, 1.0},
                                           DialCase{"BelowMinimumShowsOnePercent", 10, 16, 30, 0.01},
                                           DialCase{"AtMinimumShowsOnePercent", 16, 16, 30, 0.01},
                                           DialCase{"AboveMaximumIsNotCapped", 37, 16, 30, 1.5}),
                         test::CaseName());

TEST(ACWidgetModel, ShowsModeFanAndRoomWhileOn)
{
    const ACWidgetModel model(entryOf(sampleAirConditioner()), WidgetFamily::small, {});
    // The expected texts rest on the sample unit being on, cooling at medium fan speed, with a
    // target of 23 and a room at 27.
    EXPECT_EQ(model.summary(), "Cool \u00B7 Medium");
    EXPECT_EQ(model.modeSymbol(), "snowflake");
    EXPECT_TRUE(model.hasRoom());
    EXPECT_EQ(model.roomText(), "27\u00B0");
    EXPECT_EQ(model.partOpacity(), 1.0);
    EXPECT_EQ(model.powerLabel(), "On");
    EXPECT_EQ(model.statusLineText(), "Cooling \u00B7 23\u00B0C");
}

TEST(ACWidgetModel, AUnitWithoutARoomSensorShowsNoRoom)
{
    AirConditioner ac = sampleAirConditioner();
    // An empty reading stands for a missing sensor; the text is then empty rather than a zero.
    ac.state.currentTemperature.reset();
    const ACWidgetModel model(entryOf(ac), WidgetFamily::small, {});
    EXPECT_FALSE(model.hasRoom());
    EXPECT_EQ(model.roomText(), "");
}

TEST(ACWidgetModel, ModeSymbols)
{
    const std::vector<std::pair<AcMode, QString>> symbols{
        {AcMode::cool, "snowflake"}, {AcMode::dry, "drop"}, {AcMode::fan, "wind"}, {AcMode::automatic, "a.circle"}};
    for (const auto &[mode, symbol] : symbols) {
        AirConditioner ac = sampleAirConditioner();
        ac.state.mode = mode;
        EXPECT_EQ(ACWidgetModel(entryOf(ac), WidgetFamily::small, {}).modeSymbol(), symbol);
    }
}

TEST(ACWidgetModel, ChipsFollowTheCapabilitiesAndMarkTheCurrentChoice)
{
    const ACWidgetModel model(entryOf(sampleAirConditioner()), WidgetFamily::large, {});
    // Flattens each chip to its label, with a star when selected, so one comparison checks the
    // order, the labels and the current choice.
    const auto labels = [](const QVariantList &chips) {
        QStringList texts;
        for (const auto &chip : chips)
            texts.append(chip.toMap().value("label").toString() + (chip.toMap().value("selected").toBool() ? "*" : ""));
        return texts;
    };
    EXPECT_EQ(labels(model.modeChips()), (QStringList{"Cool*", "Dry", "Fan", "Auto"}));
    EXPECT_EQ(labels(model.fanChips()), (QStringList{"Low", "Medium*", "High", "Auto"}));
}

TEST(ACWidgetModel, ButtonsRunTheirActionsForTheDevice)
{
    test::ActionRecorder actions;
    ACWidgetModel model(entryOf(sampleAirConditioner()), WidgetFamily::large, actions.handler());
    model.decreaseTemperature();
    model.increaseTemperature();
    // The arguments are positions in the chip lists, counted from zero: mode 1 is Dry and fan
    // speed 2 is High.
    model.chooseMode(1);
    model.chooseFanSpeed(2);
    model.togglePower();
    // The sample has four mode chips, so index 9 is out of range and must run nothing; five of the
    // six calls are recorded.
    model.chooseMode(9);

    // ASSERT ends the test when the count differs, so the indexing below stays in bounds. std::get
    // throws if an action is of another type.
    ASSERT_EQ(actions.ran.size(), 5u);
    EXPECT_EQ(std::get<AdjustTemperatureIntent>(actions.ran[0]).delta, -1);
    EXPECT_EQ(std::get<AdjustTemperatureIntent>(actions.ran[1]).delta, 1);
    EXPECT_EQ(std::get<AdjustTemperatureIntent>(actions.ran[1]).deviceId, "sample");
    EXPECT_EQ(std::get<SetModeIntent>(actions.ran[2]).mode, "dry");
    EXPECT_EQ(std::get<SetFanSpeedIntent>(actions.ran[3]).speed, "high");
    // The intent carries the power state from before the press: true here, false for a unit that
    // is off.
    EXPECT_TRUE(std::get<TogglePowerIntent>(actions.ran[4]).currentlyOn);
}

TEST(ACWidgetModel, AUnitThatIsOffDimsItsPartsAndOnlyItsPowerButtonWorks)
{
    test::ActionRecorder actions;
    ACWidgetModel model(entryOf(switchedOff()), WidgetFamily::large, actions.handler());
    EXPECT_EQ(model.summary(), "Off");
    EXPECT_EQ(model.partOpacity(), 0.4);
    EXPECT_EQ(model.powerLabel(), "Off");

    // Index 0 is a valid choice for modes and fan speeds, so these calls are ignored because the
    // unit is off, not because of their arguments.
    model.decreaseTemperature();
    model.increaseTemperature();
    model.chooseMode(0);
    model.chooseFanSpeed(0);
    EXPECT_TRUE(actions.ran.empty());

    model.togglePower();
    ASSERT_EQ(actions.ran.size(), 1u);
    const auto &toggle = std::get<TogglePowerIntent>(actions.ran.front());
    EXPECT_FALSE(toggle.currentlyOn);
    EXPECT_EQ(toggle.deviceId, "sample");
}

TEST(ACWidgetModel, AMessageRunsNothing)
{
    test::ActionRecorder actions;
    // With an error and no device there is no id to act on, so even the power button does nothing,
    // unlike for a unit that is off.
    ACWidgetModel model({std::chrono::system_clock::now(), std::nullopt, "TV not found"}, WidgetFamily::large, actions.handler());
    model.togglePower();
    model.increaseTemperature();
    model.chooseMode(0);
    EXPECT_TRUE(actions.ran.empty());
}

} // namespace
} // namespace domila
