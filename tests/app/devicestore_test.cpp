/*
 * Drives a DeviceStore against fake services and a timer stepped by hand, and checks what it
 * lists, which signals it emits, how errors come and go, and what reaches the disk. A test usually
 * stores connections and fills the fakes in `services` before starting the store, because the
 * first listing asks them. Answers arrive through the event loop, so tests wait with waitUntil()
 * before they look at results. A tick in timer.pending is the sign that a listing has been
 * applied. Changing a fake later has no effect on the store until a poll, a refresh, a command or
 * a pushed change brings the news.
 */
#include "app/storefixture.h"
#include "app/casename.h"

#include "core/actions/reloadsignal.h"
#include "core/usage/usagelog.h"
#include "connectors/homeassistant/fakehomeassistant.h"
#include "connectors/homeassistant/fakehomeassistantsocket.h"

#include <filesystem>


namespace domila::test {
namespace {

using namespace std::chrono_literals;

// Both helpers turn a callback into a blocking step, so that a test can assert on the store
// straight after the call.
class DeviceStoreTest : public StoreFixture {
protected:
    // Sends and runs the event loop until the store has applied the answer.
    void sendAndWait(const DeviceCommand &command, const std::string &deviceId)
    {
        bool done = false;
        store->send(command, deviceId, [&] { done = true; });
        // An ASSERT returns from this helper only. After a timeout the failure is recorded, but
        // the calling test carries on with its next statement.
        ASSERT_TRUE(waitUntil([&] { return done; }));
    }

    // Gives std::nullopt when the store reports success and the message when it reports an error.
    // If no answer comes in time the text "no answer" is returned, so a timeout cannot pass for a
    // success.
    std::optional<QString> saveAndWait(const ConnectionConfig &connection, bool removing = false)
    {
        // The outer optional says whether the callback has run, the inner one carries its error. A
        // success assigns an empty inner optional, which still fills the outer one and ends the
        // wait.
        std::optional<std::optional<QString>> result;
        auto done = [&](const std::optional<QString> &error) { result = error; };
        removing ? store->remove(connection, done) : store->save(connection, done);
        // EXPECT rather than ASSERT, since a fatal assertion needs a function that returns void.
        EXPECT_TRUE(waitUntil([&] { return result.has_value(); }));
        return result.value_or(QStringLiteral("no answer"));
    }
};

TEST_F(DeviceStoreTest, FirstStartSeedsTheDemoAndListsItsAirConditionerAndTelevision)
{
    // Nothing has been stored beforehand, so the store starts without connections and seeds its
    // own. It gets a default DeviceHub here instead of the one from the fakes.
    store = std::make_unique<DeviceStore>(DeviceHub(), timer.scheduler());
    ASSERT_TRUE(waitUntil([&] { return !timer.pending.empty(); }));

    ASSERT_EQ(store->connections().size(), 1u);
    EXPECT_EQ(store->connections().front().name, "Demo");
    EXPECT_EQ(store->connections().front().kind, ConnectorKind::simulated);
    ASSERT_EQ(store->devices().size(), 2u);
    EXPECT_TRUE(std::holds_alternative<AirConditioner>(store->devices()[0]));
    EXPECT_TRUE(std::holds_alternative<Television>(store->devices()[1]));
    // An id in the store is the connection's id, then "::", then the id the service uses. Two
    // services can therefore both list a device called "ac" without a clash.
    EXPECT_TRUE(deviceId(store->devices()[0]).starts_with(store->connections().front().id.toString() + "::"));
    EXPECT_TRUE(store->failures().empty());
}

TEST_F(DeviceStoreTest, PollsAFullIntervalAfterEachListingEnds)
{
    storeConnections({"Home"});
    services["Home"]->devices = {sampleAc("ac")};
    startStore();
    // One listing leaves exactly one tick behind. A second one would start a second chain of
    // polls.
    ASSERT_EQ(timer.pending.size(), 1u);
    EXPECT_EQ(timer.pending.front().delay, 15s);
    EXPECT_EQ(store->devices().size(), 1u);

    services["Home"]->devices = {sampleAc("ac"), sampleLight("lamp")};
    timer.fire();
    // The next tick is asked for only once this listing has been applied.
    EXPECT_TRUE(timer.pending.empty());
    ASSERT_TRUE(waitUntil([&] { return !timer.pending.empty(); }));
    EXPECT_EQ(timer.pending.size(), 1u);
    EXPECT_EQ(timer.pending.front().delay, 15s);
    EXPECT_EQ(store->devices().size(), 2u);
    // Two listings have run by now, one at the start and one from the fired tick, which is the
    // count expected here.
    EXPECT_EQ(services["Home"]->built, 2);
}

TEST_F(DeviceStoreTest, RefreshListsWithoutTouchingThePoller)
{
    storeConnections({"Home"});
    startStore();
    // Filled after the start, so the store knows no device yet and the television can only come
    // from the refresh.
    services["Home"]->devices = {sampleTv("tv")};
    int devicesChanged = 0;
    QObject::connect(store.get(), &DeviceStore::devicesChanged, [&] { ++devicesChanged; });

    bool done = false;
    store->refresh([&] { done = true; });
    ASSERT_TRUE(waitUntil([&] { return done; }));

    EXPECT_EQ(store->devices().size(), 1u);
    EXPECT_EQ(devicesChanged, 1);
    // This is still the tick from the start. A refresh that asked for its own would leave two
    // here, and polling would go on twice as often from then on.
    EXPECT_EQ(timer.pending.size(), 1u);
}

// One outcome of a command: the failure the fake is given, and what the store must show
// afterwards. An empty expectedError means that error() is empty too.
struct SendCase {
    const char *name;
    std::optional<std::string> failure;
    std::optional<std::string> expectedError;
    bool expectedPowerAfter;
    // Whether the reload stamp file exists after the command.
    bool expectedReload;
};

class DeviceStoreSendTest : public DeviceStoreTest, public ::testing::WithParamInterface<SendCase> {};

TEST_P(DeviceStoreSendTest, MarksTheDeviceBusyExactlyWhileTheCommandIsInFlight)
{
    const auto home = storeConnections({"Home"}).front();
    services["Home"]->devices = {sampleLight("lamp")};
    startStore();
    // What the service reports once the command has been applied.
    services["Home"]->devices.front() = [] { auto lit = sampleLight("lamp"); lit.state.power = true; return lit; }();
    // Set after startStore(), so that it meets the command and not the first listing, which has to
    // succeed for the lamp to be in the list.
    services["Home"]->failure = GetParam().failure;
    const auto lamp = idOf(home, "lamp");
    int busyChanged = 0;
    QObject::connect(store.get(), &DeviceStore::busyChanged, [&] { ++busyChanged; });

    bool done = false;
    store->send(LightCommand{.power = true}, lamp, [&] { done = true; });
    // Checked before the event loop has run: send() has to mark the device itself and not leave
    // that to the answer.
    EXPECT_TRUE(store->isBusy(lamp));
    EXPECT_EQ(store->busyIds(), QStringList{QString::fromStdString(lamp)});
    ASSERT_TRUE(waitUntil([&] { return done; }));

    EXPECT_TRUE(store->busy().empty());
    // One signal when the lamp becomes busy and one when it is released, for a refused command as
    // well.
    EXPECT_EQ(busyChanged, 2);
    EXPECT_EQ(store->error(), GetParam().expectedError);
    // The fake already holds a lit lamp in both cases. When the command is refused the store still
    // shows it off, so the new state is taken over only with a confirmed command.
    EXPECT_EQ(std::get<Light>(store->devices().front()).state.power, GetParam().expectedPowerAfter);
    // The service reports the lamp as plain "lamp". The store has to put the connection's prefix
    // back when it replaces the device, or later commands to this id would miss it.
    EXPECT_EQ(deviceId(store->devices().front()), lamp);
    EXPECT_EQ(std::filesystem::exists(reloadStampPath()), GetParam().expectedReload);
}

// Refused traced through: the fake fails with "Home: the bridge refused.", the same text appears
// in error(), the lamp stays off and no reload stamp is written.
INSTANTIATE_TEST_SUITE_P(DeviceStore, DeviceStoreSendTest,
                         ::testing::Values(SendCase{"Confirmed", std::nullopt, std::nullopt, true, true},
                                           SendCase{"Refused", "Home: the bridge refused.", "Home: the bridge refused.", false, false}),
                         test::CaseName());

TEST_F(DeviceStoreTest, ErrorOutlivesPollsAndOnlyASuccessfulCommandClearsIt)
{
    const auto home = storeConnections({"Home"}).front();
    services["Home"]->devices = {sampleTv("tv")};
    startStore();
    const auto tv = idOf(home, "tv");

    // The connection exists but has no such device, which gives the store an error to hold on to.
    sendAndWait(TvCommand{.muted = true}, idOf(home, "missing"));
    EXPECT_EQ(store->error(), "Device not found.");

    // This poll succeeds, yet the error must stay. Otherwise the message about a failed command
    // would vanish with the next tick, at most 15 seconds later.
    timer.fire();
    ASSERT_TRUE(waitUntil([&] { return !timer.pending.empty(); }));
    EXPECT_EQ(store->error(), "Device not found.");

    sendAndWait(TvCommand{.muted = true}, tv);
    EXPECT_EQ(store->error(), std::nullopt);
    EXPECT_EQ(store->errorText(), QString());
}

TEST_F(DeviceStoreTest, UnknownDeviceSetsTheErrorAndLeavesTheList)
{
    storeConnections({"Home"});
    services["Home"]->devices = {sampleTv("tv")};
    startStore();
    const auto before = store->devices();

    // The part before "::" belongs to no stored connection. The command ends in the same error as
    // an unknown device of a known connection, and the callback still runs.
    sendAndWait(TvCommand{.power = true}, "not-a-connection::tv");

    EXPECT_EQ(store->errorText(), QStringLiteral("Device not found."));
    EXPECT_EQ(store->devices(), before);
    EXPECT_TRUE(store->busy().empty());
}

TEST_F(DeviceStoreTest, SuccessForADeviceTheListingLackedClearsTheErrorButChangesNoDevice)
{
    const auto home = storeConnections({"Home"}).front();
    services["Home"]->devices = {sampleTv("tv")};
    startStore();
    // Leaves an error behind first, so that the clearing further down can be seen.
    sendAndWait(TvCommand{.power = true}, "not-a-connection::tv");
    ASSERT_TRUE(store->error());
    // The service now knows this lamp, but no listing has run since, so the store does not.
    services["Home"]->devices.push_back(sampleLight("late"));
    const auto before = store->devices();

    sendAndWait(LightCommand{.power = true}, idOf(home, "late"));

    EXPECT_EQ(store->error(), std::nullopt);
    // A confirmed state replaces a listed device and does not add one. The lamp has to wait for
    // the next listing.
    EXPECT_EQ(store->devices(), before);
}

TEST_F(DeviceStoreTest, RecordsTheCommandKindBeforeSendingEvenWhenTheCommandFails)
{
    const auto home = storeConnections({"Home"}).front();
    startStore();
    // The failure comes after the first listing. Draining the queue next drops whatever was logged
    // up to here, so each round below compares its own event only.
    services["Home"]->failure = "Home: offline.";
    (void)UsageLog::takeQueued();
    const std::vector<std::pair<DeviceCommand, std::string>> cases{
        {AcCommand{.power = true}, "ac"}, {TvCommand{.volume = 3}, "tv"}, {LightCommand{.brightness = 4}, "light"}};

    for (const auto &[command, kind] : cases) {
        // No listing contains "any". The event is logged from the type of the command, not from a
        // device looked up in the list.
        sendAndWait(command, idOf(home, "any"));
        EXPECT_EQ(store->error(), "Home: offline.");
        // takeQueued() also empties the queue, so each of the three rounds must find exactly one
        // event.
        EXPECT_EQ(UsageLog::takeQueued(), (std::vector<UsageLog::Event>{{"panel_command", {{"device", kind}}}})) << kind;
    }
    EXPECT_EQ(services["Home"]->received.size(), cases.size());
}

struct PoweredCase {
    const char *name;
    std::vector<Device> devices;
    bool expected;
};

// Works on its own copy and returns it, so a sample can be adjusted inside the list of cases.
Device withState(Device device, bool power, bool online)
{
    std::visit([&](auto &payload) {
        payload.online = online;
        // The lambda is compiled once for each kind of device. For a kind without state.power the
        // assignment is dropped at compile time, and the `power` argument has no effect.
        if constexpr (requires { payload.state.power; })
            payload.state.power = power;
    }, device);
    return device;
}

class DeviceStorePoweredTest : public DeviceStoreTest, public ::testing::WithParamInterface<PoweredCase> {};

TEST_P(DeviceStorePoweredTest, CountsDevicesThatAreOnAndCamerasThatAreLive)
{
    storeConnections({"Home"});
    services["Home"]->devices = GetParam().devices;
    startStore();
    EXPECT_EQ(store->anyPowered(), GetParam().expected);
}

// A camera counts through `online` alone: OnlyALiveCamera passes false for power and still expects
// true, while the same camera offline expects false. A television that is online but off does not
// count.
INSTANTIATE_TEST_SUITE_P(
    DeviceStore, DeviceStorePoweredTest,
    ::testing::Values(PoweredCase{"Nothing", {}, false},
                      PoweredCase{"OnlyALiveCamera", {withState(sampleCamera("cam"), false, true)}, true},
                      PoweredCase{"AnOfflineCamera", {withState(sampleCamera("cam"), false, false)}, false},
                      PoweredCase{"TelevisionOffAndOfflineLight",
                                  {withState(sampleTv("tv"), false, true), withState(sampleLight("lamp"), false, false)}, false},
                      PoweredCase{"AirConditionerOn", {withState(sampleAc("ac"), true, true)}, true},
                      PoweredCase{"TelevisionOn", {withState(sampleTv("tv"), true, true)}, true},
                      PoweredCase{"LightOn", {withState(sampleLight("lamp"), true, true)}, true}),
    test::CaseName());

TEST_F(DeviceStoreTest, AnyPoweredFollowsAConfirmedCommand)
{
    const auto home = storeConnections({"Home"}).front();
    services["Home"]->devices = {withState(sampleLight("lamp"), false, true)};
    startStore();
    ASSERT_FALSE(store->anyPowered());
    int poweredChanged = 0;
    QObject::connect(store.get(), &DeviceStore::anyPoweredChanged, [&] { ++poweredChanged; });
    // What the service reports after the command. The store still holds the lamp that is off until
    // the answer arrives.
    services["Home"]->devices = {withState(sampleLight("lamp"), true, true)};

    sendAndWait(LightCommand{.power = true}, idOf(home, "lamp"));

    EXPECT_TRUE(store->anyPowered());
    // The answer flips the value once, from false to true, and one flip must give one signal.
    EXPECT_EQ(poweredChanged, 1);
}

TEST_F(DeviceStoreTest, SaveReplacesInPlaceAndAppendsNewConnections)
{
    auto connections = storeConnections({"A", "B", "C"});
    startStore();
    // The id stays the same, and that is how the store can tell an edit from a new connection.
    connections[1].settings["note"] = "edited";
    auto added = connection(ConnectorKind::simulated, "D");

    // The stamp must be missing here, or finding it after the save would prove nothing.
    ASSERT_FALSE(std::filesystem::exists(reloadStampPath()));
    EXPECT_EQ(saveAndWait(connections[1]), std::nullopt);
    EXPECT_TRUE(std::filesystem::exists(reloadStampPath()));
    EXPECT_EQ(saveAndWait(added), std::nullopt);

    connections.push_back(added);
    // The comparison includes the order: A, the edited B, C, then D at the end. Reading the
    // settings back next shows that the disk holds the same list as the store.
    EXPECT_EQ(store->connections(), connections);
    EXPECT_EQ(ConnectionStore::load(), connections);
}

TEST_F(DeviceStoreTest, RemoveStoresTheRestAndTheNextListingForgetsTheConnection)
{
    auto connections = storeConnections({"Lamps", "Broken"});
    services["Lamps"]->devices = {sampleLight("lamp")};
    services["Broken"]->failure = "Broken: no answer.";
    startStore();
    ASSERT_EQ(store->failures().size(), 1u);

    // The checks after this do not wait again, so the store must have dropped the failure by the
    // time it answers.
    EXPECT_EQ(saveAndWait(connections[1], true), std::nullopt);
    EXPECT_TRUE(store->failures().empty());
    EXPECT_EQ(store->devices().size(), 1u);

    EXPECT_EQ(saveAndWait(connections[0], true), std::nullopt);
    EXPECT_TRUE(store->devices().empty());
    EXPECT_TRUE(store->connections().empty());
    EXPECT_TRUE(ConnectionStore::load().empty());
}

TEST_F(DeviceStoreTest, UnusableSettingsAreShownAndASaveReportsThem)
{
    // A folder where the settings database belongs cannot be opened as one.
    std::filesystem::create_directories(container.path() / "settings.sqlite3");
    store = std::make_unique<DeviceStore>(fakes.hub(), timer.scheduler());
    // The poll is scheduled even when the settings cannot be read, so this wait still ends.
    ASSERT_TRUE(waitUntil([&] { return !timer.pending.empty(); }));

    ASSERT_TRUE(store->error());
    EXPECT_TRUE(store->error()->starts_with("Settings could not be")) << *store->error();
    EXPECT_TRUE(store->connections().empty());
    const auto failure = saveAndWait(connection(ConnectorKind::simulated, "Demo"));
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->startsWith(QStringLiteral("Settings could not be"))) << failure->toStdString();
}

// A connection to try out and the answer expected for it. A failed try counts 0 devices.
struct ConnectionTestCase {
    const char *name;
    ConnectionConfig connection;
    int expectedCount;
    std::optional<QString> expectedError;
};

class DeviceStoreConnectionTest : public DeviceStoreTest, public ::testing::WithParamInterface<ConnectionTestCase> {};

TEST_P(DeviceStoreConnectionTest, ReportsTheDeviceCountOrTheErrorAndChangesNothing)
{
    storeConnections({"Home"});
    startStore();
    const auto before = store->connections();

    std::optional<DeviceStore::TestResult> result;
    // The connection is handed over without being saved, so neither the store's list nor the
    // settings on disk may contain it afterwards.
    store->test(GetParam().connection, [&](const DeviceStore::TestResult &answer) { result = answer; });
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));

    EXPECT_EQ(result->deviceCount, GetParam().expectedCount);
    EXPECT_EQ(result->error, GetParam().expectedError);
    EXPECT_EQ(store->connections(), before);
    EXPECT_EQ(ConnectionStore::load(), before);
}

// The demo answers with 2 devices, the air conditioner and the television seen at the first start.
// The Hue connection gets no settings or token and fails with a message that begins with its own
// name.
INSTANTIATE_TEST_SUITE_P(
    DeviceStore, DeviceStoreConnectionTest,
    ::testing::Values(ConnectionTestCase{"Demo", connection(ConnectorKind::simulated, "Demo"), 2, std::nullopt},
                      ConnectionTestCase{"UnpairedHue", connection(ConnectorKind::hue, "Bridge"), 0,
                                         QStringLiteral("Bridge: Hue bridge not paired.")}),
    test::CaseName());

TEST_F(DeviceStoreTest, ChangesPushedByAFollowedServiceAreShownAtOnceAndStreamsReopenAfterSleep)
{
    const auto climate = [](const std::string &mode) {
        // In nlohmann's JSON, braces become an object when every element is a pair that starts
        // with a string. The three modes are plain strings, so they become an array.
        return nlohmann::json{{"entity_id", "climate.hall"}, {"state", mode}, {"attributes", {{"hvac_modes", {"off", "cool", "dry"}}}}};
    };
    FakeHomeAssistant rest;
    rest.acceptToken("token");
    rest.setStates(nlohmann::json::array({climate("cool")}));
    FakeHomeAssistantSocket socket(rest);
    ConnectionStore::save({connection(ConnectorKind::homeAssistant, "Casa", {{"url", socket.baseURL()}}, "token")});
    auto &shown = startStore();
    const auto modeShown = [&](AcMode mode) {
        // The list is empty for a while during this test, and front() must not be called then.
        return !shown.devices().empty() && std::get<AirConditioner>(shown.devices().front()).state.mode == mode;
    };
    ASSERT_TRUE(modeShown(AcMode::cool));
    // The stream has to be open before the state changes, so that the change can only arrive as a
    // push.
    ASSERT_TRUE(waitUntil([&] { return socket.subscriptions() == 1; }));

    socket.putState(climate("dry"));
    EXPECT_TRUE(waitUntil([&] { return modeShown(AcMode::dry); }));
    // No poll has run: the first one still waits on the hand-stepped timer.
    EXPECT_EQ(timer.pending.size(), 1u);
    socket.removeState("climate.hall");
    EXPECT_TRUE(waitUntil([&] { return shown.devices().empty(); }));

    // Nothing about the connection has changed, yet the count must go from 1 to 2: reconnect()
    // opens the stream anew.
    shown.reconnect();
    EXPECT_TRUE(waitUntil([&] { return socket.subscriptions() == 2; }));
}

} // namespace
} // namespace domila::test
