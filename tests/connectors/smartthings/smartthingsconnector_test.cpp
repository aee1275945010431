/*
 * Exercises the SmartThings connector over HTTP against a fake service, and the device reader
 * directly on JSON. The connector tests set up the fake first, then call devices() or device(),
 * then compare both the returned Device values and the requests the fake logged. That log grows
 * for the length of one test, so a test that makes several listings compares counts before and
 * after. The reader tests skip the network: describe() builds a description, mainStatus() a
 * status, and readDevice() turns the pair into a Device or nothing.
 */
#include "core/connectors/smartthings/smartthingsconnector.h"
#include "core/connectors/smartthings/smartthingsdevicereader.h"
#include "core/hub/makeconnector.h"
#include "support/errortext.h"
#include "connectors/smartthings/fakesmartthings.h"
#include "support/samples.h"
#include "support/scopedenvironment.h"
#include "support/tempcontainer.h"

#include <gtest/gtest.h>

namespace domila {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

class SmartThingsConnectorTest : public ::testing::Test {
protected:
    // Each call builds a new connector, so nothing held in a connector object carries over between
    // two calls in one test. The token callback captures this to count its calls, so the connector
    // must not outlive the fixture.
    SmartThingsConnector connector(const std::string &token = test::FakeSmartThings::personalToken)
    {
        return SmartThingsConnector([this, token] {
            ++m_tokenCalls;
            return token;
        });
    }

    std::vector<std::string> listedIds()
    {
        std::vector<std::string> ids;
        for (const auto &device : connector().devices())
            ids.push_back(deviceId(device));
        return ids;
    }

    // Members initialise in declaration order and m_api asks m_fake for its URL, so m_fake has to
    // stay above it. Destruction runs the other way round: the environment override ends before
    // the fake does.
    test::FakeSmartThings m_fake;
    test::ScopedEnvironment m_api{"DOMILA_SMARTTHINGS_API_URL", m_fake.apiURL()};
    int m_tokenCalls = 0;
};

// Covers paging, classification, status reading and order in one comparison. The expected values
// are declared by type, but the vector puts them in listing order, with the plug ahead of the two
// lights.
TEST_F(SmartThingsConnectorTest, ListsTheDevicesOfEveryPageInOrder)
{
    const auto devices = connector().devices();

    const AirConditioner ac{.id = "ac-1",
                            .name = "Bedroom AC",
                            .online = true,
                            .capabilities = {.minTemperature = 18,
                                             .maxTemperature = 30,
                                             .modes = {AcMode::cool, AcMode::dry, AcMode::fan, AcMode::automatic},
                                             .fanSpeeds = {FanSpeed::low, FanSpeed::mid, FanSpeed::high, FanSpeed::automatic},
                                             .swing = true},
                            .state = {.power = true, .mode = AcMode::cool, .fanSpeed = FanSpeed::mid, .targetTemperature = 22, .currentTemperature = 26.5}};
    const Television tv{.id = "tv-1",
                        .name = "Living room TV",
                        .online = true,
                        .capabilities = {.maxVolume = 100, .inputs = {"TV", "PC"}, .channels = true},
                        .state = {.power = false, .volume = 12, .muted = false, .input = "PC"}};
    const Light lamp{.id = "lamp-1", .name = "Desk lamp", .online = true, .capabilities = {.dimmable = true}, .state = {.power = true, .brightness = 40}};
    // The hall light is not dimmable and is still expected at brightness 100, the same value a
    // light without a status gets.
    const Light hall{.id = "hall-1", .name = "Hall light", .online = true, .capabilities = {.dimmable = false}, .state = {.power = false, .brightness = 100}};
    const Switch plug{.id = "plug-1", .name = "Kettle plug", .online = true, .state = {.power = true}};
    EXPECT_EQ(devices, (std::vector<Device>{ac, tv, plug, lamp, hall}));

    // One token for the whole listing; both pages; one status request per device shown.
    EXPECT_EQ(m_tokenCalls, 1);
    // ASSERT rather than EXPECT, because the next line indexes the second request and would read
    // past the end if there were fewer. That second target holds only page=1, while the first
    // request of a listing asks for includeHealth=true.
    ASSERT_EQ(m_fake.requestsTo("/v1/devices").size(), 2u);
    EXPECT_EQ(m_fake.requestsTo("/v1/devices")[1].target, "/v1/devices?page=1");
    for (const char *shown : {"ac-1", "tv-1", "plug-1", "lamp-1", "hall-1"})
        EXPECT_EQ(m_fake.requestsTo("/v1/devices/" + std::string(shown) + "/status").size(), 1u) << shown;
    // The hub is part of the listing but is no device to show. That no status was asked for it
    // means the choice is made from the description alone, before any status request goes out.
    EXPECT_TRUE(m_fake.requestsTo("/v1/devices/hub-1/status").empty());
    for (const auto &request : m_fake.requests())
        EXPECT_EQ(request.headers.find("Authorization")->second, "Bearer personal-token");
}

// A single device costs exactly two requests, description first and then status, and never a
// listing. An id containing path characters ends in the plain not-found message.
TEST_F(SmartThingsConnectorTest, OneDeviceIsReadFromItsDescriptionAndStatusAlone)
{
    EXPECT_EQ(deviceName(connector().device("tv-1")), "Living room TV");
    std::vector<std::string> sent;
    for (const auto &request : m_fake.requests())
        sent.push_back(request.method + " " + request.target);
    EXPECT_EQ(sent, (std::vector<std::string>{"GET /v1/devices/tv-1", "GET /v1/devices/tv-1/status"}));
    EXPECT_EQ(test::errorText([&] { (void)connector().device("../devices"); }), "Device not found.");
}

TEST_F(SmartThingsConnectorTest, TheOrderDoesNotDependOnWhichStatusAnswersFirst)
{
    // Without the delays the answers could arrive in listing order by chance. Here ac-1 answers
    // after 300 ms and tv-1 after 150 ms, so collecting by arrival would put them last instead of
    // first.
    m_fake.delayStatus("ac-1", 300ms);
    m_fake.delayStatus("tv-1", 150ms);
    EXPECT_EQ(listedIds(), (std::vector<std::string>{"ac-1", "tv-1", "plug-1", "lamp-1", "hall-1"}));
}

TEST_F(SmartThingsConnectorTest, PagesAreFollowedOnlyOnTheApiServerAndOnlyOnce)
{
    // A next link to another host or port, or one that is no address, ends the listing without an
    // error and keeps what the first page gave: one request, ac-1. In the last case the link
    // differs from the first request, so it is followed once and adds tv-1. That page then names
    // itself, and the listing stops at two requests.
    const struct {
        const char *label;
        std::string next;
        std::size_t listRequests;
        std::vector<std::string> ids;
    } cases[] = {
        {"another server", "http://127.0.0.2:9/v1/devices?page=1", 1, {"ac-1"}},
        {"another port", "http://127.0.0.1:1/v1/devices?page=1", 1, {"ac-1"}},
        {"not an address", "page two", 1, {"ac-1"}},
        {"a page that points at itself", m_fake.apiURL() + "/devices?page=1", 2, {"ac-1", "tv-1"}},
    };
    // One device per page makes the number of ids equal to the number of pages read.
    m_fake.setPageSize(1);
    for (const auto &[label, next, listRequests, ids] : cases) {
        SCOPED_TRACE(label);
        // The fake's log is not cleared between cases, so only the difference belongs to this one.
        const auto before = m_fake.requestsTo("/v1/devices").size();
        m_fake.setNextPage(next);
        EXPECT_EQ(listedIds(), ids);
        EXPECT_EQ(m_fake.requestsTo("/v1/devices").size() - before, listRequests);
    }
}

TEST_F(SmartThingsConnectorTest, AListingThatPagesOnStopsAfterAHundredPagesAndKeepsThem)
{
    // The extra outer braces matter: a JSON initialiser made only of key and value pairs becomes
    // an object, and one more level around it makes an array. This is therefore a list with one
    // component, whose capabilities are again a list of two objects.
    const Json components = {{{"id", "main"}, {"capabilities", {{{"id", "switch"}}, {{"id", "switchLevel"}}}}}};
    std::vector<std::pair<Json, Json>> lights;
    // 150 lights at one per page would need 150 requests. The listing stops at 100 and returns
    // those 100 lights without reporting that 50 were left out.
    for (int index = 0; index < 150; ++index)
        lights.push_back({{{"deviceId", "light-" + std::to_string(index)}, {"components", components}}, Json::object()});
    m_fake.setDevices(lights);
    m_fake.setPageSize(1);
    EXPECT_EQ(connector().devices().size(), 100u);
    EXPECT_EQ(m_fake.requestsTo("/v1/devices").size(), 100u);
}

TEST_F(SmartThingsConnectorTest, OneFailingStatusFailsTheListingAndCancelsTheOthers)
{
    // The slow status belongs to a device listed after the failing one. With a delay of 4 s, a
    // listing that waited for all its statuses would find lamp-1 answered by the time the error
    // arrives.
    m_fake.delayStatus("lamp-1", 4s);
    m_fake.failStatus("tv-1", 500);
    EXPECT_EQ(test::errorText([&] { (void)connector().devices(); }), "SmartThings responded 500. Status unavailable");
    // The listing did not wait for the slow status.
    EXPECT_FALSE(m_fake.statusAnswered("lamp-1"));
}

TEST_F(SmartThingsConnectorTest, FailuresOfTheTokenAndTheServiceArePassedOn)
{
    // The callback's own error comes out of devices() unchanged, and the empty request log shows
    // that the token is fetched before anything is sent.
    SmartThingsConnector noToken([]() -> std::string { throw DomilaError::message("Home: SmartThings token missing."); });
    EXPECT_EQ(test::errorText([&] { (void)noToken.devices(); }), "Home: SmartThings token missing.");
    EXPECT_TRUE(m_fake.requests().empty());
    EXPECT_EQ(test::errorText([&] { (void)connector("revoked").devices(); }), "SmartThings: invalid or expired token.");
}

TEST_F(SmartThingsConnectorTest, OddAnswersGiveNoDevicesInsteadOfFailures)
{
    const Json light = {{"deviceId", "x"}, {"components", {{{"id", "main"}, {"capabilities", {{{"id", "switch"}}, {{"id", "switchLevel"}}}}}}}};
    // The first three entries are dropped one by one, without an error: no id, an id that is a
    // number, and components that are text. Only the fourth has a usable description, and its
    // status is an array where an object is expected.
    m_fake.setDevices({{{{"label", "no id"}, {"components", light["components"]}}, Json::object()},
                       {{{"deviceId", 7}, {"components", light["components"]}}, Json::object()},
                       {{{"deviceId", "odd"}, {"components", "none"}}, Json::object()},
                       {light, Json::array()}});
    const auto devices = connector().devices();
    // A status that is not an object reads as empty: the light shows its defaults, named by its id.
    EXPECT_EQ(devices, (std::vector<Device>{Light{.id = "x", .name = "x", .online = true, .capabilities = {.dimmable = true}, .state = {.power = false, .brightness = 100}}}));
}

// Health is read from what is asked anyway: the listing (asked with includeHealth=true) and each status.
TEST_F(SmartThingsConnectorTest, ADeviceReportedOfflineIsListedOffline)
{
    const Json components = {{{"id", "main"}, {"capabilities", {{{"id", "switch"}}, {{"id", "switchLevel"}}}}}};
    // A null health leaves healthState out altogether, which is a different case from a
    // healthState whose state has an odd type.
    const auto light = [&](const std::string &id, const Json &health) {
        Json description{{"deviceId", id}, {"components", components}};
        if (!health.is_null())
            description["healthState"] = {{"state", health}, {"lastUpdatedDate", "2026-12-01T10:00:00.000Z"}};
        return description;
    };
    // Here the description says nothing about health and only the status reports it, so either
    // source alone is enough to make a device offline.
    const Json offlineStatus = {{"components", Json::object()}, {"healthState", {{"state", "OFFLINE"}}}};
    m_fake.setDevices({{light("listed-offline", "OFFLINE"), Json::object()},
                       {light("status-offline", nullptr), offlineStatus},
                       {light("online", "ONLINE"), Json::object()},
                       {light("no-health", nullptr), Json::object()},
                       {light("odd-health", 3), Json::object()}});
    // Keyed by id because order is not the point here. std::get throws if an entry was read as
    // anything but a light.
    std::map<std::string, bool> online;
    for (const auto &device : connector().devices())
        online[deviceId(device)] = std::get<Light>(device).online;
    // A device counts as online unless OFFLINE is reported: both a missing health state and the
    // number 3 give true.
    EXPECT_EQ(online, (std::map<std::string, bool>{
                          {"listed-offline", false}, {"status-offline", false}, {"online", true}, {"no-health", true}, {"odd-health", true}}));
    EXPECT_EQ(m_fake.requestsTo("/v1/devices").at(0).target, "/v1/devices?includeHealth=true");
    // One listing plus five statuses makes six, which leaves no room for separate health requests.
    EXPECT_EQ(m_fake.requests().size(), 6u);
}

TEST_F(SmartThingsConnectorTest, MakeConnectorBuildsItWithTheConnectionsToken)
{
    test::TempContainer container;
    // The connection has no settings, so its secret is used directly as the token. In the second
    // connection the secret is empty, and the error starts with that connection's name, "Flat".
    const auto devices = makeConnector(test::connection(ConnectorKind::smartThings, "ST", {}, test::FakeSmartThings::personalToken))->devices();
    EXPECT_EQ(devices.size(), 5u);
    EXPECT_EQ(test::errorText([] { (void)makeConnector(test::connection(ConnectorKind::smartThings, "Flat", {}, ""))->devices(); }),
              "Flat: SmartThings token missing.");
}

// Descriptions and statuses as the reader takes them, without the network.
Json describe(std::vector<std::string> capabilities, std::vector<std::string> categories = {}, const char *component = "main")
{
    // Starts as an explicit array so that an empty list is written as [] and not as null, which is
    // what a default JSON value would be.
    Json caps = Json::array();
    for (const auto &id : capabilities)
        caps.push_back({{"id", id}});
    Json cats = Json::array();
    for (const auto &name : categories)
        cats.push_back({{"name", name}});
    // A component with the number 1 as its id and no capabilities always comes first. Every
    // description built here therefore also requires the reader to pass over a malformed component
    // and find the named one behind it.
    return {{"deviceId", "d"}, {"name", "Device"}, {"components", Json::array({{{"id", 1}}, {{"id", component}, {"capabilities", caps}, {"categories", cats}}})}};
}

// Wraps the capabilities in components.main, the level at which the reader looks up attributes.
// The keys below are capability, then attribute, then value.
Json mainStatus(Json main)
{
    return {{"components", {{"main", std::move(main)}}}};
}

TEST(SmartThingsDeviceReader, ClassifiesByTheMainComponent)
{
    // The cases fix which rule wins when several match. A window shade beats switch, level and
    // category Light; an air conditioner mode beats category Television; a level or category Light
    // makes a light only together with a switch. Volume needs an input source beside it to mean a
    // television, otherwise the device stays a switch. The numbers are positions in the Device
    // variant, so reordering its alternatives changes them.
    const struct {
        const char *label;
        Json description;
        int kind; // index into Device, -1 for none
    } cases[] = {
        {"switch and level without category", describe({"switch", "switchLevel"}), 2},
        {"switch alone", describe({"switch"}), 4},
        {"switch with category Light", describe({"switch"}, {"Light"}), 2},
        {"no switch", describe({"switchLevel"}, {"Light"}), -1},
        {"conditioner under category Television", describe({"switch", "airConditionerMode"}, {"Television"}), 0},
        {"category Television", describe({"switch"}, {"Television"}), 1},
        {"tv channel", describe({"switch", "tvChannel"}), 1},
        {"volume and input", describe({"switch", "audioVolume", "mediaInputSource"}), 1},
        {"volume and Samsung input", describe({"switch", "audioVolume", "samsungvd.mediaInputSource"}), 1},
        {"volume alone", describe({"switch", "audioVolume"}), 4},
        {"shade", describe({"windowShade"}), 5},
        {"shade with a level that would make a light", describe({"switch", "windowShade", "switchLevel"}, {"Light"}), 5},
        {"temperature without a switch", describe({"temperatureMeasurement", "battery"}), 6},
        {"contact", describe({"contactSensor"}), 6},
        {"battery alone", describe({"battery"}), -1},
        {"no main component", describe({"switch", "switchLevel"}, {}, "sub"), -1},
    };
    for (const auto &[label, description, kind] : cases) {
        SCOPED_TRACE(label);
        const auto device = smartthings::readDevice(description, Json::object());
        EXPECT_EQ(device ? static_cast<int>(device->index()) : -1, kind);
    }
}

TEST(SmartThingsDeviceReader, ShadesAndSensorsReadTheirAttributes)
{
    // Each capability of the shade has its own source: position comes from switchLevel, and stop
    // from "pause" among the supported commands. The level of 140 leaves the position unset but
    // does not take the capability away.
    const auto shade = std::get<Cover>(*smartthings::readDevice(
        describe({"windowShade", "switchLevel"}),
        mainStatus({{"windowShade", {{"windowShade", {{"value", "partially open"}}}, {"supportedWindowShadeCommands", {{"value", {"pause"}}}}}},
                    {"switchLevel", {{"level", {{"value", 140}}}}}})));
    EXPECT_EQ(shade.capabilities, (CoverCapabilities{.position = true, .stop = true}));
    // "partially open" is open; a level beyond 100 is no position.
    EXPECT_EQ(shade.state, (CoverState{.status = CoverStatus::open}));

    // The temperature arrives in Fahrenheit: (70.7 - 32) * 5 / 9 = 21.5, compared with a tolerance
    // because the conversion is done in floating point. A motion value that is neither of the
    // known words leaves motion unset instead of false.
    const auto sensor = std::get<Sensor>(*smartthings::readDevice(
        describe({"temperatureMeasurement", "relativeHumidityMeasurement", "contactSensor", "motionSensor", "battery"}),
        mainStatus({{"temperatureMeasurement", {{"temperature", {{"value", 70.7}, {"unit", "F"}}}}},
                    {"relativeHumidityMeasurement", {{"humidity", {{"value", 48}}}}},
                    {"contactSensor", {{"contact", {{"value", "open"}}}}},
                    {"motionSensor", {{"motion", {{"value", "sideways"}}}}},
                    {"battery", {{"battery", {{"value", 80}}}}}})));
    ASSERT_TRUE(sensor.state.temperature);
    EXPECT_NEAR(*sensor.state.temperature, 21.5, 1e-9);
    EXPECT_EQ(sensor.state.humidity, 48);
    EXPECT_EQ(sensor.state.open, true);
    EXPECT_EQ(sensor.state.motion, std::nullopt);
    EXPECT_EQ(sensor.state.battery, 80);

    // An unknown unit gives no temperature at all. Taking the bare number would show 290 degrees.
    const auto kelvin = std::get<Sensor>(*smartthings::readDevice(
        describe({"temperatureMeasurement"}), mainStatus({{"temperatureMeasurement", {{"temperature", {{"value", 290}, {"unit", "K"}}}}}})));
    EXPECT_EQ(kelvin.state, SensorState{});
}

TEST(SmartThingsDeviceReader, AirConditionersFallBackToFixedDefaults)
{
    // The fan mode capability alone brings the four default speeds. Further down, the same device
    // without it has none.
    const Json description = describe({"switch", "airConditionerMode", "airConditionerFanMode"});
    const auto bare = std::get<AirConditioner>(*smartthings::readDevice(description, Json::object()));
    EXPECT_EQ(bare.capabilities, (AcCapabilities{.minTemperature = 16,
                                                 .maxTemperature = 30,
                                                 .modes = {AcMode::cool, AcMode::dry, AcMode::fan, AcMode::automatic},
                                                 .fanSpeeds = {FanSpeed::low, FanSpeed::mid, FanSpeed::high, FanSpeed::automatic}}));
    EXPECT_EQ(bare.state, (AcState{.power = false, .mode = AcMode::automatic, .fanSpeed = FanSpeed::automatic, .targetTemperature = 24}));
    const auto withoutFan = std::get<AirConditioner>(*smartthings::readDevice(describe({"switch", "airConditionerMode"}), Json::object()));
    EXPECT_TRUE(withoutFan.capabilities.fanSpeeds.empty());

    // Several service words share one mode: "wind" and "fanOnly" both read as fan. "heat" reads as
    // automatic when it is the current mode.
    const struct {
        const char *value;
        AcMode mode;
    } modes[] = {{"aIComfort", AcMode::automatic}, {"wind", AcMode::fan}, {"fanOnly", AcMode::fan}, {"dry", AcMode::dry}, {"heat", AcMode::automatic}};
    for (const auto &[value, mode] : modes) {
        SCOPED_TRACE(value);
        const auto ac = std::get<AirConditioner>(*smartthings::readDevice(description, mainStatus({{"airConditionerMode", {{"airConditionerMode", {{"value", value}}}}}})));
        EXPECT_EQ(ac.state.mode, mode);
    }
    // The supported lists replace the defaults but not their order. "aIComfort" comes first in the
    // answer, yet automatic comes out after fan, and "heat" adds no entry of its own. "turbo"
    // counts as high and is placed after mid.
    const auto listed = std::get<AirConditioner>(*smartthings::readDevice(
        description, mainStatus({{"airConditionerMode", {{"supportedAcModes", {{"value", {"aIComfort", "fanOnly", "heat"}}}}}},
                                 {"airConditionerFanMode", {{"supportedAcFanModes", {{"value", {"turbo", "mid"}}}}}}})));
    EXPECT_EQ(listed.capabilities.modes, (std::vector<AcMode>{AcMode::fan, AcMode::automatic}));
    EXPECT_EQ(listed.capabilities.fanSpeeds, (std::vector<FanSpeed>{FanSpeed::mid, FanSpeed::high}));
}

TEST(SmartThingsDeviceReader, TelevisionsNameTheirInputs)
{
    // Switch and tvChannel are enough to classify a television, so std::get succeeds even in the
    // case with an empty status.
    const Json description = describe({"switch", "tvChannel"});
    // With a map, HDMI1 is shown under its name "PC", "dtv" has no name and keeps its id, and the
    // entry without an id is dropped. A plain list uses its ids as names. A current source that is
    // in no list is still reported as the input, while the list of inputs stays empty.
    const struct {
        const char *label;
        Json main;
        std::vector<std::string> inputs;
        std::string input;
    } cases[] = {
        {"map names the current source", {{"samsungvd.mediaInputSource", {{"inputSource", {{"value", "HDMI1"}}}, {"supportedInputSourcesMap", {{"value", {{{"id", "HDMI1"}, {"name", "PC"}}, {{"id", "dtv"}}, {{"name", "lost"}}}}}}}}}, {"PC", "dtv"}, "PC"},
        {"plain list", {{"mediaInputSource", {{"inputSource", {{"value", "USB"}}}, {"supportedInputSources", {{"value", {"HDMI1", "USB"}}}}}}}, {"HDMI1", "USB"}, "USB"},
        {"current source not listed", {{"mediaInputSource", {{"inputSource", {{"value", "AV"}}}}}}, {}, "AV"},
        {"nothing", Json::object(), {}, ""},
    };
    for (const auto &[label, main, inputs, input] : cases) {
        SCOPED_TRACE(label);
        const auto tv = std::get<Television>(*smartthings::readDevice(description, mainStatus(main)));
        EXPECT_EQ(tv.capabilities.inputs, inputs);
        EXPECT_EQ(tv.state.input, input);
    }
}

} // namespace
} // namespace domila
