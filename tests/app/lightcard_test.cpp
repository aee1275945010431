/*
 * Checks how the light card's slider turns between reported brightness, dragged position and sent
 * command. Dragging moves only the slider, ending the drag sends one command, and a later update
 * with another brightness takes the slider back to the reported value. The recorder collects what
 * the card sends.
 */
#include "app/commandrecorder.h"
#include "app/cards/lightcardmodel.h"
#include "app/casename.h"
#include "support/samples.h"

#include <gtest/gtest.h>

namespace domila::test {
namespace {

Light lamp(std::int64_t brightness, bool power = true)
{
    auto light = sampleLight("lamp");
    light.state.brightness = brightness;
    light.state.power = power;
    return light;
}

TEST(LightCard, SliderShowsTheReportedBrightnessWithinItsRange)
{
    // Values outside 1 to 100 are clamped: 0 shows as 1 and 140 as 100.
    const std::vector<std::pair<std::int64_t, qreal>> cases{{0, 1}, {1, 1}, {55, 55}, {100, 100}, {140, 100}};
    for (const auto &[brightness, shown] : cases) {
        LightCardModel card(lamp(brightness), false, {});
        EXPECT_EQ(card.sliderValue(), shown) << brightness;
    }
}

struct DragCase {
    const char *name;
    std::vector<qreal> positions;
    std::vector<DeviceCommand> expected;
};

class LightCardDragTest : public ::testing::TestWithParam<DragCase> {};

TEST_P(LightCardDragTest, SendsTheRoundedPositionOnceWhenTheDragEnds)
{
    CommandRecorder recorder;
    LightCardModel card(lamp(50), false, recorder.handler());
    for (const qreal position : GetParam().positions)
        card.dragBrightness(position);
    // Nothing may go out while dragging, or each step of the slider would send a command to the
    // light.
    EXPECT_TRUE(recorder.sent.empty());

    card.endBrightnessDrag();
    EXPECT_EQ(recorder.sent, GetParam().expected);
}

// 42.5 becomes 43 and 42.4 becomes 42. A drag that returns to the reported 50 is still sent, while
// ending without a drag sends nothing.
INSTANTIATE_TEST_SUITE_P(Drags, LightCardDragTest,
                         ::testing::Values(DragCase{"HalfRoundsUp", {30, 42.5}, {LightCommand{.brightness = 43}}},
                                           DragCase{"BelowHalfRoundsDown", {42.4}, {LightCommand{.brightness = 42}}},
                                           DragCase{"BackToTheStart", {61.2, 50}, {LightCommand{.brightness = 50}}},
                                           DragCase{"NoDrag", {}, {}}),
                         test::CaseName());

TEST(LightCard, DraggedPositionStaysUntilTheLightReportsAnotherBrightness)
{
    LightCardModel card(lamp(30), false, {});
    card.dragBrightness(42.6);
    EXPECT_EQ(card.sliderValue(), 42.6);

    // A command that failed or changed something else brings the same brightness back.
    auto sameBrightness = lamp(30);
    // Makes the update differ from the shown light in something other than brightness.
    sameBrightness.name = "Reading lamp";
    card.update(sameBrightness, false);
    EXPECT_EQ(card.sliderValue(), 42.6);

    // 43 differs from the reported 30, so the dragged 42.6 is dropped.
    card.update(lamp(43), false);
    EXPECT_EQ(card.sliderValue(), 43);
    // Back at 30 the slider follows, which shows that the old drag is not kept.
    card.update(lamp(30), false);
    EXPECT_EQ(card.sliderValue(), 30);
}

TEST(LightCard, NonDimmableLightHasNoSlider)
{
    auto light = lamp(50);
    light.capabilities.dimmable = false;
    CommandRecorder recorder;
    LightCardModel card(light, false, recorder.handler());

    EXPECT_FALSE(card.dimmable());
    // The card itself must ignore the drag, even if a view still passes one on.
    card.dragBrightness(80);
    card.endBrightnessDrag();
    EXPECT_TRUE(recorder.sent.empty());
    EXPECT_EQ(card.sliderValue(), 50);
}

TEST(LightCard, IconFollowsThePower)
{
    EXPECT_EQ(LightCardModel(lamp(50, true), false, {}).iconSymbol(), QStringLiteral("lightbulb.fill"));
    EXPECT_EQ(LightCardModel(lamp(50, false), false, {}).iconSymbol(), QStringLiteral("lightbulb"));
}

} // namespace
} // namespace domila::test
