/*
 * Runs LGThinQConnector against the local fake and checks both sides: the devices or errors the
 * caller gets, and the exact requests the service received. The fixture points the connector at
 * the fake through environment variables and gives it three air conditioners. Since the fake
 * merges accepted commands into the states it serves, a test can send a command and compare the
 * state read back. The last test builds connectors through makeConnector() instead, to check how a
 * stored record is turned into headers.
 */
#include "core/connectors/lgthinq/lgthinqconnector.h"
#include "core/hub/makeconnector.h"
#include "core/model/domilaerror.h"
#include "connectors/lgthinq/fakelgthinq.h"
#include "support/samples.h"
#include "support/scopedenvironment.h"
#include "support/tempcontainer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <set>

namespace domila {
namespace {

using Json = nlohmann::json;

constexpr const char *builtInKey = "Tq4WmZ8rKp2YxN7bLc5VhJ9dFs3GaE6uRn1oXk0S";

// Resolves the name beside this source file. A missing fixture makes the parse throw, so it can't
// pass for an empty answer.
Json fixture(const std::string &name)
{
    std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "fixtures" / name);
    return Json::parse(in);
}

std::vector<std::string> calls(const std::vector<test::RecordedRequest> &requests)
{
    std::vector<std::string> lines;
    for (const auto &request : requests)
        lines.push_back(request.method + " " + request.target);
    return lines;
}

// A state as read when only the given values are present; LG's defaults fill the rest.
AcState lgState(AcMode mode = AcMode::automatic, FanSpeed fan = FanSpeed::automatic, double target = 24)
{
    // The current temperature and swing are left at the defaults of AcState, so a comparison also
    // fails if the connector invents a value for them.
    return {.power = false, .mode = mode, .fanSpeed = fan, .targetTemperature = target};
}

class LGThinQTest : public ::testing::Test {
protected:
    // The three states differ on purpose: one is written inline with only power and room
    // temperature, the others come from fixtures. Tests that count requests rely on there being
    // three.
    LGThinQTest()
    {
        m_fake.listDevices(fixture("devices.json"));
        m_fake.setState("ac-bedroom", {{"response", {{"operation", {{"airConOperationMode", "POWER_OFF"}}},
                                                     {"temperature", {{"currentTemperature", 26.5}}}}}});
        m_fake.setState("ac-office", fixture("state-units.json"));
        m_fake.setState("ac-hall", fixture("state-unwrapped.json"));
    }

    static LGThinQConnector connector(const std::string &country = "BR")
    {
        return {"pat-123", country, "domila-test"};
    }

    // Returns the text "no error" on success, so a command that should have been refused shows up
    // as a plain string mismatch. Exceptions of other types are not caught and fail the test.
    std::string sendError(const DeviceCommand &command, const std::string &id = "ac-bedroom")
    {
        try {
            (void)connector().send(command, id);
        } catch (const DomilaError &error) {
            return error.what();
        }
        return "no error";
    }

    // The developer's own configuration must not leak into the tests, nor the tests into it.
    test::TempContainer m_container;
    // The order of these members matters: the container must exist before its path is used here,
    // and the fake must be running before its address is put in the environment. Destruction runs
    // backwards, so the address override ends before the fake does.
    test::ScopedEnvironment m_configHome{"XDG_CONFIG_HOME", m_container.path().string()};
    test::ScopedEnvironment m_apiKey{"DOMILA_LG_API_KEY", std::nullopt};
    // Requests with other values are refused, so a test that changes the country, client id or key
    // must call expect() first.
    test::FakeLGThinQ m_fake{{.token = "pat-123", .country = "BR", .clientId = "domila-test", .apiKey = builtInKey}};
    test::ScopedEnvironment m_apiURL{"DOMILA_LG_API_URL", m_fake.baseURL()};
};

// Accepted codes come back in upper case, while a refused one is quoted as typed: "br" gives "BR",
// but "de" stays "de" in the message.
TEST_F(LGThinQTest, CountryChoosesTheRegionOrIsRefusedAsTyped)
{
    const std::vector<std::pair<std::string, std::string>> cases{
        {"br", "BR"}, {"US", "US"}, {"Pe", "PE"}, {"ca", "CA"},
        {"DE", "Country not supported by LG ThinQ Connect: DE"},
        {"de", "Country not supported by LG ThinQ Connect: de"},
        {"", "Country not supported by LG ThinQ Connect: "},
        {"BRA", "Country not supported by LG ThinQ Connect: BRA"},
    };
    // One expected string serves both outcomes. If "DE" were accepted, country() would return "DE"
    // and differ from the error text, so the row still fails. Building the connector is enough to
    // trigger the refusal; nothing is sent.
    for (const auto &[country, expected] : cases) {
        SCOPED_TRACE(country);
        try {
            EXPECT_EQ(connector(country).country(), expected);
        } catch (const DomilaError &error) {
            EXPECT_EQ(error.what(), expected);
        }
    }
    EXPECT_EQ(connector().baseURL(), m_fake.baseURL());
    // Hides the fixture's address for the rest of this test, so the address chosen by region
    // becomes visible.
    test::ScopedEnvironment noAddress("DOMILA_LG_API_URL", std::nullopt);
    EXPECT_EQ(connector("mx").baseURL(), "https://api-aic.lgthinq.com");
    EXPECT_EQ(lgPersonalTokenPage, "https://connect-pat.lgthinq.com");
}

TEST_F(LGThinQTest, ListsAirConditionersOnlyWithTheirNames)
{
    const auto devices = connector().devices();

    std::vector<std::pair<std::string, std::string>> listed;
    for (const auto &device : devices) {
        const auto &ac = std::get<AirConditioner>(device);
        listed.emplace_back(ac.id, ac.name);
        EXPECT_TRUE(ac.online);
        // The same capabilities are expected for all three devices, although their states differ.
        EXPECT_EQ(ac.capabilities, (AcCapabilities{.minTemperature = 18, .maxTemperature = 30,
                                                   .modes = {AcMode::cool, AcMode::dry, AcMode::fan, AcMode::automatic},
                                                   .fanSpeeds = {FanSpeed::low, FanSpeed::mid, FanSpeed::high, FanSpeed::automatic},
                                                   .swing = true, .jet = false}));
    }
    EXPECT_EQ(listed, (std::vector<std::pair<std::string, std::string>>{
                          {"ac-bedroom", "Bedroom"}, {"ac-office", "S4-Q09WA5WA"}, {"ac-hall", "Air conditioner"}}));
    // The exact list shows one state request per listed air conditioner, in listing order, and
    // none for anything else the listing may hold.
    EXPECT_EQ(calls(m_fake.requests()), (std::vector<std::string>{"GET /devices", "GET /devices/ac-bedroom/state",
                                                                  "GET /devices/ac-office/state", "GET /devices/ac-hall/state"}));
}

TEST_F(LGThinQTest, EveryRequestCarriesTheSixHeadersAndItsOwnMessageId)
{
    (void)connector("br").devices();

    const auto requests = m_fake.requests();
    // One listing plus three states.
    ASSERT_EQ(requests.size(), 4u);
    std::set<std::string> messageIds;
    for (const auto &request : requests) {
        EXPECT_EQ(request.headers.find("Authorization")->second, "Bearer pat-123");
        EXPECT_EQ(request.headers.find("x-country")->second, "BR");
        EXPECT_EQ(request.headers.find("x-client-id")->second, "domila-test");
        EXPECT_EQ(request.headers.find("x-api-key")->second, builtInKey);
        EXPECT_EQ(request.headers.find("x-service-phase")->second, "OP");
        const std::string id = request.headers.find("x-message-id")->second;
        EXPECT_TRUE(std::regex_match(id, std::regex("[A-Za-z0-9_-]{22}"))) << id;
        messageIds.insert(id);
    }
    // The set drops duplicates, so equal sizes mean that no message id was used twice.
    EXPECT_EQ(messageIds.size(), requests.size());
}

TEST_F(LGThinQTest, ApiKeyComesFromTheProgramSettings)
{
    std::filesystem::create_directories(m_container.path() / "domila");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before a connector reads it.
    std::ofstream(m_container.path() / "domila" / "domila.conf") << "DOMILA_LG_API_KEY = key-from-file\n";
    m_fake.expect("x-api-key", "key-from-file");
    // The fake answers 400 to a wrong key, which would make devices() throw. Getting three devices
    // therefore proves which key was sent.
    EXPECT_EQ(connector().devices().size(), 3u);

    // The file is still in place, so this part shows that the environment wins over it.
    test::ScopedEnvironment fromEnvironment("DOMILA_LG_API_KEY", "key-from-environment");
    m_fake.expect("x-api-key", "key-from-environment");
    EXPECT_EQ(connector().devices().size(), 3u);
}

TEST_F(LGThinQTest, ReadsStatesWithDefaultsForWhatIsMissing)
{
    // Three of the five fixtures must read as plain defaults: power off, automatic mode and fan,
    // 24 degrees. Values the connector can't use neither raise an error nor keep the device out of
    // the list.
    const std::vector<std::pair<std::string, AcState>> cases{
        {"state-units.json", {.power = true, .mode = AcMode::cool, .fanSpeed = FanSpeed::high, .targetTemperature = 22,
                              .currentTemperature = 25.5, .swing = true}},
        {"state-fahrenheit-only.json", lgState()},
        {"state-unwrapped.json", {.power = true, .mode = AcMode::dry, .fanSpeed = FanSpeed::low, .targetTemperature = 19.5,
                                  .currentTemperature = 28, .swing = false}},
        {"state-mistyped.json", lgState()},
        {"state-array.json", lgState()},
    };
    // The extra pair of braces makes "response" an array holding one object; without it the value
    // would become the object itself.
    m_fake.listDevices({{"response", {{{"deviceId", "ac"}, {"deviceInfo", {{"deviceType", "DEVICE_AIR_CONDITIONER"}}}}}}});
    for (const auto &[file, expected] : cases) {
        SCOPED_TRACE(file);
        m_fake.setState("ac", fixture(file));
        const auto devices = connector().devices();
        ASSERT_EQ(devices.size(), 1u);
        EXPECT_EQ(std::get<AirConditioner>(devices[0]).state, expected);
    }
}

TEST_F(LGThinQTest, ListWithoutAnArrayIsEmpty)
{
    // Covers a missing "response", one that is an object with the array a level deeper, and one
    // that is null. Each gives an empty list, not an error.
    for (const Json &answer : {Json::object(), Json{{"response", {{"devices", Json::array()}}}}, Json{{"response", nullptr}}}) {
        m_fake.listDevices(answer);
        EXPECT_TRUE(connector().devices().empty()) << answer.dump();
    }
}

TEST_F(LGThinQTest, ListedIdsThatAreNotOnePathSegmentAreLeftOut)
{
    const auto ac = [](const std::string &id) {
        return Json{{"deviceId", id}, {"deviceInfo", {{"deviceType", "DEVICE_AIR_CONDITIONER"}, {"alias", id}}}};
    };
    // Ids become part of the request path, so "../devices" and ".." could lead to another address.
    // They are dropped before a state is requested, and the valid entry after them is still
    // listed.
    m_fake.listDevices({{"response", Json::array({ac("../devices"), ac(".."), ac("ac-bedroom")})}});
    ASSERT_EQ(connector().devices().size(), 1u);
    EXPECT_EQ(calls(m_fake.requests()), (std::vector<std::string>{"GET /devices", "GET /devices/ac-bedroom/state"}));
}

TEST_F(LGThinQTest, FailuresCarryTheServiceName)
{
    // This id is listed but has no state, so the listing succeeds and the state request gets the
    // 404. One failing device makes the whole devices() call fail; no partial list is returned.
    m_fake.listDevices({{"response", {{{"deviceId", "ac-gone"}, {"deviceInfo", {{"deviceType", "DEVICE_AIR_CONDITIONER"}}}}}}});
    try {
        (void)connector().devices();
        FAIL() << "listing should fail";
    } catch (const DomilaError &error) {
        EXPECT_STREQ(error.what(), "LG ThinQ responded 404. Not connected device");
    }
    try {
        (void)LGThinQConnector("expired", "BR", "domila-test").devices();
        FAIL() << "listing should fail";
    } catch (const DomilaError &error) {
        EXPECT_STREQ(error.what(), "LG ThinQ: invalid or expired token.");
    }
}

TEST_F(LGThinQTest, RefusedCommandsPostNothing)
{
    // Validation covers the whole command, so a valid power value doesn't get through beside 17
    // degrees. With 40 degrees and jet together, the range error is the one reported. Jet is
    // refused even when false. NaN needs a row of its own, because it compares false with both
    // limits and would pass a check written only as "below 18 or above 30".
    const std::vector<std::tuple<const char *, DeviceCommand, std::string, std::string>> cases{
        {"tv", TvCommand{.power = true}, "ac-bedroom", "TV command isn\u2019t supported by this device."},
        {"light", LightCommand{.brightness = 10}, "ac-bedroom", "TV command isn\u2019t supported by this device."},
        {"17 with power", AcCommand{.power = true, .targetTemperature = 17.0}, "ac-bedroom", "Temperature out of range 18\u201330 \u00B0C."},
        {"30.5", AcCommand{.targetTemperature = 30.5}, "ac-bedroom", "Temperature out of range 18\u201330 \u00B0C."},
        {"not a number", AcCommand{.targetTemperature = std::nan("")}, "ac-bedroom", "Temperature out of range 18\u201330 \u00B0C."},
        {"range before jet", AcCommand{.targetTemperature = 40.0, .jet = true}, "ac-bedroom", "Temperature out of range 18\u201330 \u00B0C."},
        {"jet off", AcCommand{.power = true, .jet = false}, "ac-bedroom", "Jet isn\u2019t supported by this device."},
        {"jet on", AcCommand{.jet = true}, "ac-bedroom", "Jet isn\u2019t supported by this device."},
        {"id leaving its path", AcCommand{.power = true}, "../devices", "Device not found."},
        {"dot id", AcCommand{.power = true}, "..", "Device not found."},
    };
    for (const auto &[label, command, id, expected] : cases) {
        SCOPED_TRACE(label);
        EXPECT_EQ(sendError(command, id), expected);
    }
    // Not even a listing is requested, so each refusal is decided from the command and id alone.
    EXPECT_TRUE(m_fake.requests().empty());
}

TEST_F(LGThinQTest, PostsOneObjectPerFieldInOrderThenReadsBack)
{
    const Device result = connector().send(AcCommand{.power = true, .mode = AcMode::dry, .fanSpeed = FanSpeed::high,
                                                     .targetTemperature = 22.0, .swing = true},
                                           "ac-bedroom");

    // The sending order is power, mode, temperature, fan, swing, which is not the field order of
    // AcCommand: temperature goes before fan speed. The double 22.0 must be sent as the integer
    // 22, since the JSON library would write the double as 22.0.
    EXPECT_EQ(m_fake.controlBodies(), (std::vector<std::string>{
                                          R"({"operation":{"airConOperationMode":"POWER_ON"}})",
                                          R"({"airConJobMode":{"currentJobMode":"AIR_DRY"}})",
                                          R"({"temperature":{"targetTemperature":22,"unit":"C"}})",
                                          R"({"airFlow":{"windStrength":"HIGH"}})",
                                          R"({"windDirection":{"rotateUpDown":true}})",
                                      }));
    const std::string control = "POST /devices/ac-bedroom/control";
    // Ten requests: five commands, then a full listing with its three states, then the state of
    // the commanded device once more. A change to how send() reads back will show here first.
    EXPECT_EQ(calls(m_fake.requests()),
              (std::vector<std::string>{control, control, control, control, control, "GET /devices",
                                        "GET /devices/ac-bedroom/state", "GET /devices/ac-office/state",
                                        "GET /devices/ac-hall/state", "GET /devices/ac-bedroom/state"}));
    const auto &ac = std::get<AirConditioner>(result);
    EXPECT_EQ(ac.id, "ac-bedroom");
    EXPECT_EQ(ac.name, "Bedroom");
    EXPECT_TRUE(ac.online);
    // The room temperature only the service knows shows that the device was read back.
    EXPECT_EQ(ac.state, (AcState{.power = true, .mode = AcMode::dry, .fanSpeed = FanSpeed::high, .targetTemperature = 22,
                                 .currentTemperature = 26.5, .swing = true}));
}

TEST_F(LGThinQTest, EachValueTravelsUnderItsLGNameAndReadsBack)
{
    // Some rows expect the same state as the defaults, such as power off or automatic fan, so
    // there only the body check proves that the value was sent. The 18 and 30 rows show that both
    // limits are allowed, and 22.5 that a half degree is kept.
    const std::vector<std::tuple<AcCommand, std::string, AcState>> cases{
        {{.power = false}, R"({"operation":{"airConOperationMode":"POWER_OFF"}})", lgState()},
        {{.mode = AcMode::cool}, R"({"airConJobMode":{"currentJobMode":"COOL"}})", lgState(AcMode::cool)},
        {{.mode = AcMode::fan}, R"({"airConJobMode":{"currentJobMode":"FAN"}})", lgState(AcMode::fan)},
        {{.mode = AcMode::automatic}, R"({"airConJobMode":{"currentJobMode":"AUTO"}})", lgState(AcMode::automatic)},
        {{.fanSpeed = FanSpeed::low}, R"({"airFlow":{"windStrength":"LOW"}})", lgState(AcMode::automatic, FanSpeed::low)},
        {{.fanSpeed = FanSpeed::mid}, R"({"airFlow":{"windStrength":"MID"}})", lgState(AcMode::automatic, FanSpeed::mid)},
        {{.fanSpeed = FanSpeed::automatic}, R"({"airFlow":{"windStrength":"AUTO"}})", lgState()},
        {{.targetTemperature = 18.0}, R"({"temperature":{"targetTemperature":18,"unit":"C"}})",
         lgState(AcMode::automatic, FanSpeed::automatic, 18)},
        {{.targetTemperature = 30.0}, R"({"temperature":{"targetTemperature":30,"unit":"C"}})",
         lgState(AcMode::automatic, FanSpeed::automatic, 30)},
        {{.targetTemperature = 22.5}, R"({"temperature":{"targetTemperature":22.5,"unit":"C"}})",
         lgState(AcMode::automatic, FanSpeed::automatic, 22.5)},
        {{.swing = false}, R"({"windDirection":{"rotateUpDown":false}})", lgState()},
    };
    for (const auto &[command, body, expected] : cases) {
        SCOPED_TRACE(body);
        // Each row starts from an empty state, so the read-back shows only what its own object changed.
        m_fake.setState("ac-bedroom", {{"response", Json::object()}});
        // The fake keeps the bodies of earlier rows, so the row is measured by growth: exactly one
        // more body than before.
        const auto before = m_fake.controlBodies().size();
        const AcState state = std::get<AirConditioner>(connector().send(command, "ac-bedroom")).state;
        const auto bodies = m_fake.controlBodies();
        ASSERT_EQ(bodies.size(), before + 1);
        EXPECT_EQ(bodies.back(), body);
        EXPECT_EQ(state, expected);
    }
}

TEST_F(LGThinQTest, FirstRefusedPostStopsTheRest)
{
    // Counting starts at 0, so the power command succeeds and the mode command is refused.
    m_fake.failControl(1);
    EXPECT_EQ(sendError(AcCommand{.power = true, .mode = AcMode::fan, .fanSpeed = FanSpeed::low}),
              "LG ThinQ responded 400. Command not supported in current mode");
    // The refused body is logged too, but the fan speed is never sent. Power stays on in the fake:
    // nothing is rolled back.
    EXPECT_EQ(m_fake.controlBodies(), (std::vector<std::string>{R"({"operation":{"airConOperationMode":"POWER_ON"}})",
                                                                R"({"airConJobMode":{"currentJobMode":"FAN"}})"}));
    // No read-back follows a refused command.
    EXPECT_EQ(m_fake.requests().size(), 2u);
}

TEST_F(LGThinQTest, NameComesFromAFreshListing)
{
    Json renamed = fixture("devices.json");
    renamed["response"][0]["deviceInfo"]["alias"] = "Guest room";
    m_fake.listDevices(renamed);
    // An empty command posts nothing but still reads the device back, which is enough to pick up
    // the new alias.
    EXPECT_EQ(deviceName(connector().send(AcCommand{}, "ac-bedroom")), "Guest room");
    EXPECT_TRUE(m_fake.controlBodies().empty());

    // A device absent from the listing can still be commanded by id. Its state is still served,
    // and the name falls back to a generic one.
    m_fake.listDevices(Json::array());
    EXPECT_EQ(deviceName(connector().send(AcCommand{.swing = true}, "ac-bedroom")), "Air conditioner");
}

TEST_F(LGThinQTest, ConnectionRecordFillsCountryAndClientId)
{
    ConnectionConfig record = test::connection(ConnectorKind::lgThinQ, "LG", {}, "pat-123");
    // Without a clientId setting, the id is "domila-" followed by the record's own id, so it stays
    // the same for a given record. The country expected here is still the fixture's BR.
    m_fake.expect("x-client-id", "domila-" + record.id.toString());
    EXPECT_EQ(makeConnector(record)->devices().size(), 3u);

    // Settings replace both values, and "us" must arrive as "US", just as when the country is
    // passed directly.
    record.settings = {{"country", "us"}, {"clientId", "my-client"}};
    m_fake.expect("x-country", "US");
    m_fake.expect("x-client-id", "my-client");
    EXPECT_EQ(makeConnector(record)->devices().size(), 3u);
}

} // namespace
} // namespace domila
