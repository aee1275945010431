/*
 * Checks what TelevisionCardModel shows for a given set and which commands its buttons send. The
 * commands end in a recorder instead of a device, and each test compares the whole recorded list,
 * so a superfluous command fails as surely as a missing one. The recorder does not change the set,
 * so a card keeps showing the old state until update is called.
 */
#include "casename.h"
#include "app/commandrecorder.h"
#include "app/cards/televisioncardmodel.h"
#include "support/samples.h"

#include <gtest/gtest.h>

#include <limits>

namespace domila::test {
namespace {

// The volume may lie above the maximum; nothing is clamped here, since that is the card's task.
Television set(std::int64_t volume, std::int64_t maxVolume)
{
    auto tv = sampleTv("tv");
    tv.state.volume = volume;
    tv.capabilities.maxVolume = maxVolume;
    return tv;
}

// A nullopt means that the press must send no command at all, which differs from sending volume 0.
struct VolumeCase {
    const char *name;
    Television tv;
    std::optional<std::int64_t> decreased;
    std::optional<std::int64_t> increased;
};

class TelevisionCardVolumeTest : public ::testing::TestWithParam<VolumeCase> {};

std::vector<DeviceCommand> volumeSent(std::optional<std::int64_t> volume)
{
    // The condition asks whether a value is present, not whether it is zero: an expected 0 still
    // gives a list with one command.
    return volume ? std::vector<DeviceCommand>{TvCommand{.volume = *volume}} : std::vector<DeviceCommand>{};
}

TEST_P(TelevisionCardVolumeTest, StepsByTwoClampedToTheRangeAndSkipsNoChange)
{
    // Both presses start from the same set and do not add up: from volume 1 the expected results
    // are 0 and 3.
    EXPECT_EQ(sentByPressing(GetParam().tv, &TelevisionCardModel::decreaseVolume), volumeSent(GetParam().decreased));
    EXPECT_EQ(sentByPressing(GetParam().tv, &TelevisionCardModel::increaseVolume), volumeSent(GetParam().increased));
}

constexpr auto largest = std::numeric_limits<std::int64_t>::max();

// Clamping works on the result of the step: 1 - 2 becomes 0 and 99 + 2 becomes 100. From 120 both
// directions end at 100, and both are sent because 100 differs from 120. At the largest number a
// plain + 2 would overflow a signed integer, which is undefined behaviour, so the limit has to be
// applied without that sum.
INSTANTIATE_TEST_SUITE_P(Volumes, TelevisionCardVolumeTest,
                         ::testing::Values(VolumeCase{"Silent", set(0, 100), std::nullopt, 2},
                                           VolumeCase{"One", set(1, 100), 0, 3},
                                           VolumeCase{"JustBelowTheMaximum", set(99, 100), 97, 100},
                                           VolumeCase{"AtTheMaximum", set(100, 100), 98, std::nullopt},
                                           VolumeCase{"AboveTheMaximum", set(120, 100), 100, 100},
                                           VolumeCase{"AtTheLargestNumber", set(largest, largest), largest - 2, std::nullopt}),
                         test::CaseName());

TEST(TelevisionCard, MutedSetShowsTheDashAndUnmutesWithoutTouchingTheVolume)
{
    auto tv = set(10, 100);
    tv.state.muted = true;
    CommandRecorder recorder;
    TelevisionCardModel card(tv, false, recorder.handler());

    EXPECT_EQ(card.volumeText(), QStringLiteral("\u2014"));
    EXPECT_TRUE(card.muted());
    card.toggleMute();
    card.increaseVolume();
    // The set still counts as muted at volume 10 for the second press, which sends 12 and nothing
    // about muting.
    EXPECT_EQ(recorder.sent, (std::vector<DeviceCommand>{TvCommand{.muted = false}, TvCommand{.volume = 12}}));

    tv.state.muted = false;
    card.update(tv, false);
    EXPECT_EQ(card.volumeText(), QStringLiteral("10"));
}

TEST(TelevisionCard, ChannelChipsOnlyWhenTheSetHasChannels)
{
    for (const bool channels : {false, true}) {
        auto tv = sampleTv("tv");
        tv.capabilities.channels = channels;
        CommandRecorder recorder;
        TelevisionCardModel card(tv, false, recorder.handler());
        EXPECT_EQ(card.showChannels(), channels);
        // The presses are called directly, so without channels it is the card that must drop them;
        // hiding the chips alone would not pass.
        card.channelDown();
        card.channelUp();
        const auto expected = channels ? std::vector<DeviceCommand>{TvCommand{.channel = TvChannel::down}, TvCommand{.channel = TvChannel::up}}
                                       : std::vector<DeviceCommand>{};
        EXPECT_EQ(recorder.sent, expected);
    }
}

// The flags in selected match the three inputs of the test by position, so each case needs three
// of them.
struct InputCase {
    const char *name;
    std::string current;
    std::vector<bool> selected;
};

class TelevisionCardInputTest : public ::testing::TestWithParam<InputCase> {};

TEST_P(TelevisionCardInputTest, SelectsTheChipWhoseNameMatchesExactly)
{
    auto tv = sampleTv("tv");
    tv.capabilities.inputs = {"HDMI 1", "HDMI 2", "TV"};
    tv.state.input = GetParam().current;
    CommandRecorder recorder;
    TelevisionCardModel card(tv, false, recorder.handler());

    QVariantList expected;
    // Indexing a vector<bool> yields a proxy object; the conversion to bool gives the QVariant a
    // plain value to hold and compare.
    for (std::size_t i = 0; i < tv.capabilities.inputs.size(); ++i)
        expected.append(QVariantMap{{"label", QString::fromStdString(tv.capabilities.inputs[i])}, {"selected", bool(GetParam().selected[i])}});
    EXPECT_EQ(card.inputChips(), expected);

    card.chooseInput(0);
    // The valid positions are 0 to 2, so 3 is one past the end and sends nothing. Position 0 is
    // sent even in the case where that input is already the current one.
    card.chooseInput(3);
    EXPECT_EQ(recorder.sent, std::vector<DeviceCommand>{TvCommand{.input = "HDMI 1"}});
}

INSTANTIATE_TEST_SUITE_P(Inputs, TelevisionCardInputTest,
                         ::testing::Values(InputCase{"Current", "HDMI 1", {true, false, false}},
                                           InputCase{"OtherLetterCase", "hdmi 2", {false, false, false}},
                                           InputCase{"Unknown", "Cast", {false, false, false}}),
                         test::CaseName());

} // namespace
} // namespace domila::test
