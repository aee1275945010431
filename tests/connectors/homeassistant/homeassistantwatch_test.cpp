/*
 * Checks that watching Home Assistant over its socket reports the same devices as listing them
 * over REST. The fixture joins two fakes, one for the REST interface and one for the socket, and a
 * recorder collects what a watch reports. Tests change a state at the socket fake, wait until the
 * recorder has seen enough, and compare with a fresh listing. The last two tests feed LiveEntities
 * directly with compressed events, where the outcome depends on the states kept from earlier ones.
 */
#include "core/connectors/homeassistant/homeassistantconnector.h"
#include "core/connectors/homeassistant/homeassistantlive.h"
#include "connectors/homeassistant/fakehomeassistant.h"
#include "connectors/homeassistant/fakehomeassistantsocket.h"
#include "support/watchrecorder.h"

#include <gtest/gtest.h>

namespace domila {
namespace {

using nlohmann::json;
using Seen = test::WatchRecorder::Seen;

// The attributes name the supported modes and the target temperature, which the tests read back
// from the air conditioner built from them.
json climate(const std::string &state, double temperature)
{
    return {{"entity_id", "climate.hall"},
            {"state", state},
            {"attributes", {{"friendly_name", "Hall"}, {"hvac_modes", {"off", "cool", "dry"}}, {"temperature", temperature}}}};
}

// The device class "tv" is what makes this media player a television; with "speaker" it would not
// be listed.
json television(const std::string &state)
{
    return {{"entity_id", "media_player.lounge"}, {"state", state}, {"attributes", {{"friendly_name", "Lounge"}, {"device_class", "tv"}}}};
}

class HomeAssistantWatchTest : public ::testing::Test {
protected:
    HomeAssistantWatchTest()
    {
        m_rest.acceptToken("long-lived");
        // The door sensor is there to be left out: listings and watches must report the other two
        // only.
        m_rest.setStates(json::array({climate("cool", 22), television("on"), {{"entity_id", "sensor.door"}, {"state", "closed"}}}));
    }

    HomeAssistantConnector connector(const std::string &token = "long-lived")
    {
        // The token is copied into the provider, so the connector does not depend on the
        // argument's lifetime. The socket fake's address serves listings and watches alike.
        return HomeAssistantConnector(m_socket.baseURL(), [token] { return token; });
    }

    // The device the REST interface reads for the entity now.
    Device listed(const std::string &entityId) { return connector().device(entityId); }

    test::FakeHomeAssistant m_rest;
    // Takes m_rest by reference, so it has to be declared after it.
    test::FakeHomeAssistantSocket m_socket{m_rest};
    test::WatchRecorder m_recorder;
};

TEST_F(HomeAssistantWatchTest, FollowsEntitiesAndReadsThemAsTheListingDoes)
{
    // The connector is a temporary and gone after this line, so the watch must carry on without
    // it. It is kept in a variable because it has to last through the test.
    const auto watch = connector().watch(m_recorder.events());
    ASSERT_TRUE(watch);
    // The first event holds every state: it lists the two devices, not the sensor.
    Seen seen = m_recorder.waitFor([](const Seen &now) { return now.connected == 1; });
    EXPECT_EQ(seen.listed, connector().devices());
    EXPECT_TRUE(seen.changed.empty());

    m_socket.putState(climate("dry", 19.5));
    m_socket.removeState("media_player.lounge");
    // Change and removal may arrive separately, so the wait asks for both before anything is
    // checked.
    seen = m_recorder.waitFor([](const Seen &now) { return now.changed.size() == 1 && !now.removed.empty(); });
    ASSERT_EQ(seen.changed.size(), 1u);
    EXPECT_EQ(seen.changed.back(), listed("climate.hall"));
    EXPECT_EQ(std::get<AirConditioner>(seen.changed.back()).state.targetTemperature, 19.5);
    EXPECT_EQ(seen.removed, std::vector<std::string>{"media_player.lounge"});
    EXPECT_TRUE(seen.failed.empty());

    const auto received = m_socket.received();
    // Exactly two messages: the token first, then one subscription. The states came with the
    // subscription's first event, with no separate request for them.
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], (json{{"type", "auth"}, {"access_token", "long-lived"}}));
    EXPECT_EQ(received[1], (json{{"id", 1}, {"type", "subscribe_entities"}}));
}

TEST_F(HomeAssistantWatchTest, OlderServersAreFollowedThroughStateChangedEvents)
{
    // The fake now refuses the compressed subscription, so the watch has to fall back to plain
    // state_changed events.
    m_socket.forgetSubscribeEntities();
    const auto watch = connector().watch(m_recorder.events());
    m_recorder.waitFor([](const Seen &now) { return now.connected == 1; });
    m_socket.putState(television("off"));
    m_socket.removeState("climate.hall");
    const Seen seen = m_recorder.waitFor([](const Seen &now) { return !now.changed.empty() && !now.removed.empty(); });

    ASSERT_EQ(seen.changed.size(), 1u);
    EXPECT_EQ(seen.changed[0], listed("media_player.lounge"));
    EXPECT_FALSE(std::get<Television>(seen.changed[0]).state.power);
    EXPECT_EQ(seen.removed, std::vector<std::string>{"climate.hall"});
    const auto received = m_socket.received();
    ASSERT_EQ(received.size(), 3u);
    // The refused subscription used id 1, so the fallback goes out as id 2, the third message
    // after the token.
    EXPECT_EQ(received[2], (json{{"id", 2}, {"type", "subscribe_events"}, {"event_type", "state_changed"}}));
}

TEST_F(HomeAssistantWatchTest, ADroppedSocketConnectsAgainAndARefusedTokenIsReported)
{
    const auto watch = connector().watch(m_recorder.events());
    m_recorder.waitFor([](const Seen &now) { return now.connected == 1; });
    // The watch must come back without help and subscribe anew, since a subscription ends with its
    // socket.
    m_socket.dropSockets();
    const Seen seen = m_recorder.waitFor([](const Seen &now) { return now.connected == 2; });
    EXPECT_EQ(seen.connected, 2);
    EXPECT_EQ(m_socket.subscriptions(), 2);
    // The server went without a closing handshake, as a restarting one does.
    ASSERT_EQ(seen.failed.size(), 1u);
    EXPECT_TRUE(seen.failed[0].starts_with("Home Assistant unreachable: ")) << seen.failed[0];

    // A recorder of its own, because the first watch is still running and reports to m_recorder.
    test::WatchRecorder refused;
    const auto badWatch = connector("revoked").watch(refused.events());
    EXPECT_EQ(refused.waitFor([](const Seen &now) { return !now.failed.empty(); }).failed.at(0),
              "Home Assistant: invalid or expired token.");
    // A refused token must never count as a connection.
    EXPECT_EQ(refused.seen().connected, 0);
}

TEST(HomeAssistantLiveEntities, AppliesCompressedChangesToTheStatesItKeeps)
{
    homeassistant::LiveEntities entities;
    // In compressed events "a" holds added entities, "c" changed and "r" removed ones. Within an
    // entity "s" is the state and "a" the attributes.
    const json added = {{"a",
                         {{"media_player.lounge", {{"s", "on"}, {"a", {{"friendly_name", "Lounge"}, {"source", "HDMI 1"}}}}},
                          {"sensor.door", {{"s", "closed"}}}}}};
    ASSERT_EQ(entities.applyCompressed(added).changed.size(), 1u);

    struct Case {
        const char *name;
        json event;
        bool changed;
        bool removed;
    };
    // The cases run in order on the same entities and build on each other. The lounge player is
    // switched off, loses its source, and then leaves the devices as a speaker. An unknown entity
    // or a sensor reports nothing, and members of the wrong type are skipped without an exception.
    const std::vector<Case> cases = {
        {"state changes", {{"c", {{"media_player.lounge", {{"+", {{"s", "off"}}}}}}}}, true, false},
        {"an attribute goes", {{"c", {{"media_player.lounge", {{"-", {{"a", {"source"}}}}}}}}}, true, false},
        {"an entity never added", {{"c", {{"media_player.other", {{"+", {{"s", "on"}}}}}}}}, false, false},
        {"not a device", {{"c", {{"sensor.door", {{"+", {{"s", "open"}}}}}}}}, false, false},
        {"becomes a speaker", {{"c", {{"media_player.lounge", {{"+", {{"a", {{"device_class", "speaker"}}}}}}}}}}, false, true},
        {"odd members", {{"c", 7}, {"r", "media_player.lounge"}, {"a", {{"climate.x", "s"}}}}, false, false},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const auto changes = entities.applyCompressed(testCase.event);
        EXPECT_EQ(!changes.changed.empty(), testCase.changed);
        EXPECT_EQ(!changes.removed.empty(), testCase.removed);
    }
}

// A change carries only what differs: here just the state, so the modes and the temperature of 22
// must come from the states kept before.
TEST(HomeAssistantLiveEntities, KeepsAttributesAChangeDoesNotName)
{
    homeassistant::LiveEntities entities;
    (void)entities.applyCompressed({{"a", {{"climate.hall", {{"s", "cool"}, {"a", {{"hvac_modes", {"cool", "dry"}}, {"temperature", 22}}}}}}}});
    const auto changes = entities.applyCompressed({{"c", {{"climate.hall", {{"+", {{"s", "dry"}}}}}}}});
    ASSERT_EQ(changes.changed.size(), 1u);
    const auto &unit = std::get<AirConditioner>(changes.changed[0]);
    EXPECT_EQ(unit.state.mode, AcMode::dry);
    EXPECT_EQ(unit.state.targetTemperature, 22);
    EXPECT_EQ(unit.capabilities.modes.size(), 2u);
}

} // namespace
} // namespace domila
