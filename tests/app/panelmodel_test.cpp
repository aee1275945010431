/*
 * Checks PanelModel on top of a running DeviceStore with fake services: the header texts, the card
 * objects and the commands that cards send. startWith() runs the first listing before it builds
 * the panel, so a test begins with its cards in place. Later changes are made in the fakes and
 * reach the panel through poll(), refresh() or a card's command. Cards stand in the order of the
 * listing, which is why tests can pick them by index.
 */
#include "app/storefixture.h"

#include "app/cards/lightcardmodel.h"
#include "app/cards/televisioncardmodel.h"
#include "app/panel/panelmodel.h"
#include "app/casename.h"

#include <QPointer>

namespace domila::test {
namespace {

// The device id is "lamp" whatever the name, so a second call with another name describes the same
// lamp renamed.
Light litLamp(const std::string &name = "Lamp")
{
    auto lamp = sampleLight("lamp", name);
    lamp.state.power = true;
    return lamp;
}

// One connection and what its fake answers. With `failure` empty the service lists its devices.
struct ServiceSetup {
    std::string name;
    std::vector<Device> devices;
    std::optional<std::string> failure;
};

class PanelModelTest : public StoreFixture {
protected:
    // The order matters: connections are stored and the fakes filled before startStore(), because
    // the first listing asks them. Fakes are found by name, so setups in one test need different
    // names.
    std::vector<ConnectionConfig> startWith(const std::vector<ServiceSetup> &setups)
    {
        std::vector<std::string> names;
        for (const auto &setup : setups)
            names.push_back(setup.name);
        auto connections = storeConnections(names);
        for (const auto &setup : setups) {
            services[setup.name]->devices = setup.devices;
            services[setup.name]->failure = setup.failure;
        }
        startStore();
        panel = std::make_unique<PanelModel>(*store);
        return connections;
    }

    // Lists again through the poller and waits until the listing is applied.
    void poll()
    {
        timer.fire();
        ASSERT_TRUE(waitUntil([&] { return !timer.pending.empty(); }));
    }

    // Built on the fixture's store. As a member of the derived class it is destroyed before the
    // members of the base.
    std::unique_ptr<PanelModel> panel;
};

struct HeaderCase {
    const char *name;
    std::vector<ServiceSetup> services;
    const char *statusText;
    bool healthy;
    bool showEmptyState;
    QStringList failureLines;
};

class PanelModelHeaderTest : public PanelModelTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(PanelModelHeaderTest, SummarisesDevicesAndFailures)
{
    startWith(GetParam().services);
    EXPECT_EQ(panel->statusText(), QString::fromLatin1(GetParam().statusText));
    EXPECT_EQ(panel->healthy(), GetParam().healthy);
    EXPECT_EQ(panel->showEmptyState(), GetParam().showEmptyState);
    EXPECT_EQ(panel->failureLines(), GetParam().failureLines);
    // Holds because the cases use only kinds that have a card.
    EXPECT_EQ(panel->cards().size(), static_cast<qsizetype>(store->devices().size()));
}

// Failures win over the device count: with two devices and two failed connections the status reads
// "2 connections failed". One failure also hides the empty state, even when no device is listed.
// In the last case "Casa" gets its prefix although the message starts with "Casa HA:", since the
// name counts as already present only when the whole of it is there, up to the colon.
INSTANTIATE_TEST_SUITE_P(
    PanelModel, PanelModelHeaderTest,
    ::testing::Values(HeaderCase{"NoConnections", {}, "0 devices", true, true, {}},
                      HeaderCase{"NothingListed", {{"Home", {}, std::nullopt}}, "0 devices", true, true, {}},
                      HeaderCase{"OneDevice", {{"Home", {sampleAc("ac")}, std::nullopt}}, "1 devices", true, false, {}},
                      HeaderCase{"FailuresBesideDevices",
                                 {{"Hue", {}, "bridge gone."}, {"Home", {sampleTv("tv"), sampleLight("lamp")}, std::nullopt},
                                  {"Cloud", {}, "token expired."}},
                                 "2 connections failed", false, false, {"Hue: bridge gone.", "Cloud: token expired."}},
                      HeaderCase{"OnlyAFailure", {{"Hue", {}, "bridge gone."}}, "1 connections failed", false, false,
                                 {"Hue: bridge gone."}},
                      // The name is shown once, also when the message already begins with it.
                      HeaderCase{"FailuresThatNameTheirConnection",
                                 {{"Casa HA", {}, "Casa HA: invalid Home Assistant address."}, {"Casa", {}, "Casa HA: timed out."}},
                                 "2 connections failed", false, false,
                                 {"Casa HA: invalid Home Assistant address.", "Casa: Casa HA: timed out."}}),
    test::CaseName());

TEST_F(PanelModelTest, CardsKeepTheirObjectAcrossListingsAndGoWhenTheirDeviceGoes)
{
    startWith({{"Home", {sampleAc("ac"), litLamp(), sampleCamera("cam")}, std::nullopt}});
    ASSERT_EQ(panel->cards().size(), 3);
    // A QPointer turns null when its object is deleted, so it can be asked later whether the card
    // still exists.
    QPointer<QObject> ac = panel->cards()[0];
    auto *lamp = qobject_cast<LightCardModel *>(panel->cards()[1]);
    QPointer<QObject> camera = panel->cards()[2];
    ASSERT_TRUE(lamp);
    EXPECT_EQ(qobject_cast<CardModel *>(camera)->kind(), QStringLiteral("camera"));
    lamp->dragBrightness(70);
    int cardsChanged = 0;
    QObject::connect(panel.get(), &PanelModel::cardsChanged, [&] { ++cardsChanged; });

    // The same lamp with a new name only: the card is updated in place and keeps the dragged position.
    services["Home"]->devices = {litLamp("Desk lamp"), sampleAc("ac")};
    poll();

    ASSERT_EQ(panel->cards().size(), 2);
    // The lamp moved from second to first place and kept its object. Cards are matched by device
    // and not by position, or a drag in progress would jump to another card.
    EXPECT_EQ(panel->cards()[0], lamp);
    EXPECT_EQ(panel->cards()[1], ac.data());
    EXPECT_EQ(lamp->name(), QStringLiteral("Desk lamp"));
    EXPECT_EQ(lamp->sliderValue(), 70);
    // Renaming, reordering and removing in one listing add up to a single signal.
    EXPECT_EQ(cardsChanged, 1);
    // The camera's card is only marked for deletion when its device goes. It is really freed here.
    runDeferredDeletes();
    EXPECT_TRUE(camera.isNull());
    EXPECT_FALSE(ac.isNull());
}

TEST_F(PanelModelTest, KindsWithoutACardAreLeftOutOfThePanel)
{
    startWith({{"Home", {Switch{.id = "plug", .name = "Plug", .online = true}, sampleTv("tv"), Scene{.id = "evening", .name = "Evening"}},
                std::nullopt}});
    // The switch and the scene are listed by the store but give no card, so the television is at
    // index 0.
    ASSERT_EQ(panel->cards().size(), 1);
    EXPECT_EQ(qobject_cast<CardModel *>(panel->cards()[0])->kind(), QStringLiteral("television"));
}

TEST_F(PanelModelTest, CardCommandsGoThroughTheStoreWithTheNativeIdAndShowBusy)
{
    startWith({{"Home", {sampleTv("tv")}, std::nullopt}});
    auto *tv = qobject_cast<TelevisionCardModel *>(panel->cards()[0]);
    ASSERT_TRUE(tv);
    bool sawBusy = false;
    QObject::connect(tv, &CardModel::changed, [&] { sawBusy = sawBusy || tv->busy(); });

    tv->toggleMute();
    // True before the event loop has run, so a click shows at once.
    EXPECT_TRUE(tv->busy());
    ASSERT_TRUE(waitUntil([&] { return store->busy().empty(); }));

    EXPECT_TRUE(sawBusy);
    EXPECT_FALSE(tv->busy());
    // The fake's list of received commands is read under the fake's mutex.
    std::lock_guard lock(services["Home"]->mutex);
    ASSERT_EQ(services["Home"]->received.size(), 1u);
    // The service gets its own id, without the connection prefix that the store uses.
    EXPECT_EQ(services["Home"]->received[0].first, "tv");
    // The toggle is sent as the value to reach, here muted, since the sample television has its
    // sound on.
    EXPECT_EQ(services["Home"]->received[0].second, DeviceCommand(TvCommand{.muted = true}));
}

TEST_F(PanelModelTest, ShowsTheStoresErrorUntilACommandSucceeds)
{
    startWith({{"Home", {sampleLight("lamp")}, std::nullopt}});
    auto *lamp = qobject_cast<LightCardModel *>(panel->cards()[0]);
    EXPECT_EQ(panel->errorText(), QString());

    services["Home"]->failure = "the bridge refused.";
    lamp->setPower(true);
    ASSERT_TRUE(waitUntil([&] { return store->busy().empty(); }));
    EXPECT_EQ(panel->errorText(), QStringLiteral("the bridge refused."));

    // The error is still shown at this point. The next command is the one that succeeds and clears
    // it.
    services["Home"]->failure.reset();
    lamp->setPower(true);
    ASSERT_TRUE(waitUntil([&] { return store->busy().empty(); }));
    EXPECT_EQ(panel->errorText(), QString());
}

TEST_F(PanelModelTest, RefreshListsAgain)
{
    startWith({{"Home", {}, std::nullopt}});
    // The panel starts out empty, so the card awaited below can only come from the refresh.
    ASSERT_TRUE(panel->showEmptyState());
    services["Home"]->devices = {sampleCamera("cam")};

    panel->refresh();
    ASSERT_TRUE(waitUntil([&] { return !panel->cards().isEmpty(); }));
    EXPECT_EQ(panel->statusText(), QStringLiteral("1 devices"));
    EXPECT_FALSE(panel->showEmptyState());
}

} // namespace
} // namespace domila::test
