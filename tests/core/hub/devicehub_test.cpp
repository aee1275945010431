/*
 * Checks how DeviceHub turns stored connections into one device listing and routes commands back
 * to the connection that owns a device. A test registers fake services by name, stores connections
 * under the same names, then calls the hub and inspects what the fakes received and how often a
 * connector was built. Device ids have the form connection UUID, "::", native id, and most tests
 * build their expectations from that prefix. The last test uses a plain DeviceHub against local
 * HTTP servers instead of the fakes.
 */
#include "core/connections/connectionstore.h"
#include "core/hub/devicehub.h"
#include "core/model/domilaerror.h"
#include "support/errortext.h"
#include "support/fakeconnector.h"
#include "support/recordingserver.h"
#include "support/samples.h"
#include "support/tempcontainer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace domila {
namespace {

using namespace std::chrono_literals;
using test::connection;

// Gives each test its own container and set of fakes. The container is declared first and so is
// destroyed after the fakes.
class DeviceHubTest : public ::testing::Test {
protected:
    // Stores the connections and returns them as stored.
    std::vector<ConnectionConfig> store(std::vector<ConnectionConfig> connections)
    {
        ConnectionStore::save(connections);
        return connections;
    }

    // Keeps the order of the listing, so comparing the result also checks the order.
    std::vector<std::string> ids(const std::vector<Device> &devices)
    {
        std::vector<std::string> result;
        for (const auto &device : devices)
            result.push_back(deviceId(device));
        return result;
    }

    test::TempContainer m_container;
    test::FakeServices m_services;
};

TEST_F(DeviceHubTest, EmptyStoreListsNothing)
{
    // With nothing stored, the result is an empty listing rather than an error.
    const auto listing = m_services.hub().devices();
    EXPECT_TRUE(listing.devices.empty());
    EXPECT_TRUE(listing.failures.empty());
}

TEST_F(DeviceHubTest, KeepsStoredOrderWhateverAnswersFirstAndReportsFailures)
{
    // The delay makes the first stored connection answer last. Its devices must still come first,
    // which fails if the hub appends answers as they arrive.
    auto slow = m_services.add("Slow");
    slow->devices = {test::sampleAc("a1"), test::sampleTv("t1")};
    slow->delay = 200ms;
    auto fast = m_services.add("Fast");
    fast->devices = {test::sampleLight("l1")};
    auto broken = m_services.add("Broken");
    broken->failure = "Broken: unreachable.";
    const auto stored = store({connection(ConnectorKind::camera, "Slow"),
                               connection(ConnectorKind::homeAssistant, "Home", {{"url", "ftp://h"}}),
                               connection(ConnectorKind::camera, "Fast"), connection(ConnectorKind::camera, "Broken")});

    const auto listing = m_services.hub().devices();

    const std::string slowId = stored[0].id.toString(), fastId = stored[2].id.toString();
    EXPECT_EQ(ids(listing.devices), (std::vector<std::string>{slowId + "::a1", slowId + "::t1", fastId + "::l1"}));
    // An assertion, because the two lines after it index into the list. Failures follow the stored
    // order too: Home at index 1 is refused for its ftp address, Broken at index 3 fails when
    // asked.
    ASSERT_EQ(listing.failures.size(), 2u);
    EXPECT_EQ(listing.failures[0], (ConnectionFailure{stored[1].id, "Home", "Home: invalid Home Assistant address."}));
    EXPECT_EQ(listing.failures[1], (ConnectionFailure{stored[3].id, "Broken", "Broken: unreachable."}));
}

TEST_F(DeviceHubTest, SendRoutesToTheOwningConnectionOnly)
{
    auto first = m_services.add("First");
    auto second = m_services.add("Second");
    second->devices = {test::sampleTv("tv::living")};
    const auto stored = store({connection(ConnectorKind::camera, "First"), connection(ConnectorKind::camera, "Second")});
    const std::string id = stored[1].id.toString() + "::tv::living";

    // Either letter case of the UUID finds the connection; the native part keeps its own "::".
    std::string lowerId = id;
    // A UUID in text form has 36 characters, so the native part after it keeps its case. The id
    // that comes back must again be spelled as the stored connection spells it.
    std::transform(lowerId.begin(), lowerId.begin() + 36, lowerId.begin(), ::tolower);
    const Device updated = m_services.hub().send(TvCommand{.muted = true}, lowerId);

    EXPECT_EQ(deviceId(updated), id);
    // Zero means that no connector was even built for the other connection, which is stricter than
    // finding that it received no command.
    EXPECT_EQ(first->built, 0);
    ASSERT_EQ(second->received.size(), 1u);
    // The connector gets the native id without the connection prefix. The split is made at the
    // first "::", so "tv::living" arrives whole.
    EXPECT_EQ(second->received[0].first, "tv::living");
    EXPECT_EQ(second->received[0].second, DeviceCommand(TvCommand{.muted = true}));
}

TEST_F(DeviceHubTest, UnknownIdsAreNotFoundBeforeAnyConnectorIsBuilt)
{
    auto service = m_services.add("Only");
    const auto stored = store({connection(ConnectorKind::camera, "Only")});
    const auto hub = m_services.hub();
    // Four ways to miss: no separator, a prefix that is no UUID, a well-formed UUID that no stored
    // connection has, and an empty prefix. All give the same text.
    for (const std::string &id : {std::string("no-separator"), std::string("not-a-uuid::x"),
                                 std::string("5B0F6C2E-1D1A-4E43-9F1B-9A3C2B7C0D11::x"), std::string("::x")}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(test::errorText([&] { hub.send(AcCommand{.power = true}, id); }), "Device not found.");
    }
    EXPECT_EQ(service->built, 0);
}

TEST_F(DeviceHubTest, SetPowerBuildsTheCommandOfTheDevicesKind)
{
    auto service = m_services.add("Home");
    service->devices = {test::sampleAc("ac"), test::sampleTv("tv"), test::sampleLight("lamp"), test::sampleCamera("cam")};
    const std::string prefix = store({connection(ConnectorKind::camera, "Home")})[0].id.toString() + "::";
    const auto hub = m_services.hub();

    // The caller passes just a bool and an id, so the hub has to learn the kind of the device
    // before it can choose the command type.
    hub.setPower(true, prefix + "ac");
    hub.setPower(false, prefix + "tv");
    hub.setPower(true, prefix + "lamp");
    EXPECT_EQ(test::errorText([&] { hub.setPower(true, prefix + "cam"); }), "Camera isn\u2019t supported by this device.");
    EXPECT_EQ(test::errorText([&] { hub.setPower(true, prefix + "gone"); }), "Device not found.");

    // Five calls but three commands: the camera and the missing device were refused before
    // anything reached the service.
    ASSERT_EQ(service->received.size(), 3u);
    EXPECT_EQ(service->received[0].second, DeviceCommand(AcCommand{.power = true}));
    EXPECT_EQ(service->received[1].second, DeviceCommand(TvCommand{.power = false}));
    EXPECT_EQ(service->received[2].second, DeviceCommand(LightCommand{.power = true}));
}

TEST_F(DeviceHubTest, SwitchesGoOnAndOffAndACoverPositionOutOfRangeIsNeverSent)
{
    auto service = m_services.add("Home");
    // A switch takes a power command, while a cover and a scene have no power to set and are
    // refused by the name of their kind.
    service->devices = {Switch{.id = "plug", .name = "Plug", .online = true}, Cover{.id = "blind", .name = "Blind", .online = true},
                        Scene{.id = "evening", .name = "Evening", .online = true}};
    const std::string prefix = store({connection(ConnectorKind::camera, "Home")})[0].id.toString() + "::";
    const auto hub = m_services.hub();

    hub.setPower(true, prefix + "plug");
    EXPECT_EQ(test::errorText([&] { hub.setPower(true, prefix + "blind"); }), "Cover isn\u2019t supported by this device.");
    EXPECT_EQ(test::errorText([&] { hub.setPower(true, prefix + "evening"); }), "Scene isn\u2019t supported by this device.");
    // The range includes its upper end: 101 is refused by the hub, and 100 on the next line goes
    // through. The count of two received commands below confirms that 101 never reached the
    // service.
    EXPECT_EQ(test::errorText([&] { hub.send(CoverCommand{.position = 101}, prefix + "blind"); }), "Position out of range 0\u2013100%.");
    hub.send(CoverCommand{.position = 100}, prefix + "blind");

    ASSERT_EQ(service->received.size(), 2u);
    EXPECT_EQ(service->received[0].second, DeviceCommand(SwitchCommand{.power = true}));
    EXPECT_EQ(service->received[1].second, DeviceCommand(CoverCommand{.position = 100}));
}

TEST_F(DeviceHubTest, PicksOneAirConditionerOrTelevision)
{
    auto service = m_services.add("Home");
    service->devices = {test::sampleTv("tv"), test::sampleAc("ac1", "Bedroom"), test::sampleAc("ac2", "Office")};
    m_services.add("Down")->failure = "Down: gone.";
    // Index 1 is Home. The failing connection is stored ahead of it to show that a failure does
    // not keep the pickers from finding devices elsewhere.
    const std::string prefix = store({connection(ConnectorKind::camera, "Down"), connection(ConnectorKind::camera, "Home")})[1].id.toString() + "::";
    const auto hub = m_services.hub();

    EXPECT_EQ(hub.airConditioners().size(), 2u);
    // Without an id the first match in listing order is taken, here "Bedroom" before "Office".
    EXPECT_EQ(hub.airConditioner().name, "Bedroom");
    EXPECT_EQ(hub.airConditioner(prefix + "ac2").name, "Office");
    EXPECT_EQ(hub.television().id, prefix + "tv");
    // The id exists but belongs to a television, so a wrong kind is reported like a missing
    // device.
    EXPECT_EQ(test::errorText([&] { (void)hub.airConditioner(prefix + "tv"); }), "Air conditioner not found.");

    // This hub does not share listings, so its next call already sees the changed devices.
    service->devices = {test::sampleAc("ac1")};
    EXPECT_EQ(test::errorText([&] { (void)hub.television(); }), "TV not found.");
}

TEST_F(DeviceHubTest, SingleDevicesAreAskedOfTheirOwnConnectionAlone)
{
    auto home = m_services.add("Home");
    home->devices = {test::sampleAc("ac"), test::sampleTv("tv")};
    auto other = m_services.add("Other");
    other->devices = {test::sampleAc("elsewhere")};
    const std::string prefix = store({connection(ConnectorKind::camera, "Other"), connection(ConnectorKind::camera, "Home")})[1].id.toString() + "::";
    const auto hub = m_services.hub();

    // With an id given, the prefix alone tells which connection to ask. None of the calls up to
    // the check of other->built may build a connector for the other one, setPower included,
    // although it needs the kind of the device.
    EXPECT_EQ(hub.airConditioner(prefix + "ac").id, prefix + "ac");
    EXPECT_EQ(hub.television(prefix + "tv").id, prefix + "tv");
    EXPECT_EQ(deviceId(hub.device(prefix + "tv")), prefix + "tv");
    hub.setPower(true, prefix + "tv");
    EXPECT_EQ(other->built, 0);

    // A connection that cannot answer says why, instead of hiding the device as missing.
    home->failure = "Home: unreachable.";
    EXPECT_EQ(test::errorText([&] { (void)hub.television(prefix + "tv"); }), "Home: unreachable.");
}

TEST_F(DeviceHubTest, ASharingHubListsOncePerRoundForAllItsCopies)
{
    auto home = m_services.add("Home");
    home->devices = {test::sampleAc("ac")};
    // Keeps the first listing under way while the other askers arrive, so they have a running
    // round to join. The freshness of one hour below keeps time from ending that round.
    home->delay = std::chrono::milliseconds(50);
    store({connection(ConnectorKind::camera, "Home")});
    const auto sharing = m_services.hub().sharingListings(std::chrono::hours(1));
    const auto built = [&] {
        // The fake's counter is read under its mutex because connectors are built while several
        // threads ask.
        std::lock_guard lock(home->mutex);
        return home->built;
    };

    std::vector<std::future<HubListing>> askers;
    // Each thread gets its own copy of the hub, so the single build counted below shows that
    // copies share one round.
    for (int i = 0; i < 4; ++i)
        askers.push_back(std::async(std::launch::async, [copy = sharing] { return copy.devices(); }));
    for (auto &asker : askers)
        EXPECT_EQ(asker.get().devices.size(), 1u);
    // The typed pickers draw on the same round and add no build.
    EXPECT_EQ(sharing.airConditioners().size(), 1u);
    EXPECT_EQ(built(), 1);

    // Renewing ends the round early, so the next call builds a second connector.
    sharing.renewListings();
    (void)sharing.devices();
    EXPECT_EQ(built(), 2);

    // A round also ends with its freshness, and a hub that does not share lists every time.
    const auto brief = m_services.hub().sharingListings(std::chrono::milliseconds(0));
    (void)brief.devices();
    // Outlasts the freshness of 0 ms, so the second call cannot reuse the first. The count goes
    // from 2 to 4 with the two brief listings and to 5 with the hub that does not share.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    (void)brief.devices();
    (void)m_services.hub().devices();
    EXPECT_EQ(built(), 5);
}

TEST_F(DeviceHubTest, AHostileAnswerAffectsOnlyItsOwnConnection)
{
    test::RecordingServer deep;
    // Balanced and therefore valid JSON, but nested 100000 levels deep, which would exhaust the
    // stack of a parser or visitor that recurses without a limit.
    deep.respond(200, std::string(100000, '[') + std::string(100000, ']'));
    test::RecordingServer endless;
    endless.respond([](const httplib::Request &, httplib::Response &response) {
        // The provider never marks the body as done and sends 1 MiB blocks, so the answer ends
        // when the reader gives up and write() returns false.
        response.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink &sink) {
            static const std::string block(1 << 20, '[');
            return sink.write(block.data(), block.size());
        });
    });
    const auto stored = store({connection(ConnectorKind::homeAssistant, "Deep", {{"url", deep.baseURL()}}, "token"),
                               connection(ConnectorKind::homeAssistant, "Endless", {{"url", endless.baseURL()}}, "token"),
                               connection(ConnectorKind::simulated, "Demo")});

    const auto listing = DeviceHub().devices();

    // The nested answer is as good as none: no devices and no failure; the endless one fails alone.
    ASSERT_FALSE(listing.devices.empty());
    // The prefix of the third connection shows that the devices come from the simulated one.
    for (const auto &device : listing.devices)
        EXPECT_TRUE(deviceId(device).starts_with(stored[2].id.toString())) << deviceId(device);
    EXPECT_EQ(listing.failures, (std::vector<ConnectionFailure>{
                                    {stored[1].id, "Endless", "Home Assistant answered with more data than expected."}}));
}

} // namespace
} // namespace domila
