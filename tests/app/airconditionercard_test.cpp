/*
 * Checks the air conditioner card's model: the texts and chips it shows and the commands its
 * buttons send. Each test shapes a sample unit, builds a card from it and reads the card's
 * properties or presses its buttons. Commands go to a recorder instead of a device, so the unit's
 * state does not change between presses. Tests that only read texts pass an empty handler.
 */
#include "app/commandrecorder.h"
#include "app/cards/airconditionercardmodel.h"
#include "app/casename.h"
#include "support/samples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace domila::test {
namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

AirConditioner unit(double target, double minimum = 16, double maximum = 30)
{
    auto ac = sampleAc("ac");
    ac.state.targetTemperature = target;
    ac.capabilities.minTemperature = minimum;
    ac.capabilities.maxTemperature = maximum;
    return ac;
}

// The command expected from one press of each button; an empty optional means the press must send
// nothing.
struct StepCase {
    const char *name;
    AirConditioner ac;
    std::optional<double> decreased;
    std::optional<double> increased;
};

class AirConditionerCardStepTest : public ::testing::TestWithParam<StepCase> {};

// Turns the expected target into a list of commands, so that "sends nothing" is compared as an
// empty list.
std::vector<DeviceCommand> targetSent(std::optional<double> target)
{
    return target ? std::vector<DeviceCommand>{AcCommand{.targetTemperature = *target}} : std::vector<DeviceCommand>{};
}

TEST_P(AirConditionerCardStepTest, StepsOneDegreeOnlyWithinTheRange)
{
    // Both presses are given the same untouched unit, so the second does not start from the first
    // one's result.
    EXPECT_EQ(sentByPressing(GetParam().ac, &AirConditionerCardModel::decreaseTemperature), targetSent(GetParam().decreased));
    EXPECT_EQ(sentByPressing(GetParam().ac, &AirConditionerCardModel::increaseTemperature), targetSent(GetParam().increased));
}

// A step that would leave 16 to 30 is refused, not shortened to the limit: 16.5 - 1 is 15.5, so
// nothing is sent, while 16.5 + 1 sends 17.5. From 10 even the step up is refused, because 11 is
// still below 16. Not-a-number fails every range comparison, so neither button may send it.
INSTANTIATE_TEST_SUITE_P(AirConditionerCard, AirConditionerCardStepTest,
                         ::testing::Values(StepCase{"AtTheMaximum", unit(30), 29.0, std::nullopt},
                                           StepCase{"HalfDegreeAboveTheMinimum", unit(16.5), std::nullopt, 17.5},
                                           StepCase{"FarBelowTheRange", unit(10), std::nullopt, std::nullopt},
                                           StepCase{"InTheMiddle", unit(24), 23.0, 25.0},
                                           StepCase{"NotANumber", unit(notANumber), std::nullopt, std::nullopt}),
                         test::CaseName());

struct ReadoutCase {
    const char *name;
    double target;
    std::optional<double> room;
    const char *targetText;
    const char *roomText;
};

class AirConditionerCardReadoutTest : public ::testing::TestWithParam<ReadoutCase> {};

// The expected texts hold a degree sign, which is not ASCII, so they are read as UTF-8.
TEST_P(AirConditionerCardReadoutTest, RoundsHalvesAwayFromZero)
{
    auto ac = unit(GetParam().target);
    ac.state.currentTemperature = GetParam().room;
    AirConditionerCardModel card(ac, false, {});
    EXPECT_EQ(card.targetText(), QString::fromUtf8(GetParam().targetText));
    EXPECT_EQ(card.roomText(), QString::fromUtf8(GetParam().roomText));
}

// 22.5 tells this rounding from rounding halves to even, which would give 22. On the negative side
// -0.5 becomes -1, and -0.4 must read "0" without a minus sign. A missing room temperature leaves
// the text empty, but one that is not finite shows dashes.
INSTANTIATE_TEST_SUITE_P(AirConditionerCard, AirConditionerCardReadoutTest,
                         ::testing::Values(ReadoutCase{"HalfUp", 23.5, 21.5, "24°", "Room 22°"},
                                           ReadoutCase{"HalfUpAgain", 22.5, std::nullopt, "23°", ""},
                                           ReadoutCase{"NegativeHalf", -0.5, -0.4, "-1°", "Room 0°"},
                                           ReadoutCase{"NotFinite", notANumber, std::numeric_limits<double>::infinity(), "--°", "Room --°"}),
                         test::CaseName());

TEST(AirConditionerCard, ModeChipsFollowTheOfferedModesAndResendTheCurrentOne)
{
    auto ac = sampleAc("ac");
    ac.capabilities.modes = {AcMode::cool, AcMode::dry, AcMode::fan, AcMode::automatic};
    ac.state.mode = AcMode::fan;
    CommandRecorder recorder;
    AirConditionerCardModel card(ac, false, recorder.handler());

    const QVariantList expected{
        QVariantMap{{"label", "Cool"}, {"symbol", "snowflake"}, {"selected", false}},
        QVariantMap{{"label", "Dry"}, {"symbol", "drop"}, {"selected", false}},
        QVariantMap{{"label", "Fan"}, {"symbol", "wind"}, {"selected", true}},
        QVariantMap{{"label", "Auto"}, {"symbol", "a.circle"}, {"selected", false}},
    };
    EXPECT_EQ(card.modeChips(), expected);

    // The argument is a position in the unit's list of modes. Index 2 is the mode already set and
    // is sent all the same; 4 is one past the end and -1 is before the start, so both are ignored.
    card.chooseMode(2);
    card.chooseMode(4);
    card.chooseMode(-1);
    ASSERT_EQ(recorder.sent.size(), 1u);
    EXPECT_EQ(std::get<AcCommand>(recorder.sent.front()), AcCommand{.mode = AcMode::fan});
}

TEST(AirConditionerCard, NoModesLeaveAnEmptySection)
{
    auto ac = sampleAc("ac");
    ac.capabilities.modes.clear();
    CommandRecorder recorder;
    AirConditionerCardModel card(ac, false, recorder.handler());
    EXPECT_TRUE(card.modeChips().isEmpty());
    // With an empty list even index 0 is out of range.
    card.chooseMode(0);
    EXPECT_TRUE(recorder.sent.empty());
}

TEST(AirConditionerCard, FanSectionShowsTheCurrentSpeedAndItsChips)
{
    auto ac = sampleAc("ac");
    ac.capabilities.fanSpeeds = {FanSpeed::low, FanSpeed::mid, FanSpeed::high};
    // The current speed is deliberately not among the offered ones: the trailing text still names
    // it, but no chip is selected.
    ac.state.fanSpeed = FanSpeed::automatic;
    CommandRecorder recorder;
    AirConditionerCardModel card(ac, false, recorder.handler());

    EXPECT_EQ(card.fanTrailingText(), QStringLiteral("Auto"));
    const QVariantList expected{QVariantMap{{"label", "Low"}, {"selected", false}},
                                QVariantMap{{"label", "Medium"}, {"selected", false}},
                                QVariantMap{{"label", "High"}, {"selected", false}}};
    EXPECT_EQ(card.fanChips(), expected);

    card.chooseFanSpeed(1);
    // Stops the test here if nothing was sent, since front() on an empty vector is undefined.
    ASSERT_EQ(recorder.sent.size(), 1u);
    EXPECT_EQ(std::get<AcCommand>(recorder.sent.front()), AcCommand{.fanSpeed = FanSpeed::mid});
}

struct ExtrasCase {
    const char *name;
    bool hasSwing;
    bool hasJet;
    bool swingOn;
    bool jetOn;
    std::vector<AcCommand> expected;
};

class AirConditionerCardExtrasTest : public ::testing::TestWithParam<ExtrasCase> {};

// The capabilities decide whether a toggle is shown and whether pressing it sends anything. The
// toggles are pressed in a fixed order, so swing comes before jet in the expected list.
TEST_P(AirConditionerCardExtrasTest, ShowsAndTogglesOnlyWhatTheUnitHas)
{
    auto ac = sampleAc("ac");
    ac.capabilities.swing = GetParam().hasSwing;
    ac.capabilities.jet = GetParam().hasJet;
    ac.state.swing = GetParam().swingOn;
    ac.state.jet = GetParam().jetOn;
    CommandRecorder recorder;
    AirConditionerCardModel card(ac, false, recorder.handler());

    EXPECT_EQ(card.showSwing(), GetParam().hasSwing);
    EXPECT_EQ(card.showJet(), GetParam().hasJet);
    EXPECT_EQ(card.swingSelected(), GetParam().swingOn);
    EXPECT_EQ(card.jetSelected(), GetParam().jetOn);
    card.toggleSwing();
    card.toggleJet();
    std::vector<AcCommand> sent;
    for (const auto &command : recorder.sent)
        sent.push_back(std::get<AcCommand>(command));
    EXPECT_EQ(sent, GetParam().expected);
}

// A toggle sends the opposite of the unit's state: in "Both", swing is off and jet is on, so the
// commands are swing = true and then jet = false. In "Neither" the presses send nothing.
INSTANTIATE_TEST_SUITE_P(AirConditionerCard, AirConditionerCardExtrasTest,
                         ::testing::Values(ExtrasCase{"Neither", false, false, false, false, {}},
                                           ExtrasCase{"SwingOn", true, false, true, false, {AcCommand{.swing = false}}},
                                           ExtrasCase{"JetOff", false, true, false, false, {AcCommand{.jet = true}}},
                                           ExtrasCase{"Both", true, true, false, true,
                                                      {AcCommand{.swing = true}, AcCommand{.jet = false}}}),
                         test::CaseName());

} // namespace
} // namespace domila::test
