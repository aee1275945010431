/*
 * Gives hand-made entries to the television's view model and checks what it shows and which
 * intents its buttons run. The entries start from sampleTelevision(), changed where a test needs
 * it, so no hub or service takes part and values such as the volume 18 come from that sample.
 * Button calls go to the handler passed to the constructor. An ActionRecorder keeps their intents
 * in order, which also lets a test show that a blocked button ran nothing.
 */
#include "widgets/views/tvwidgetmodel.h"

#include "app/casename.h"
#include "widgets/fixture/widgetfixture.h"
#include "widgets/timeline/sampledevices.h"

#include <QVariantMap>

namespace domila {
namespace {

// Wraps a set in an entry that is dated now and has no error.
TVEntry entryOf(Television tv)
{
    return {std::chrono::system_clock::now(), std::move(tv), std::nullopt};
}

// Returns a copy of the sample after change has been applied to it. The parameter is a plain
// function pointer, so a lambda passed here must not capture anything.
Television changed(void (*change)(Television &))
{
    Television tv = sampleTelevision();
    change(tv);
    return tv;
}

// One row of the mute table. The speaker symbol goes with the volume and the mute symbol with the
// button; they are the same while muted but differ while audible, so both are checked.
struct ReadoutCase {
    const char *name;
    bool muted;
    QString volume;
    QString speaker;
    QString muteSymbol;
    QString muteLabel;
    // Test names and failures show the case's name, not its bytes.
    friend void PrintTo(const ReadoutCase &testCase, std::ostream *out) { *out << testCase.name; }
};

class TVVolumeReadout : public ::testing::TestWithParam<ReadoutCase> {};

TEST_P(TVVolumeReadout, ShowsTheVolumeOrADashWhileMuted)
{
    const auto &param = GetParam();
    Television tv = sampleTelevision();
    // Only the flag changes and the sample's volume stays at 18, so the dash comes from the flag
    // and not from a volume of zero.
    tv.state.muted = param.muted;
    const TVWidgetModel model(entryOf(tv), WidgetFamily::medium, {});
    EXPECT_EQ(model.volumeText(), param.volume);
    EXPECT_EQ(model.speakerSymbol(), param.speaker);
    EXPECT_EQ(model.muted(), param.muted);
    EXPECT_EQ(model.muteSymbol(), param.muteSymbol);
    EXPECT_EQ(model.muteLabel(), param.muteLabel);
}

INSTANTIATE_TEST_SUITE_P(Mute, TVVolumeReadout,
                         ::testing::Values(ReadoutCase{"Audible", false, "18", "speaker.wave.2.fill", "speaker.slash", "Mute"},
                                           ReadoutCase{"Muted", true, "\u2014", "speaker.slash.fill", "speaker.slash.fill", "Unmute"}),
                         test::CaseName());

TEST(TVWidgetModel, OffersTheFirstFourInputsOnly)
{
    Television tv = sampleTelevision();
    // Six inputs with the third one selected: enough to show the cut after four, with the selected
    // chip still among those shown.
    tv.capabilities.inputs = {"TV", "HDMI 1", "HDMI 2", "HDMI 3", "HDMI 4", "USB"};
    tv.state.input = "HDMI 2";
    test::ActionRecorder actions;
    TVWidgetModel model(entryOf(tv), WidgetFamily::large, actions.handler());

    QStringList labels;
    // The asterisk marks the selected chip, so one list of strings checks labels, order and
    // selection together.
    for (const auto &chip : model.inputChips())
        labels.append(chip.toMap().value("label").toString() + (chip.toMap().value("selected").toBool() ? "*" : ""));
    EXPECT_EQ(labels, (QStringList{"TV", "HDMI 1", "HDMI 2*", "HDMI 3"}));

    // Index 4 would be "HDMI 4", which the set has but no chip shows, so nothing may run. Index 3
    // is the last chip and gives "HDMI 3".
    model.chooseInput(4);
    EXPECT_TRUE(actions.ran.empty());
    model.chooseInput(3);
    ASSERT_EQ(actions.ran.size(), 1u);
    EXPECT_EQ(std::get<SetInputIntent>(actions.ran.front()).input, "HDMI 3");
}

TEST(TVWidgetModel, ButtonsRunTheirActionsForTheSet)
{
    test::ActionRecorder actions;
    TVWidgetModel model(entryOf(sampleTelevision()), WidgetFamily::large, actions.handler());
    model.decreaseVolume();
    model.increaseVolume();
    model.toggleMute();
    model.previousChannel();
    model.nextChannel();
    model.togglePower();

    // The intents stand in the order of the calls, so ran[0] belongs to decreaseVolume() and
    // ran[5] to togglePower(). std::get throws if another type of intent stands there, which fails
    // the test too.
    ASSERT_EQ(actions.ran.size(), 6u);
    EXPECT_EQ(std::get<AdjustVolumeIntent>(actions.ran[0]).delta, -2);
    EXPECT_EQ(std::get<AdjustVolumeIntent>(actions.ran[1]).delta, 2);
    // currentlyMuted and currentlyOn carry the state at the press, not the state wanted. The
    // sample is audible and on, so they are false and true.
    EXPECT_FALSE(std::get<ToggleMuteIntent>(actions.ran[2]).currentlyMuted);
    EXPECT_FALSE(std::get<ChangeChannelIntent>(actions.ran[3]).up);
    EXPECT_TRUE(std::get<ChangeChannelIntent>(actions.ran[4]).up);
    EXPECT_TRUE(std::get<TogglePowerIntent>(actions.ran[5]).currentlyOn);
    EXPECT_EQ(std::get<ChangeChannelIntent>(actions.ran[4]).deviceId, "sample");
}

TEST(TVWidgetModel, ASetThatIsOffDimsItsPartsAndOnlyItsPowerWorks)
{
    test::ActionRecorder actions;
    TVWidgetModel model(entryOf(changed([](Television &tv) { tv.state.power = false; })), WidgetFamily::small, actions.handler());
    EXPECT_EQ(model.summary(), "Off");
    EXPECT_EQ(model.partOpacity(), 0.4);
    EXPECT_EQ(model.powerChipLabel(), "Turn TV on");

    model.decreaseVolume();
    model.toggleMute();
    model.nextChannel();
    // Index 0 is an input the sample has, so it is the power state that stops this call and not
    // the range check.
    model.chooseInput(0);
    EXPECT_TRUE(actions.ran.empty());

    // Power has to work while the set is off, or the widget could not turn it on again.
    model.togglePower();
    ASSERT_EQ(actions.ran.size(), 1u);
    EXPECT_FALSE(std::get<TogglePowerIntent>(actions.ran.front()).currentlyOn);
}

TEST(TVWidgetModel, ASetThatIsOnShowsItsInput)
{
    const TVWidgetModel model(entryOf(sampleTelevision()), WidgetFamily::small, {});
    EXPECT_EQ(model.summary(), "HDMI 1");
    EXPECT_EQ(model.powerChipLabel(), "Turn TV off");
    EXPECT_EQ(model.statusLineText(), "HDMI 1 \u00B7 Vol. 18");
}

TEST(TVWidgetModel, ASetWithoutChannelsHasNoChannelBlock)
{
    test::ActionRecorder actions;
    TVWidgetModel model(entryOf(changed([](Television &tv) { tv.capabilities.channels = false; })), WidgetFamily::large,
                        actions.handler());
    EXPECT_FALSE(model.showChannels());
    // Hiding the block is not enough: the method itself also runs nothing for a set without
    // channels.
    model.nextChannel();
    EXPECT_TRUE(actions.ran.empty());
}

TEST(TVWidgetModel, ANewEntryRedrawsTheWidget)
{
    TVWidgetModel model(entryOf(sampleTelevision()), WidgetFamily::medium, {});
    int redraws = 0;
    QObject::connect(&model, &WidgetViewModel::changed, [&] { ++redraws; });
    model.show(entryOf(changed([](Television &tv) { tv.state.volume = 30; })));
    // The signal comes within show(), so the count is read without a wait, and one new entry means
    // one redraw.
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(model.volumeText(), "30");
}

} // namespace
} // namespace domila
