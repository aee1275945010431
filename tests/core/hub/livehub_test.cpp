/*
 * Checks hubs that follow their connections live, and the waits that a 429 answer imposes. A
 * following hub lists a connection once over REST, then keeps the devices current from a WebSocket
 * stream and tells a listener about changes; Changes records these so that the test can wait for
 * them. Counting requests at the fake servers shows when a listing was served without asking
 * again. The last test checks how a Retry-After header becomes a point in time.
 */
#include "core/connections/connectionstore.h"
#include "core/hub/connectionwaits.h"
#include "core/hub/devicehub.h"
#include "core/net/ratelimit.h"
#include "support/errortext.h"
#include "connectors/homeassistant/fakehomeassistant.h"
#include "connectors/homeassistant/fakehomeassistantsocket.h"
#include "support/recordingserver.h"
#include "support/samples.h"
#include "support/tempcontainer.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace domila {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using test::connection;

// One climate entity whose state is its mode, so "dry" is expected to turn up as AcMode::dry.
json climate(const std::string &state)
{
    return {{"entity_id", "climate.hall"}, {"state", state}, {"attributes", {{"friendly_name", "Hall"}, {"hvac_modes", {"off", "cool", "dry"}}}}};
}

// What a following hub told, kept for the test to wait on.
class Changes {
public:
    LiveListener listener()
    {
        // The lock is released before notifying, so a woken waiter does not run straight into it.
        // The lambda holds a bare this, so the recorder must outlive the hub that calls it.
        return [this](const LiveChange &change) {
            {
                std::lock_guard lock(m_mutex);
                m_told.push_back(change);
            }
            m_arrived.notify_all();
        };
    }

    // Waits for the count-th change of that kind and returns it.
    LiveChange waitFor(LiveChange::Kind kind, std::size_t count = 1)
    {
        std::unique_lock lock(m_mutex);
        std::vector<LiveChange> found;
        // Nothing is consumed: count starts at 1 and runs over all changes of that kind since the
        // start, so a second relist is asked for with 2. The matches are gathered afresh at each
        // check because m_told may have grown.
        m_arrived.wait_for(lock, 10s, [&] {
            found.clear();
            std::ranges::copy_if(m_told, std::back_inserter(found), [&](const LiveChange &change) { return change.kind == kind; });
            return found.size() >= count;
        });
        if (found.size() < count) {
            // A timeout marks the test as failed but lets it go on with an empty change, so
            // callers check the optional device before using it.
            ADD_FAILURE() << "no such change came";
            return {};
        }
        return found[count - 1];
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::vector<LiveChange> m_told;
};

class LiveHubTest : public ::testing::Test {
protected:
    // The token is the same text that the tests store in their connections.
    LiveHubTest()
    {
        m_rest.acceptToken("token");
        m_rest.setStates(json::array({climate("cool")}));
    }

    // Counts the REST listings; states sent over the stream do not add to it.
    std::size_t listings() const { return m_rest.requestsTo("/api/states").size(); }

    test::TempContainer m_container;
    test::FakeHomeAssistant m_rest;
};

TEST_F(LiveHubTest, AFollowedConnectionIsListedFromItsStreamAndEveryChangeIsTold)
{
    test::FakeHomeAssistantSocket socket(m_rest);
    const auto stored = ConnectionConfig(connection(ConnectorKind::homeAssistant, "Casa", {{"url", socket.baseURL()}}, "token"));
    ConnectionStore::save({stored, connection(ConnectorKind::simulated, "Demo")});
    Changes changes;
    // Declared after the recorder and so destroyed before it, which keeps the listener's target
    // alive.
    const DeviceHub hub = DeviceHub().following(changes.listener());

    ASSERT_EQ(hub.devices().failures.size(), 0u);
    // The stream begins with every state, which stands for a listing: the server is not asked again.
    EXPECT_EQ(changes.waitFor(LiveChange::Kind::relist).connection, stored.id);
    const auto listed = hub.devices().devices;
    EXPECT_EQ(hub.devices().devices, listed);
    // The one request is the first listing. Both later calls were answered from the states of the
    // stream, which is why the test waits for the relist first.
    EXPECT_EQ(listings(), 1u);

    socket.putState(climate("dry"));
    const LiveChange changed = changes.waitFor(LiveChange::Kind::changed);
    const std::string id = stored.id.toString() + "::climate.hall";
    ASSERT_TRUE(changed.device);
    EXPECT_EQ(deviceId(*changed.device), id);
    EXPECT_EQ(std::get<AirConditioner>(*changed.device).state.mode, AcMode::dry);
    const auto after = hub.devices().devices;
    ASSERT_FALSE(after.empty());
    // Casa is stored ahead of Demo, so its device leads the listing. The listing and the single
    // lookup must both agree with the change just told.
    EXPECT_EQ(after.front(), *changed.device);
    EXPECT_EQ(hub.airConditioner(id), std::get<AirConditioner>(*changed.device));

    // A change made while the stream was down is not lost: the new stream lists it.
    socket.dropSockets();
    // Set on the REST fake after the sockets were dropped, not through the socket as above, so the
    // hub learns of it from the states that open the next stream.
    m_rest.putState(climate("cool"));
    // The first relist is still recorded, hence the count of 2.
    changes.waitFor(LiveChange::Kind::relist, 2);
    const auto relisted = hub.devices().devices;
    ASSERT_FALSE(relisted.empty());
    EXPECT_EQ(std::get<AirConditioner>(relisted.front()).state.mode, AcMode::cool);
    EXPECT_EQ(listings(), 1u);
}

TEST_F(LiveHubTest, AConnectionThatAnswered429IsLeftAloneUntilItsRetryAfter)
{
    test::RecordingServer limited;
    limited.respond([](const httplib::Request &, httplib::Response &response) {
        response.status = 429;
        response.set_header("Retry-After", "30");
        response.set_content(R"({"message":"Too many requests"})", "application/json");
    });
    const auto stored = ConnectionConfig(connection(ConnectorKind::homeAssistant, "Proxy", {{"url", limited.baseURL()}}, "token"));
    ConnectionStore::save({stored});
    const std::string text = "Home Assistant responded 429. Too many requests";

    EXPECT_EQ(DeviceHub().devices().failures, (std::vector<ConnectionFailure>{{stored.id, "Proxy", text}}));
    // Taken after the first failure, so equality below means that neither the second hub nor the
    // command sent a request.
    const auto asked = limited.requests().size();
    // Another hub, as in another process, waits too, and so do commands.
    EXPECT_EQ(DeviceHub().devices().failures, (std::vector<ConnectionFailure>{{stored.id, "Proxy", text}}));
    EXPECT_EQ(test::errorText([&] { (void)DeviceHub().send(AcCommand{.power = true}, stored.id.toString() + "::climate.hall"); }), text);
    EXPECT_EQ(limited.requests().size(), asked);

    const auto waits = ConnectionWaits::running();
    ASSERT_TRUE(waits.contains(stored.id));
    const auto left = waits.at(stored.id).until - std::chrono::system_clock::now();
    // The header says 30 seconds. The bounds leave about 5 seconds for the time already spent and
    // one above for rounding.
    EXPECT_GT(left, 25s);
    EXPECT_LE(left, 31s);
    // Asked as of 31 seconds ahead, the wait has run out and the connection is no longer listed.
    EXPECT_FALSE(ConnectionWaits::running(std::chrono::system_clock::now() + 31s).contains(stored.id));
}

TEST_F(LiveHubTest, AWaitingConnectionKeepsShowingItsLastDevices)
{
    const auto stored = ConnectionConfig(connection(ConnectorKind::homeAssistant, "Casa", {{"url", m_rest.baseURL()}}, "token"));
    ConnectionStore::save({stored});
    const DeviceHub hub = DeviceHub().following([](const LiveChange &) {});
    const auto before = hub.devices();
    ASSERT_EQ(before.devices.size(), 1u);

    // The first listing after this still asks the server and gets the 429. It returns the failure
    // together with the devices known from before, and the next one sends no request.
    m_rest.failApi(429, {{"message", "slow down"}});
    const auto waiting = hub.devices();
    EXPECT_EQ(waiting.devices, before.devices);
    EXPECT_EQ(waiting.failures, (std::vector<ConnectionFailure>{{stored.id, "Casa", "Home Assistant responded 429. slow down"}}));
    const auto asked = listings();
    EXPECT_EQ(hub.devices().devices, waiting.devices);
    EXPECT_EQ(listings(), asked);
}

TEST(RetryAt, ReadsDelaysAndDates)
{
    using std::chrono::system_clock;
    const auto now = system_clock::from_time_t(1445412000); // Wed, 21 Oct 2015 07:20:00 GMT
    // A missing, empty, unreadable or negative value gives 60 seconds, a date in the past gives no
    // wait, and anything longer is cut to 24 hours. 07:28 against a now of 07:20 gives 8 minutes.
    // The 23-digit number does not fit 64 bits; the 18-digit one does but would overflow as
    // nanoseconds, so the limit has to apply before the conversion.
    const std::vector<std::pair<std::optional<std::string>, system_clock::duration>> cases = {
        {std::nullopt, 60s},
        {"", 60s},
        {"30", 30s},
        {"0", 0s},
        {"Wed, 21 Oct 2015 07:28:00 GMT", 8min},
        {"Wed, 21 Oct 2015 07:00:00 GMT", 0s},
        {"soon", 60s},
        {"-5", 60s},
        {"99999999999999999999999", 24h},
        {"999999999999999999", 24h},
        {"Sat, 21 Oct 2017 07:20:00 GMT", 24h},
        {"Fri, 31 Dec 9999 23:59:59 GMT", 24h},
    };
    for (const auto &[header, wait] : cases)
        EXPECT_EQ(retryAt(header, now) - now, wait) << header.value_or("(none)");
}

} // namespace
} // namespace domila
