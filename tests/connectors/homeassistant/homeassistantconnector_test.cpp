/*
 * Checks how entity states become devices and how device commands become service calls. The
 * mapping tests feed states straight to deviceFromState, while the connector tests run a
 * HomeAssistantConnector over HTTP against a FakeHomeAssistant that holds the states and records
 * the requests. Each of those tests gets a fresh fake from the fixture class, but its record grows
 * through the whole test, so table-driven cases remember its length before a command and compare
 * only what was added. Refusals are checked by their message and by the absence of service calls.
 */
#include "support/errortext.h"
#include "core/connectors/homeassistant/homeassistantconnector.h"
#include "core/connectors/homeassistant/homeassistantentity.h"
#include "core/model/devicejson.h"
#include "core/model/domilaerror.h"
#include "connectors/homeassistant/fakehomeassistant.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <limits>

namespace domila {
namespace {

using nlohmann::json;

// A file that cannot be opened gives an empty stream, on which the parser throws, so a missing
// fixture fails the test instead of passing as null.
json readFixture(const std::filesystem::path &file)
{
    std::ifstream in(file);
    return json::parse(in);
}

std::vector<std::filesystem::path> fixtures()
{
    // The folder is found beside this source file, so the source tree has to be in place when the
    // test runs. Whatever lies in it is taken as a fixture, whatever its name.
    const auto folder = std::filesystem::path(__FILE__).parent_path() / "fixtures";
    std::vector<std::filesystem::path> files;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        files.push_back(entry.path());
    // A directory is listed in no particular order; sorting makes the runs alike.
    std::ranges::sort(files);
    return files;
}


// Adds the kind to the payload, so that two devices with equal fields but of different kinds do
// not compare equal.
json deviceJson(const Device &device)
{
    json object = payloadJson(device);
    object["kind"] = deviceKindName(device);
    return object;
}

TEST(HomeAssistantEntity, MapsEveryFixtureStateToItsDevice)
{
    const auto files = fixtures();
    // Without a lower bound, an empty folder would let the loop below pass without checking
    // anything.
    ASSERT_GE(files.size(), 10u);
    for (const auto &file : files) {
        SCOPED_TRACE(file.filename().string());
        const json fixture = readFixture(file);
        const auto device = homeassistant::deviceFromState(fixture.at("state"));
        // A null "expected" means the state must give no device. The message there may dereference
        // the device because it is only built when the check fails, that is, when there is one. In
        // the other branch a missing device is compared as null, which shows up as a plain
        // mismatch.
        if (fixture.at("expected").is_null())
            EXPECT_FALSE(device) << deviceJson(*device).dump();
        else
            EXPECT_EQ(device ? deviceJson(*device) : json(), fixture.at("expected"));
    }
}

// A level that no count can hold, or no number at all, cannot come as JSON text but must not fail a listing.
TEST(HomeAssistantEntity, VolumeBeyondAnyCountReadsAsAnEndOfTheScale)
{
    // The level is multiplied by 100 and rounded, so 0.005 gives 1. 9.3e16 would give 9.3e18, more
    // than a 64-bit integer holds (about 9.22e18), and converting that is undefined, so it has to
    // be caught first and becomes 100, or 0 when negative. Not a number gives 0. A level that is
    // merely above 1 is not cut: 1.5 stays 150.
    const struct {
        double level;
        std::int64_t volume;
    } cases[] = {{std::numeric_limits<double>::infinity(), 100},
                 {-std::numeric_limits<double>::infinity(), 0},
                 {std::numeric_limits<double>::quiet_NaN(), 0},
                 {9.3e16, 100},
                 {-9.3e16, 0},
                 {1.5, 150},
                 {0.005, 1}};
    for (const auto &[level, volume] : cases) {
        SCOPED_TRACE(level);
        const json state{{"entity_id", "media_player.tv"}, {"state", "on"}, {"attributes", {{"volume_level", level}}}};
        const auto device = homeassistant::deviceFromState(state);
        // Stops here if the mapping failed, since the next line needs a Television to read from.
        ASSERT_TRUE(device && std::holds_alternative<Television>(*device));
        EXPECT_EQ(std::get<Television>(*device).state.volume, volume);
    }
}

// Holds the fake server and the token callback shared by the connector tests. A connector made
// here calls back into the fixture, so it must not outlive the test.
class HomeAssistantConnectorTest : public ::testing::Test {
protected:
    HomeAssistantConnectorTest()
    {
        // Has to be the token that connector() hands out, or the fake refuses every request.
        m_server.acceptToken("long-lived");
        // The tests lean on the differences between these entities. The living room unit is
        // running in "dry", has a name, and spells its fan modes with capitals; the plain one is
        // off, lists no modes, and has one swing mode and one fan mode. The sensor is known to the
        // server but maps to no device.
        m_server.setStates(json::array({
            {{"entity_id", "light.kitchen"}, {"state", "on"}},
            {{"entity_id", "climate.living_room"},
             {"state", "dry"},
             {"attributes",
              {{"friendly_name", "Living room"},
               {"hvac_modes", {"off", "cool", "dry"}},
               {"fan_modes", {"Low", "Medium", "High", "Auto"}},
               {"swing_modes", {"off", "vertical", "both"}}}}},
            {{"entity_id", "climate.plain"}, {"state", "off"}, {"attributes", {{"swing_modes", {"vertical"}}, {"fan_modes", {"high"}}}}},
            {{"entity_id", "media_player.tv"}, {"state", "on"}, {"attributes", {{"device_class", "tv"}}}},
            {{"entity_id", "sensor.outside"}, {"state", "12"}},
        }));
    }

    // Makes a new connector on each call, so nothing but the fake's state carries over from one
    // command to the next. An empty base stands for the fake's own address.
    HomeAssistantConnector connector(const std::string &base = {})
    {
        return HomeAssistantConnector(base.empty() ? m_server.baseURL() : base, [this] {
            ++m_tokensAsked;
            return std::string("long-lived");
        });
    }

    // The service calls that reached the server: "<domain>/<service>" and the body.
    std::vector<std::pair<std::string, json>> serviceCalls() const
    {
        std::vector<std::pair<std::string, json>> calls;
        // Reads of states are in the same record and are skipped. The 14 is the length of
        // "/api/services/", so "/api/services/climate/turn_off" leaves "climate/turn_off".
        for (const auto &request : m_server.requests()) {
            if (request.path.starts_with("/api/services/"))
                calls.emplace_back(request.path.substr(14), json::parse(request.body));
        }
        return calls;
    }

    test::FakeHomeAssistant m_server;
    // Counts the calls of the token callback; atomic, so the count holds on whatever thread the
    // callback runs.
    std::atomic<int> m_tokensAsked = 0;
};

TEST_F(HomeAssistantConnectorTest, ListsEveryMappedEntityInTheServersOrder)
{
    // The added slash checks that the target below still comes out as "/api/states".
    const auto devices = connector(m_server.baseURL() + "/").devices();

    // A sensor that names no class of ours is left out.
    ASSERT_EQ(devices.size(), 4u);
    EXPECT_EQ(deviceId(devices[0]), "light.kitchen");
    EXPECT_EQ(deviceId(devices[1]), "climate.living_room");
    EXPECT_EQ(deviceId(devices[2]), "climate.plain");
    EXPECT_EQ(deviceId(devices[3]), "media_player.tv");
    const auto requests = m_server.requests();
    // The whole listing must cost a single request, not one per entity.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/api/states");
    EXPECT_EQ(requests[0].headers.find("Authorization")->second, "Bearer long-lived");
    EXPECT_EQ(requests[0].headers.find("Content-Type")->second, "application/json");
}

TEST_F(HomeAssistantConnectorTest, OneDeviceIsReadFromItsOwnEntityAlone)
{
    EXPECT_EQ(deviceName(connector().device("climate.living_room")), "Living room");
    // Counted before the loop below, which goes on using the same fake.
    ASSERT_EQ(m_server.requests().size(), 1u);
    EXPECT_EQ(m_server.requests()[0].target, "/api/states/climate.living_room");
    // The first id exists on the server but is no device, the second is no entity id at all; the
    // caller is told the same for both.
    for (const std::string id : {"sensor.outside", "../config"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(test::errorText([&] { (void)connector().device(id); }), "Device not found.");
    }
}

TEST_F(HomeAssistantConnectorTest, AnAnswerOfAnotherShapeListsNothing)
{
    // First an object where a list belongs, then a list holding an entity without a state and a
    // bare string. Neither may throw; what cannot be read is left out.
    for (const json &answer : {json{{"message", "API running."}}, json::array({json{{"entity_id", "climate.x"}}, json("climate.y")})}) {
        m_server.setStates(answer);
        EXPECT_TRUE(connector().devices().empty()) << answer.dump();
    }
}

TEST_F(HomeAssistantConnectorTest, ClimateCommandsBecomeServiceCallsInTheirFixedOrder)
{
    // The order is mode or power, temperature, fan, swing. Turning on needs a mode: the living
    // room unit keeps its current "dry", the plain one, which is off and lists none, gets "cool".
    // A mode given in the command wins and is sent even if the entity does not list it, as with
    // "fan_only". The fan speed goes out in the entity's own spelling, so mid becomes "Medium",
    // and swing on picks "vertical".
    const struct {
        const char *label;
        std::string entity;
        AcCommand command;
        std::vector<std::pair<std::string, json>> calls;
    } cases[] = {
        {"off with a temperature", "climate.living_room", {.power = false, .targetTemperature = 22},
         {{"climate/turn_off", {{"entity_id", "climate.living_room"}}},
          {"climate/set_temperature", {{"entity_id", "climate.living_room"}, {"temperature", 22.0}}}}},
        {"on in the current mode", "climate.living_room", {.power = true},
         {{"climate/set_hvac_mode", {{"entity_id", "climate.living_room"}, {"hvac_mode", "dry"}}}}},
        {"on without any mode", "climate.plain", {.power = true},
         {{"climate/set_hvac_mode", {{"entity_id", "climate.plain"}, {"hvac_mode", "cool"}}}}},
        {"on in a new mode", "climate.living_room", {.power = true, .mode = AcMode::fan},
         {{"climate/set_hvac_mode", {{"entity_id", "climate.living_room"}, {"hvac_mode", "fan_only"}}}}},
        {"every field", "climate.living_room",
         {.mode = AcMode::automatic, .fanSpeed = FanSpeed::mid, .targetTemperature = 21.5, .swing = true},
         {{"climate/set_hvac_mode", {{"entity_id", "climate.living_room"}, {"hvac_mode", "auto"}}},
          {"climate/set_temperature", {{"entity_id", "climate.living_room"}, {"temperature", 21.5}}},
          {"climate/set_fan_mode", {{"entity_id", "climate.living_room"}, {"fan_mode", "Medium"}}},
          {"climate/set_swing_mode", {{"entity_id", "climate.living_room"}, {"swing_mode", "vertical"}}}}},
        {"swing off", "climate.living_room", {.swing = false},
         {{"climate/set_swing_mode", {{"entity_id", "climate.living_room"}, {"swing_mode", "off"}}}}},
        {"nothing", "climate.living_room", {}, {}},
    };
    for (const auto &[label, entity, command, calls] : cases) {
        SCOPED_TRACE(label);
        // The record still holds the calls of earlier cases; the signed type is what the iterator
        // arithmetic below works in.
        const auto before = static_cast<std::ptrdiff_t>(serviceCalls().size());
        const Device device = connector().send(command, entity);
        const auto made = serviceCalls();
        // Compares only the calls this command added, including their order and number.
        EXPECT_EQ(std::vector(made.begin() + before, made.end()), calls);
        EXPECT_EQ(deviceId(device), entity);
    }
}

TEST_F(HomeAssistantConnectorTest, TvCommandsBecomeServiceCallsInTheirFixedOrder)
{
    const json entity{{"entity_id", "media_player.tv"}};
    // Adds the entity id that each service call carries; the key order does not matter, since JSON
    // objects compare by content.
    const auto with = [&](json data) {
        data["entity_id"] = "media_player.tv";
        return data;
    };
    // The order is power, volume, mute, input, channel, however the command was filled in. A
    // volume of 13 is sent as the level 0.13. Fields count by being set, not by their value:
    // volume 0 and muted false each make a call.
    const struct {
        const char *label;
        TvCommand command;
        std::vector<std::pair<std::string, json>> calls;
    } cases[] = {
        {"volume then input", {.volume = 13, .input = "HDMI 2"},
         {{"media_player/volume_set", with({{"volume_level", 0.13}})}, {"media_player/select_source", with({{"source", "HDMI 2"}})}}},
        {"every field", {.power = true, .volume = 0, .muted = true, .input = "Live TV", .channel = TvChannel::down},
         {{"media_player/turn_on", entity},
          {"media_player/volume_set", with({{"volume_level", 0.0}})},
          {"media_player/volume_mute", with({{"is_volume_muted", true}})},
          {"media_player/select_source", with({{"source", "Live TV"}})},
          {"media_player/media_previous_track", entity}}},
        {"off, unmute, next channel", {.power = false, .muted = false, .channel = TvChannel::up},
         {{"media_player/turn_off", entity}, {"media_player/volume_mute", with({{"is_volume_muted", false}})}, {"media_player/media_next_track", entity}}},
    };
    for (const auto &[label, command, calls] : cases) {
        SCOPED_TRACE(label);
        // Marks where this case starts in the record, which is never emptied between cases.
        const auto before = static_cast<std::ptrdiff_t>(serviceCalls().size());
        (void)connector().send(command, "media_player.tv");
        const auto made = serviceCalls();
        EXPECT_EQ(std::vector(made.begin() + before, made.end()), calls);
    }
}

TEST_F(HomeAssistantConnectorTest, LightSwitchCoverAndSceneCommandsCallTheirDomainsServices)
{
    // Replaces the states set by the fixture. The entities come in pairs that differ in ability:
    // one light lists "brightness" and the other only "onoff", and the blind accepts a position
    // and a stop, which the garage door refuses further down.
    m_server.setStates(json::array({
        {{"entity_id", "light.desk"}, {"state", "off"}, {"attributes", {{"supported_color_modes", {"brightness"}}}}},
        {{"entity_id", "light.porch"}, {"state", "on"}, {"attributes", {{"supported_color_modes", {"onoff"}}}}},
        {{"entity_id", "switch.kettle"}, {"state", "off"}},
        {{"entity_id", "input_boolean.guests"}, {"state", "on"}},
        {{"entity_id", "cover.blind"}, {"state", "open"}, {"attributes", {{"supported_features", 15}, {"current_position", 40}}}},
        {{"entity_id", "cover.garage"}, {"state", "closed"}, {"attributes", {{"device_class", "garage"}, {"supported_features", 3}}}},
        {{"entity_id", "scene.evening"}, {"state", "unknown"}},
        {{"entity_id", "script.good_night"}, {"state", "off"}},
    }));
    const auto with = [](const char *entity, json data) {
        data["entity_id"] = entity;
        return data;
    };
    // The service domain comes from the entity id and not from the kind of command, so the same
    // SwitchCommand reaches "switch" or "input_boolean", and a SceneCommand reaches "scene" or
    // "script". Brightness alone turns the light on and is capped, 140 becoming 100; together with
    // power off it is dropped, and only "turn_off" is sent.
    const struct {
        const char *entity;
        DeviceCommand command;
        std::vector<std::pair<std::string, json>> calls;
    } cases[] = {
        {"light.desk", LightCommand{.power = true}, {{"light/turn_on", with("light.desk", json::object())}}},
        {"light.desk", LightCommand{.brightness = 140}, {{"light/turn_on", with("light.desk", {{"brightness_pct", 100}})}}},
        {"light.desk", LightCommand{.power = false, .brightness = 30}, {{"light/turn_off", with("light.desk", json::object())}}},
        {"switch.kettle", SwitchCommand{.power = true}, {{"switch/turn_on", with("switch.kettle", json::object())}}},
        {"input_boolean.guests", SwitchCommand{.power = false}, {{"input_boolean/turn_off", with("input_boolean.guests", json::object())}}},
        {"cover.blind", CoverCommand{.action = CoverAction::stop}, {{"cover/stop_cover", with("cover.blind", json::object())}}},
        {"cover.blind", CoverCommand{.position = 70}, {{"cover/set_cover_position", with("cover.blind", {{"position", 70}})}}},
        {"cover.garage", CoverCommand{.action = CoverAction::open}, {{"cover/open_cover", with("cover.garage", json::object())}}},
        {"scene.evening", SceneCommand{}, {{"scene/turn_on", with("scene.evening", json::object())}}},
        {"script.good_night", SceneCommand{}, {{"script/turn_on", with("script.good_night", json::object())}}},
    };
    for (const auto &[entity, command, calls] : cases) {
        SCOPED_TRACE(entity);
        const auto before = static_cast<std::ptrdiff_t>(serviceCalls().size());
        // The returned device must be the one addressed, which also shows that the entity could be
        // read back after the call.
        EXPECT_EQ(deviceId(connector().send(command, entity)), entity);
        const auto made = serviceCalls();
        EXPECT_EQ(std::vector(made.begin() + before, made.end()), calls);
    }

    // Taken before the refused commands, so that the last check can show that none of them reached
    // a service.
    const auto calls = serviceCalls().size();
    EXPECT_EQ(test::errorText([&] { (void)connector().send(LightCommand{.brightness = 50}, "light.porch"); }), "Brightness isn\u2019t supported by this device.");
    EXPECT_EQ(test::errorText([&] { (void)connector().send(CoverCommand{.position = 50}, "cover.garage"); }), "Position isn\u2019t supported by this device.");
    EXPECT_EQ(test::errorText([&] { (void)connector().send(CoverCommand{.action = CoverAction::stop}, "cover.garage"); }), "Stop isn\u2019t supported by this device.");
    // A scene has a "turn_on" service as well, but a command of the wrong kind is still refused.
    EXPECT_EQ(test::errorText([&] { (void)connector().send(SwitchCommand{.power = true}, "scene.evening"); }), "Command isn\u2019t supported by this device.");
    EXPECT_EQ(serviceCalls().size(), calls);
}

TEST_F(HomeAssistantConnectorTest, ACommandReadsTheEntityBeforeAndAfterWithATokenForEachRequest)
{
    const Device device = connector().send(AcCommand{.power = false, .targetTemperature = 22}, "climate.living_room");

    // Methods and targets are gathered in the order of arrival, reads included, because the
    // sequence itself is under test: the entity is read first, the services are called, and the
    // entity is read again.
    std::vector<std::string> sent;
    for (const auto &request : m_server.requests()) {
        sent.push_back(request.method + " " + request.target);
        EXPECT_EQ(request.headers.find("Authorization")->second, "Bearer long-lived");
        EXPECT_EQ(request.headers.find("Content-Type")->second, "application/json");
    }
    EXPECT_EQ(sent, (std::vector<std::string>{"GET /api/states/climate.living_room", "POST /api/services/climate/turn_off",
                                              "POST /api/services/climate/set_temperature", "GET /api/states/climate.living_room"}));
    // Two reads and two service calls make four requests, and the token is asked for anew for
    // each, so one that is renewed halfway through a command is picked up by the next request.
    EXPECT_EQ(m_tokensAsked, 4);
    EXPECT_EQ(deviceName(device), "Living room");
}

TEST_F(HomeAssistantConnectorTest, ACommandTheDeviceCannotTakeSendsNothing)
{
    // Several cases pair a field the device can take, such as power, with one it cannot. The whole
    // command has to be checked before the first call, or the unit would be switched and the error
    // would come too late. Jet is refused even when false, since setting the field is enough. The
    // plain unit's one swing mode leaves nothing to switch between, and its only fan mode is
    // "high".
    const struct {
        const char *label;
        std::string entity;
        DeviceCommand command;
        std::string error;
    } cases[] = {
        {"jet", "climate.living_room", AcCommand{.power = true, .jet = false}, "Jet isn\u2019t supported by this device."},
        {"swing with one swing mode", "climate.plain", AcCommand{.power = false, .swing = true}, "Swing isn\u2019t supported by this device."},
        {"fan speed the unit lacks", "climate.plain", AcCommand{.power = false, .fanSpeed = FanSpeed::low}, "Fan speed Low isn\u2019t supported by this device."},
        {"light command", "climate.living_room", LightCommand{.power = true}, "Command isn\u2019t supported by this device."},
        {"ac command to a tv", "media_player.tv", AcCommand{.power = true}, "Command isn\u2019t supported by this device."},
        {"tv command to an ac", "climate.plain", TvCommand{.power = true}, "Command isn\u2019t supported by this device."},
        {"entity that is no device", "sensor.outside", TvCommand{.power = true}, "Device not found."},
        {"entity the server does not know", "climate.gone", AcCommand{.power = true}, "Home Assistant responded 404. Entity not found."},
    };
    for (const auto &[label, entity, command, error] : cases) {
        SCOPED_TRACE(label);
        EXPECT_EQ(test::errorText([&, &command = command, &entity = entity] { (void)connector().send(command, entity); }), error);
    }
    // One look at the end covers all cases, since they share the fake and its record.
    EXPECT_TRUE(serviceCalls().empty());
}

TEST_F(HomeAssistantConnectorTest, AnIdThatIsNotOnePathSegmentIsNotFoundBeforeAnyRequest)
{
    // An id becomes the last segment of the request path, so a slash, a dot segment or an empty id
    // would turn the request to another address, such as "/api/config".
    for (const std::string id : {"../config", "climate.living_room/../../config", "..", ".", ""}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(test::errorText([&] { (void)connector().send(AcCommand{.power = true}, id); }), "Device not found.");
    }
    // Not even the read that comes before a command may have been sent.
    EXPECT_TRUE(m_server.requests().empty());
}

TEST_F(HomeAssistantConnectorTest, TokenFailuresAndRefusedTokensReachTheCaller)
{
    // The callback's own error must come through unchanged. The token is asked for before the
    // request is made, so the server sees nothing.
    HomeAssistantConnector withoutToken(m_server.baseURL(), []() -> std::string { throw DomilaError::message("Home: Home Assistant token missing."); });
    EXPECT_EQ(test::errorText([&] { (void)withoutToken.devices(); }), "Home: Home Assistant token missing.");
    // Has to stand before the next connector, which does send a request to the same fake.
    EXPECT_TRUE(m_server.requests().empty());

    // The fake accepts only "long-lived", so the read before the command is already refused and
    // the mute call is never made.
    HomeAssistantConnector refused(m_server.baseURL(), [] { return std::string("stale"); });
    EXPECT_EQ(test::errorText([&] { (void)refused.send(TvCommand{.muted = true}, "media_player.tv"); }), "Home Assistant: invalid or expired token.");
    EXPECT_TRUE(serviceCalls().empty());
}

} // namespace
} // namespace domila
