/*
 * Runs the domilactl program as a child process against two fake servers and checks the JSON lines
 * its watch command prints. One server sits behind a WebSocket front, so its changes are pushed;
 * the other speaks only REST, so its changes show up at the next listing. The steps depend on
 * their order, because each line read is matched to the change made just before it.
 */
#include "core/connections/connectionstore.h"
#include "connectors/homeassistant/fakehomeassistant.h"
#include "connectors/homeassistant/fakehomeassistantsocket.h"
#include "support/process.h"
#include "support/samples.h"
#include "support/tempcontainer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>

namespace domila {
namespace {

using nlohmann::json;
using test::connection;

json climate(const std::string &state)
{
    return {{"entity_id", "climate.hall"}, {"state", state}, {"attributes", {{"friendly_name", "Hall"}, {"hvac_modes", {"off", "cool", "dry"}}}}};
}

json nextLine(test::RunningProcess &watch)
{
    const auto line = watch.readLine();
    // Printing nothing is recorded as a failure but yields a null json, so the empty optional is
    // not dereferenced.
    EXPECT_TRUE(line) << "domilactl watch printed nothing";
    return line ? json::parse(*line) : json();
}

// A followed service's changes are printed as they come; one that is polled, at the interval.
TEST(DomilactlWatch, PrintsTheListingThenEachChangeAsJsonLines)
{
    test::TempContainer container;
    test::FakeHomeAssistant rest;
    rest.acceptToken("token");
    rest.setStates(json::array({climate("cool")}));
    test::FakeHomeAssistantSocket socket(rest);
    test::FakeHomeAssistant polled;
    polled.acceptToken("token");
    polled.setStates(json::array());
    const auto followed = ConnectionConfig(connection(ConnectorKind::homeAssistant, "Casa", {{"url", socket.baseURL()}}, "token"));
    // The same server without its WebSocket: it cannot be followed and is listed every second.
    const auto plain = ConnectionConfig(connection(ConnectorKind::homeAssistant, "Plain", {{"url", polled.baseURL()}}, "token"));
    // Saved before the program starts, so that its first listing covers both connections.
    ConnectionStore::save({followed, plain});

    test::RunningProcess watch(DOMILACTL_PATH, {"watch", "--json", "--interval", "1"});
    const json listed = nextLine(watch);
    EXPECT_EQ(listed["event"], "listed");
    // One device in all: the polled server answers an empty list, which counts neither as a device
    // nor as a failure.
    ASSERT_EQ(listed["devices"].size(), 1u);
    EXPECT_EQ(listed["devices"][0]["state"]["mode"], "cool");
    EXPECT_EQ(listed["failures"], json::array());

    // A state put before the subscription exists would only be part of the opening snapshot and
    // send no event, so the test waits for the count to leave 0.
    while (socket.subscriptions() == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    socket.putState(climate("dry"));
    const json changed = nextLine(watch);
    EXPECT_EQ(changed["event"], "changed");
    EXPECT_EQ(changed["device"]["id"], followed.id.toString() + "::climate.hall");
    EXPECT_EQ(changed["device"]["state"]["mode"], "dry");

    // Nothing announces this state; the next listing, at most about a second away, has to find it.
    polled.setStates(json::array({{{"entity_id", "media_player.den"}, {"state", "on"}, {"attributes", json::object()}}}));
    const json added = nextLine(watch);
    EXPECT_EQ(added["event"], "changed");
    EXPECT_EQ(added["device"]["id"], plain.id.toString() + "::media_player.den");

    polled.failApi(500, {{"message", "down for repairs"}});
    const json failed = nextLine(watch);
    EXPECT_EQ(failed, (json{{"event", "failed"}, {"id", plain.id.toString()}, {"name", "Plain"},
                            {"message", "Home Assistant responded 500. down for repairs"}}));

    EXPECT_EQ(watch.stop(SIGINT), 0);
}

} // namespace
} // namespace domila
