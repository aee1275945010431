/*
 * Runs HueConnector against a fake bridge and checks both ends of the exchange: the devices or
 * errors the connector gives back and the requests the bridge recorded. The fixture loads lights
 * and their connectivity from JSON files; tests replace those resources, or have the server answer
 * with a fixed text, before they call a connector. Connectors are built anew from a
 * ConnectionConfig for each call, while the bridge's record grows through a whole test, so the
 * last entries belong to the latest call. An empty record is how the later tests show that bad
 * input was refused before any network use.
 */
#include "connectors/hue/huetest.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace domila {
namespace {

using test::FakeHueBridge;
using ::testing::ElementsAre;
using Json = nlohmann::json;

// Tests that set no lights of their own rely on the six in lights.json, whose ids include desk,
// l-2, l-10, spot-a and spot-b. Changing that file changes the expected lists and counts here.
class HueConnectorTest : public test::HueBridgeTest {
protected:
    void SetUp() override
    {
        bridge.setLights(fixture("lights.json"));
        bridge.setConnectivity(fixture("zigbee_connectivity.json"));
    }
};

// Keeps the order of the devices, so a test can check sorting without spelling out each device.
std::vector<std::string> idsOf(const std::vector<Device> &devices)
{
    std::vector<std::string> ids;
    for (const auto &device : devices)
        ids.push_back(deviceId(device));
    return ids;
}

// Natural order ignores case and compares digits as a number: "lamp 2" comes before "Lamp 10",
// although plain text order would put the 1 first. The light with id "unnamed" is listed as "Hue"
// and sorted under that name, between "Desk" and "lamp 2".
TEST_F(HueConnectorTest, ListsLightsInNaturalNameOrderWithOfflineOwnersAndDefaults)
{
    const std::vector<Device> expected = {
        Light{.id = "desk", .name = "Desk", .online = false, .capabilities = {.dimmable = true}, .state = {.power = true, .brightness = 1}},
        Light{.id = "unnamed", .name = "Hue", .online = true, .capabilities = {.dimmable = false}, .state = {.power = true, .brightness = 100}},
        Light{.id = "l-2", .name = "lamp 2", .online = false, .capabilities = {.dimmable = false}, .state = {.power = false, .brightness = 100}},
        Light{.id = "l-10", .name = "Lamp 10", .online = true, .capabilities = {.dimmable = true}, .state = {.power = true, .brightness = 50}},
        Light{.id = "spot-a", .name = "Spot", .online = true, .capabilities = {.dimmable = false}, .state = {.power = false, .brightness = 100}},
        Light{.id = "spot-b", .name = "spot", .online = true, .capabilities = {.dimmable = true}, .state = {.power = false, .brightness = 100}},
    };
    EXPECT_EQ(HueConnector(paired()).devices(), expected);

    const auto requests = bridge.requests();
    // Only light and zigbee_connectivity have data here, so the other eight types answer 404. The
    // listing must still go through all ten, in this order.
    EXPECT_EQ(lines(requests), listing());
    for (const auto &request : requests) {
        EXPECT_EQ(header(request, "hue-application-key"), FakeHueBridge::appKey);
        EXPECT_EQ(header(request, "Content-Type"), "application/json");
    }
}

// A light reaches its room through its owner: l-1 is owned by dev-1, dev-1 is a child of room-1,
// so the light is in "Living room". A scene names its room or zone directly in "group".
TEST_F(HueConnectorTest, LightsTakeTheirDevicesRoomAndScenesComeAfterThemAndRecall)
{
    bridge.setLights(Json::array({{{"id", "l-1"}, {"metadata", {{"name", "Sofa"}}}, {"owner", {{"rid", "dev-1"}, {"rtype", "device"}}}},
                                  {{"id", "l-2"}, {"metadata", {{"name", "Porch"}}}, {"owner", {{"rid", "dev-9"}, {"rtype", "device"}}}}}));
    bridge.setConnectivity(Json::array());
    // The second room has dev-9 as its child but no metadata, so the light Porch is matched to a
    // room that has no name to give.
    bridge.setResources("room", Json::array({{{"id", "room-1"}, {"metadata", {{"name", "Living room"}}},
                                              {"children", {{{"rid", "dev-1"}, {"rtype", "device"}}}}},
                                             {{"id", "room-2"}, {"children", {{{"rid", "dev-9"}, {"rtype", "device"}}}}}}));
    bridge.setResources("zone", Json::array({{{"id", "zone-1"}, {"metadata", {{"name", "Downstairs"}}}}}));
    // The scenes are set in the order Relax, Bright and expected back as Bright, Relax. The third
    // has no id, so it could not be recalled and is left out: two lights and two scenes make four
    // devices.
    bridge.setResources("scene", Json::array({{{"id", "s-2"}, {"metadata", {{"name", "Relax"}}}, {"group", {{"rid", "zone-1"}, {"rtype", "zone"}}}},
                                              {{"id", "s-1"}, {"metadata", {{"name", "Bright"}}}, {"group", {{"rid", "room-1"}, {"rtype", "room"}}}},
                                              {{"metadata", {{"name", "No id"}}}}}));

    const auto devices = HueConnector(paired()).devices();
    // An assertion that ends the test, because the lines below index up to devices[3].
    ASSERT_EQ(devices.size(), 4u);
    // A room without a name names nothing.
    EXPECT_EQ(std::get<Light>(devices[0]).name, "Porch");
    EXPECT_EQ(std::get<Light>(devices[0]).room, std::nullopt);
    EXPECT_EQ(std::get<Light>(devices[1]).room, "Living room");
    EXPECT_EQ(devices[2], Device(Scene{.id = "s-1", .name = "Bright", .online = true, .room = "Living room"}));
    // A zone's name fills the same room field as a room's name does.
    EXPECT_EQ(devices[3], Device(Scene{.id = "s-2", .name = "Relax", .online = true, .room = "Downstairs"}));

    EXPECT_EQ(deviceId(HueConnector(paired()).send(SceneCommand{}, "s-2")), "s-2");
    const auto recalls = lines(bridge.requests());
    // The PUT is the last request, so nothing is read back after a recall, unlike after a light
    // command.
    EXPECT_EQ(recalls.back(), "PUT /clip/v2/resource/scene/s-2");
    EXPECT_EQ(Json::parse(bridge.requests().back().body), (Json{{"recall", {{"action", "active"}}}}));
    // A scene the bridge does not have is not recalled.
    EXPECT_NE(test::errorText([&] { (void)HueConnector(paired()).send(SceneCommand{}, "gone"); }), "no error");
    // The lookup is the last thing the bridge sees; a recall would have added a PUT after it.
    EXPECT_EQ(lines(bridge.requests()).back(), "GET /clip/v2/resource/scene/gone");
}

// Readings are separate resources joined by their owner: t-1, m-1 and p-1 all belong to dev-hall
// and become one Sensor. It carries the id of the device, not that of any reading.
TEST_F(HueConnectorTest, EachDeviceWithReadingsIsOneSensorNamedAfterIt)
{
    bridge.setLights(Json::array());
    // Connectivity is matched by owner as well. dev-hall has an entry with a problem and is
    // expected offline; dev-door has no entry and counts as online.
    bridge.setConnectivity(Json::array({{{"id", "z-1"}, {"status", "connectivity_issue"}, {"owner", {{"rid", "dev-hall"}}}}}));
    bridge.setResources("room", Json::array({{{"id", "room-1"}, {"metadata", {{"name", "Hall"}}}, {"children", {{{"rid", "dev-hall"}, {"rtype", "device"}}}}}}));
    bridge.setResources("device", Json::array({{{"id", "dev-hall"}, {"metadata", {{"name", "Hall sensor"}}}},
                                               {{"id", "dev-door"}, {"metadata", {{"name", "Front door"}}}},
                                               {{"id", "dev-dimmer"}, {"metadata", {{"name", "Dimmer switch"}}}}}));
    // Adds the owner that ties a reading to its device; without it there would be nothing to join
    // on.
    const auto owned = [](const char *owner, Json entry) {
        entry["owner"] = {{"rid", owner}, {"rtype", "device"}};
        return entry;
    };
    bridge.setResources("temperature", Json::array({owned("dev-hall", {{"id", "t-1"}, {"temperature", {{"temperature_report", {{"temperature", 21.5}}}}}})}));
    bridge.setResources("motion", Json::array({owned("dev-hall", {{"id", "m-1"}, {"motion", {{"motion", true}}}})}));
    // "no_contact" means the two halves of the sensor are apart, hence open = true below.
    bridge.setResources("contact", Json::array({owned("dev-door", {{"id", "c-1"}, {"contact_report", {{"state", "no_contact"}}}})}));
    bridge.setResources("device_power", Json::array({owned("dev-hall", {{"id", "p-1"}, {"power_state", {{"battery_level", 80}}}}),
                                                     owned("dev-dimmer", {{"id", "p-2"}, {"power_state", {{"battery_level", 40}}}})}));

    // In natural name order; the dimmer has a battery and nothing else to read.
    EXPECT_EQ(HueConnector(paired()).devices(),
              (std::vector<Device>{Sensor{.id = "dev-door", .name = "Front door", .online = true, .state = {.open = true}},
                                   Sensor{.id = "dev-hall", .name = "Hall sensor", .online = false,
                                          .state = {.temperature = 21.5, .motion = true, .battery = 80}, .room = "Hall"}}));
}

// Six is the number of lights in the fixture file, so the missing types neither add a device nor
// cost one.
TEST_F(HueConnectorTest, ABridgeWithoutRoomsOrScenesStillListsItsLights)
{
    // The fake answers 404 for every resource type it was given none of, as an older bridge does.
    EXPECT_EQ(HueConnector(paired()).devices().size(), 6u);
}

// "Spot" and "spot" are equal once case is ignored, so only a stable sort keeps them as the bridge
// sent them. Reversing the input swaps spot-a and spot-b and must leave the other four where they
// were.
TEST_F(HueConnectorTest, LightsWithEqualNamesKeepTheBridgeOrder)
{
    Json reversed = fixture("lights.json");
    std::ranges::reverse(reversed);
    bridge.setLights(reversed);

    EXPECT_THAT(idsOf(HueConnector(paired()).devices()), ElementsAre("desk", "unnamed", "l-2", "l-10", "spot-b", "spot-a"));
}

// A list counts only when "data" is an array holding nothing but objects. In the second answer the
// stray 1 voids the whole list, so the well-formed "a" beside it is not listed either. All of
// these come with status 200 and give an empty list, not an error.
TEST_F(HueConnectorTest, AnswersWithoutAnArrayOfObjectsListNothing)
{
    for (const std::string answer : {R"({"data":{"id":"a"}})", R"({"data":[{"id":"a"},1]})", R"([{"id":"a"}])",
                                     R"({"errors":[]})", "not json", ""}) {
        SCOPED_TRACE(answer);
        bridge.server().respond(200, answer);
        EXPECT_TRUE(HueConnector(paired()).devices().empty());
    }
}

TEST_F(HueConnectorTest, EitherRequestFailingFailsTheListing)
{
    EXPECT_EQ(failureOf([&] {
                  // paired() returns a copy, so the changed secret stays within this call.
                  auto revoked = paired();
                  revoked.secret = "revoked";
                  (void)HueConnector(revoked).devices();
              }),
              "Philips Hue: invalid or expired token.");

    // Lights are answered well and only connectivity fails, so the error can come from nowhere but
    // the second request. A 503 here ends the listing, whereas the 404 of an absent room or scene
    // type does not.
    bridge.server().respond([](const httplib::Request &request, httplib::Response &response) {
        const bool failing = request.path.ends_with("zigbee_connectivity");
        response.status = failing ? 503 : 200;
        response.set_content(failing ? R"({"message":"busy"})" : R"({"data":[{"id":"a"}]})", "application/json");
    });
    // The text is put together from the status and the "message" field of the answer.
    EXPECT_EQ(failureOf([&] { (void)HueConnector(paired()).devices(); }), "Philips Hue responded 503. busy");
}

TEST_F(HueConnectorTest, SendsTheCommandBodyThenReadsTheLightBack)
{
    // A body of std::nullopt means that no PUT is expected; state and dimmable describe the light
    // as read back afterwards.
    struct Case {
        LightCommand command;
        std::optional<Json> body;
        LightState state;
        bool dimmable;
    };
    // Brightness is clamped to 1 through 100: 0 is sent as 1.0 and 250 as 100.0. A brightness
    // without a power value also switches the light on, while an explicit power = false is kept
    // and sent along with the brightness. The light starts out not dimmable and is expected back
    // dimmable once a PUT has given it a brightness.
    const std::vector<Case> cases = {
        {{.power = true}, Json::parse(R"({"on":{"on":true}})"), {.power = true, .brightness = 100}, false},
        {{.brightness = 0}, Json::parse(R"({"on":{"on":true},"dimming":{"brightness":1.0}})"), {.power = true, .brightness = 1}, true},
        {{.brightness = 250}, Json::parse(R"({"on":{"on":true},"dimming":{"brightness":100.0}})"), {.power = true, .brightness = 100}, true},
        {{.power = false, .brightness = 40}, Json::parse(R"({"on":{"on":false},"dimming":{"brightness":40.0}})"), {.power = false, .brightness = 40}, true},
        {{}, std::nullopt, {.power = false, .brightness = 100}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body ? c.body->dump() : "no body");
        // A PUT changes the light and the record keeps growing, so each case needs its own bridge.
        // It uses the fixture's certificates, because paired() pins that key.
        test::FakeHueBridge fresh(certificates);
        fresh.setLights(fixture("lights.json"));
        fresh.setConnectivity(fixture("zigbee_connectivity.json"));
        // Overrides the fixture's route for this pass of the loop, so the connector reaches the
        // fresh bridge under the same host name.
        test::ScopedEnvironment reroute("DOMILA_HUE_CONNECT_TO", fresh.connectTo(host));

        // Light l-2's owner is offline, but connectivity is not read after a command.
        const Device device = HueConnector(paired()).send(c.command, "l-2");
        EXPECT_EQ(device, Device(Light{.id = "l-2", .name = "lamp 2", .online = true, .capabilities = {.dimmable = c.dimmable}, .state = c.state}));

        const auto requests = fresh.requests();
        if (c.body) {
            EXPECT_THAT(lines(requests), ElementsAre("PUT /clip/v2/resource/light/l-2", "GET /clip/v2/resource/light/l-2"));
            const Json sent = Json::parse(requests.front().body);
            EXPECT_EQ(sent, *c.body);
            if (sent.contains("dimming")) {
                // The JSON library treats 1 and 1.0 as equal, so the comparison above would not
                // notice an integer; this checks the type itself.
                EXPECT_TRUE(sent["dimming"]["brightness"].is_number_float());
            }
        } else {
            EXPECT_THAT(lines(requests), ElementsAre("GET /clip/v2/resource/light/l-2"));
        }
    }
}

// Each command is well formed but meant for another kind of device, so the refusal rests on its
// type and not on its values.
TEST_F(HueConnectorTest, OtherCommandsAreUnsupportedAndSendNothing)
{
    for (const DeviceCommand &command : {DeviceCommand(AcCommand{.power = true}), DeviceCommand(TvCommand{.muted = true})}) {
        try {
            (void)HueConnector(paired()).send(command, "l-2");
            // Reached only when send() returns; without it a command that was accepted would pass
            // the loop unnoticed.
            ADD_FAILURE() << "the command was taken";
        } catch (const DomilaError &error) {
            EXPECT_EQ(error.kind(), DomilaError::Kind::unsupported);
            EXPECT_EQ(error.carried(), "Command");
        }
    }
    EXPECT_TRUE(bridge.requests().empty());
}

TEST_F(HueConnectorTest, ReadBackWithoutALightIsNotFound)
{
    // No entry, an entry without an id, and no "data" at all. The status is 200 each time, so the
    // error comes from looking for the light in the answer, not from a failed request.
    for (const std::string answer : {R"({"data":[]})", R"({"data":[{"metadata":{"name":"No id"}}]})", "{}"}) {
        SCOPED_TRACE(answer);
        bridge.server().respond(200, answer);
        try {
            (void)HueConnector(paired()).send(LightCommand{.power = true}, "l-2");
            ADD_FAILURE() << "a light was returned";
        } catch (const DomilaError &error) {
            EXPECT_EQ(error.kind(), DomilaError::Kind::notFound);
            EXPECT_EQ(error.carried(), "Device");
        }
    }
}

TEST_F(HueConnectorTest, AnIdThatIsNotOnePathSegmentIsNotFoundBeforeAnyRequest)
{
    // The id becomes the last part of the request path. A slash or ".." would lead to another
    // path, and an empty id would leave no light named at all.
    for (const std::string id : {"../../api/config", "l-2/..", "..", ""}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(failureOf([&] { (void)HueConnector(paired()).send(LightCommand{.power = true}, id); }), "Device not found.");
    }
    EXPECT_TRUE(bridge.requests().empty());
}

TEST_F(HueConnectorTest, HostsThatMakeNoAddressFailWithoutAnyRequest)
{
    // The host must be a bare name or address: a space, port, path, user part or query makes it
    // invalid, and so does an empty text.
    for (const std::string bad : {"my bridge", "my bridge.local", "bridge.local:8443", "bridge.local/clip", "user@bridge.local", "bridge.local?x", ""}) {
        SCOPED_TRACE(bad);
        const std::string expected = "Philips Hue: \"" + bad + "\" is not a valid bridge address.";
        // Both kinds of connection are tried because one without a recorded key asks the bridge
        // for its key before listing; the address has to be checked ahead of that step too.
        for (auto connection : {paired(), pairedWithoutKey()}) {
            connection.settings["host"] = bad;
            EXPECT_EQ(failureOf([&] { (void)HueConnector(connection).devices(); }), expected);
            EXPECT_EQ(failureOf([&] { (void)HueConnector(connection).send(LightCommand{.power = true}, "l-2"); }), expected);
        }
        EXPECT_EQ(failureOf([&] { (void)HueConnector::pair(bad); }), expected);
    }
    EXPECT_TRUE(bridge.requests().empty());
}

} // namespace
} // namespace domila
