/*
 * Checks the rules the device cards share: when a user action sends a command, how a card dims,
 * how it describes its device and how it takes an update. shaped() puts a device into one of the
 * conditions below, and makeCardModel() builds the card for its kind. The action and look tests
 * are tables run over these conditions, and commands are counted by a recorder. The last test
 * works on one TV card and counts its change signals.
 */
#include "app/commandrecorder.h"
#include "app/cards/airconditionercardmodel.h"
#include "app/cards/cameracardmodel.h"
#include "app/cards/lightcardmodel.h"
#include "app/cards/makecardmodel.h"
#include "app/cards/televisioncardmodel.h"
#include "app/casename.h"
#include "support/samples.h"

#include <gtest/gtest.h>

#include <functional>

namespace domila::test {
namespace {

// The device as the card sees it: on and reachable unless the condition says otherwise.
struct Condition {
    const char *name;
    bool busy;
    bool power;
    bool online;
};

constexpr Condition ready{"Ready", false, true, true};
constexpr Condition busy{"Busy", true, true, true};
constexpr Condition off{"Off", false, false, true};
constexpr Condition offline{"Offline", false, true, false};

Device shaped(Device device, const Condition &condition)
{
    std::visit([&](auto &payload) {
        payload.online = condition.online;
        // A camera has no power state, so the requires test is false for it and the assignment is
        // not compiled; only its online flag is set. The device was passed by value, so the
        // caller's copy stays as it was.
        if constexpr (requires { payload.state.power; })
            payload.state.power = condition.power;
    }, device);
    return device;
}

Device fullAc()
{
    auto ac = sampleAc("ac");
    // Without these capabilities the card's swing and jet toggles send nothing, and their rows in
    // the table would fail.
    ac.capabilities.swing = ac.capabilities.jet = true;
    return ac;
}

Device fullTv()
{
    auto tv = sampleTv("tv");
    tv.capabilities.channels = true;
    tv.state.input = "HDMI 1";
    return tv;
}

// Wraps an action on one card type so that the table can hold actions for all of them. The cast is
// to a reference, so a row that pairs an action with the wrong device throws std::bad_cast instead
// of passing silently.
template<typename Card>
std::function<void(CardModel &)> on(std::function<void(Card &)> action)
{
    return [action](CardModel &card) { action(dynamic_cast<Card &>(card)); };
}

// How many commands one user action sends under each condition.
struct ActionCase {
    const char *name;
    Device device;
    std::function<void(CardModel &)> act;
    int whenReady;
    int whenBusy;
    int whenOff;
    int whenOffline;
};

using Ac = AirConditionerCardModel;
using Tv = TelevisionCardModel;
using Lamp = LightCardModel;

// The four numbers are the commands expected when ready, busy, off and offline. Busy blocks
// everything, and off leaves only the power switch working. Offline stops only the light: the air
// conditioner and the TV still send. In the slider row a drag and its release together make one
// command, not two. The camera row is 0 throughout, because a camera card has no power to set.
const std::vector<ActionCase> actions{
    {"AcPower", fullAc(), on<Ac>([](Ac &c) { c.setPower(false); }), 1, 0, 1, 1},
    {"AcWarmer", fullAc(), on<Ac>([](Ac &c) { c.increaseTemperature(); }), 1, 0, 0, 1},
    {"AcCooler", fullAc(), on<Ac>([](Ac &c) { c.decreaseTemperature(); }), 1, 0, 0, 1},
    {"AcMode", fullAc(), on<Ac>([](Ac &c) { c.chooseMode(0); }), 1, 0, 0, 1},
    {"AcFan", fullAc(), on<Ac>([](Ac &c) { c.chooseFanSpeed(0); }), 1, 0, 0, 1},
    {"AcSwing", fullAc(), on<Ac>([](Ac &c) { c.toggleSwing(); }), 1, 0, 0, 1},
    {"AcJet", fullAc(), on<Ac>([](Ac &c) { c.toggleJet(); }), 1, 0, 0, 1},
    {"TvPower", fullTv(), on<Tv>([](Tv &c) { c.setPower(true); }), 1, 0, 1, 1},
    {"TvLouder", fullTv(), on<Tv>([](Tv &c) { c.increaseVolume(); }), 1, 0, 0, 1},
    {"TvQuieter", fullTv(), on<Tv>([](Tv &c) { c.decreaseVolume(); }), 1, 0, 0, 1},
    {"TvMute", fullTv(), on<Tv>([](Tv &c) { c.toggleMute(); }), 1, 0, 0, 1},
    {"TvChannelUp", fullTv(), on<Tv>([](Tv &c) { c.channelUp(); }), 1, 0, 0, 1},
    {"TvChannelDown", fullTv(), on<Tv>([](Tv &c) { c.channelDown(); }), 1, 0, 0, 1},
    {"TvInput", fullTv(), on<Tv>([](Tv &c) { c.chooseInput(0); }), 1, 0, 0, 1},
    {"LightPower", sampleLight("lamp"), on<Lamp>([](Lamp &c) { c.setPower(true); }), 1, 0, 1, 0},
    {"LightSlider", sampleLight("lamp"), on<Lamp>([](Lamp &c) { c.dragBrightness(70); c.endBrightnessDrag(); }), 1, 0, 0, 0},
    {"CameraPower", sampleCamera("cam"), [](CardModel &c) { c.setPower(true); }, 0, 0, 0, 0},
};

class CardInputTest : public ::testing::TestWithParam<ActionCase> {};

TEST_P(CardInputTest, BusyBlocksEverythingOffBlocksTheControlsOfflineBlocksALight)
{
    const std::vector<std::pair<Condition, int>> conditions{
        {ready, GetParam().whenReady}, {busy, GetParam().whenBusy}, {off, GetParam().whenOff}, {offline, GetParam().whenOffline}};
    for (const auto &[condition, expected] : conditions) {
        // A new recorder per condition keeps the counts apart; declared before the card, it also
        // outlives the card that calls it.
        CommandRecorder recorder;
        auto card = makeCardModel(shaped(GetParam().device, condition), condition.busy, recorder.handler());
        GetParam().act(*card);
        EXPECT_EQ(static_cast<int>(recorder.sent.size()), expected) << condition.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Actions, CardInputTest, ::testing::ValuesIn(actions),
                         test::CaseName());

// interactive is about the whole card, which also sets cardOpacity; controlsOpacity follows the
// power alone.
struct LookCase {
    const char *name;
    Device device;
    Condition condition;
    bool interactive;
    qreal cardOpacity;
    qreal controlsOpacity;
};

class CardLookTest : public ::testing::TestWithParam<LookCase> {};

TEST_P(CardLookTest, DimsTheCardWhenItTakesNoInputAndTheControlsWhenOff)
{
    const auto &condition = GetParam().condition;
    auto card = makeCardModel(shaped(GetParam().device, condition), condition.busy, {});
    EXPECT_EQ(card->interactive(), GetParam().interactive);
    EXPECT_EQ(card->cardOpacity(), GetParam().cardOpacity);
    EXPECT_EQ(card->controlsOpacity(), GetParam().controlsOpacity);
    // The controls count as enabled whenever the power is on, even on a busy card; there the card
    // as a whole refuses the input.
    EXPECT_EQ(card->controlsEnabled(), condition.power);
    EXPECT_EQ(card->busy(), condition.busy);
}

// The two dimmings are independent: a TV that is busy and off has 0.6 for the card and 0.55 for
// the controls. An offline light is dimmed as a card, but its controls stay at 1 because its power
// is on.
INSTANTIATE_TEST_SUITE_P(Looks, CardLookTest,
                         ::testing::Values(LookCase{"AcReady", fullAc(), ready, true, 1, 1},
                                           LookCase{"AcBusy", fullAc(), busy, false, 0.6, 1},
                                           LookCase{"AcOff", fullAc(), off, true, 1, 0.55},
                                           LookCase{"AcOffline", fullAc(), offline, true, 1, 1},
                                           LookCase{"TvBusyAndOff", fullTv(), {"BusyOff", true, false, true}, false, 0.6, 0.55},
                                           LookCase{"TvOffline", fullTv(), offline, true, 1, 1},
                                           LookCase{"LightOffline", sampleLight("lamp"), offline, false, 0.6, 1},
                                           LookCase{"LightOff", sampleLight("lamp"), off, true, 1, 0.55}),
                         test::CaseName());

struct IdentityCase {
    const char *name;
    Device device;
    const char *kind;
    const char *icon;
    const char *statusLine;
};

class CardIdentityTest : public ::testing::TestWithParam<IdentityCase> {};

TEST_P(CardIdentityTest, NamesTheKindIconAndStatus)
{
    auto card = makeCardModel(GetParam().device, false, {});
    EXPECT_EQ(card->kind(), QString::fromLatin1(GetParam().kind));
    EXPECT_EQ(card->iconSymbol(), QString::fromLatin1(GetParam().icon));
    // The status lines contain a middle dot and a degree sign, so they need UTF-8, while the kind
    // and icon names are plain ASCII.
    EXPECT_EQ(card->statusLineText(), QString::fromUtf8(GetParam().statusLine));
    EXPECT_EQ(card->name(), QString::fromStdString(deviceName(GetParam().device)));
    EXPECT_EQ(card->deviceIdText(), QString::fromStdString(deviceId(GetParam().device)));
}

INSTANTIATE_TEST_SUITE_P(Kinds, CardIdentityTest,
                         ::testing::Values(IdentityCase{"Ac", fullAc(), "airConditioner", "air.conditioner.horizontal", "Cooling · 24°C"},
                                           IdentityCase{"Tv", fullTv(), "television", "tv", "HDMI 1 · Vol. 10"},
                                           IdentityCase{"Light", shaped(sampleLight("lamp"), ready), "light", "lightbulb.fill", "On · 50%"},
                                           IdentityCase{"LiveCamera", sampleCamera("cam"), "camera", "video.fill", "Live"},
                                           IdentityCase{"OfflineCamera", shaped(sampleCamera("cam"), offline), "camera", "video.fill", "Offline"}),
                         test::CaseName());

TEST(CardUpdate, ShowsTheNewRecordAndRefusesAnotherKind)
{
    CommandRecorder recorder;
    TelevisionCardModel card(sampleTv("tv"), false, recorder.handler());
    int changes = 0;
    QObject::connect(&card, &CardModel::changed, [&] { ++changes; });

    // An update with an equal record and the same busy flag changes nothing, so it must not
    // signal. The next one changes both the name and the flag, yet signals just once.
    card.update(sampleTv("tv"), false);
    EXPECT_EQ(changes, 0);
    card.update(sampleTv("tv", "Kitchen TV"), true);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(card.name(), QStringLiteral("Kitchen TV"));
    EXPECT_TRUE(card.busy());

    // The light has the same id as the TV, so it is the kind that gets it refused. The whole
    // update is dropped: the busy flag passed as false does not take effect either.
    card.update(sampleLight("tv"), false);
    EXPECT_EQ(card.kind(), QStringLiteral("television"));
    EXPECT_TRUE(card.busy());
}

} // namespace
} // namespace domila::test
