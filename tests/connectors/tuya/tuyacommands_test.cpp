/*
 * Sends commands through the Tuya connector to a fake open API and checks both the result and the
 * exact traffic. A send reads the device, translates the command with the device's description,
 * posts the codes in one request and reads the device again. Descriptions are kept in the settings
 * between calls, so several tests look at whether one is stored, dropped or fetched again.
 */
#include "connectors/tuya/tuyatest.h"
#include "core/connectors/tuya/tuyadescriptioncache.h"
#include "core/storage/settingssuite.h"

namespace domila {
namespace {

using Json = nlohmann::json;
using test::TuyaFakeOpenApi;

// value() throws if an entry's command cannot be parsed, so a faulty fixture entry ends the test
// instead of being passed over.
DeviceCommand commandOf(const Json &entry)
{
    return commandFromJson(entry["kind"].get<std::string>(), entry["command"]).value();
}

std::string commandsPath(const std::string &id)
{
    return "/v1.0/iot-03/devices/" + id + "/commands";
}

class TuyaCommandsTest : public test::TuyaTest {
protected:
    void SetUp() override
    {
        addFixtureDevices("air_conditioners.json");
        addFixtureDevices("lights.json");
        addFixtureDevices("home.json");
    }

    // Looks at the stored settings directly, without going through the connector, so asking does
    // not itself fetch a description.
    static bool described(const std::string &id)
    {
        SettingsSuite suite;
        return suite.value(TuyaDescriptionCache::key(id)).has_value();
    }
};

TEST_F(TuyaCommandsTest, TranslatesWholeCommandsOrSendsNothing)
{
    auto entries = test::tuyaFixture("commands.json");
    for (const auto &entry : test::tuyaFixture("home_commands.json"))
        entries.push_back(entry);
    for (const auto &entry : entries) {
        SCOPED_TRACE(entry["label"].get<std::string>());
        const std::string id = entry["device"];
        // Entries can name the same device and the fake keeps its log, so each entry is measured
        // against the counts taken just before it.
        const size_t postsBefore = count(commandsPath(id), "POST");
        const size_t readsBefore = count("/v1.0/devices/" + id);
        const std::string error = test::errorText([&] { (void)connector()->send(commandOf(entry), id); });
        const auto posts = m_fake.requests(commandsPath(id), "POST");
        // An entry has one of three outcomes. A command that cannot be translated costs one read
        // and posts nothing, not even the codes that would have fitted. One that needs no codes
        // posts nothing either but still reads the device back, which makes two reads. Otherwise
        // exactly one post carries all the codes together.
        if (entry.contains("error")) {
            EXPECT_EQ(error, entry["error"].get<std::string>());
            EXPECT_EQ(posts.size(), postsBefore);
            EXPECT_EQ(count("/v1.0/devices/" + id), readsBefore + 1);
        } else if (entry["sent"].empty()) {
            EXPECT_EQ(error, "no error");
            EXPECT_EQ(posts.size(), postsBefore);
            EXPECT_EQ(count("/v1.0/devices/" + id), readsBefore + 2);
        } else {
            EXPECT_EQ(error, "no error");
            ASSERT_EQ(posts.size(), postsBefore + 1);
            EXPECT_EQ(Json::parse(posts.back().body), (Json{{"commands", entry["sent"]}}));
        }
    }
    EXPECT_EQ(m_fake.rejectedSignatures(), 0u);
}

TEST_F(TuyaCommandsTest, ReturnsTheDeviceAsReadBackAfterTheCommand)
{
    const auto ac = std::get<AirConditioner>(
        connector()->send(AcCommand{.power = false, .targetTemperature = 27.5}, "vdevo-ac-sala"));
    EXPECT_EQ(ac.id, "vdevo-ac-sala");
    EXPECT_FALSE(ac.state.power);
    EXPECT_EQ(ac.state.targetTemperature, 27.5);

    std::vector<std::string> calls;
    for (const auto &request : m_fake.requests())
        calls.push_back(request.method + " " + request.path);
    // No listing came before, so the specification is fetched between the first read and the post.
    // The read after the post does not fetch it again.
    const std::vector<std::string> expected{
        "GET /v1.0/token",
        "GET /v1.0/devices/vdevo-ac-sala",
        "GET /v1.0/iot-03/devices/vdevo-ac-sala/specification",
        "POST /v1.0/iot-03/devices/vdevo-ac-sala/commands",
        "GET /v1.0/devices/vdevo-ac-sala",
    };
    EXPECT_EQ(calls, expected);
}

TEST_F(TuyaCommandsTest, ADeviceThatCannotBeShownIsNotFound)
{
    // Without an answer the fake replies from its fixtures. With one, a single prepared reply
    // takes the place of the device read, here a result that is an array or a text instead of an
    // object.
    struct Case {
        const char *id;
        std::optional<std::string> answer;
        std::string error;
    };
    const std::vector<Case> cases{
        {"vdevo-tv", std::nullopt, "Device not found."},
        {"vdevo-ac-noswitch", std::nullopt, "Device not found."},
        {"vdevo-light-noswitch", std::nullopt, "Device not found."},
        {"vdevo-ac-sala", TuyaFakeOpenApi::success(Json::array()).dump(), "Device not found."},
        {"vdevo-ac-sala", TuyaFakeOpenApi::success("vdevo-ac-sala").dump(), "Device not found."},
        {"vdevo-gone", std::nullopt, "Tuya: permission deny (1106)"},
    };
    for (const auto &[id, answer, error] : cases) {
        SCOPED_TRACE(id);
        if (answer)
            m_fake.queue("GET", std::string("/v1.0/devices/") + id, 200, *answer);
        // The init capture gives the lambda an ordinary reference to id, since a structured
        // binding is not a variable that every C++ standard lets a lambda capture.
        EXPECT_EQ(test::errorText([&, &id = id] { (void)connector()->send(AcCommand{.power = true}, id); }), error);
    }
    EXPECT_EQ(count("/v1.0/iot-03/devices/", "POST"), 0u);
}

TEST_F(TuyaCommandsTest, ADeviceGoneAfterTheCommandIsNotFound)
{
    const std::string path = "/v1.0/devices/vdevo-light-v2";
    // The replies are used in the order they are queued: a normal device for the read before the
    // command, then null for the read after it. The not-found error here comes after the post, so
    // it does not mean that nothing was sent.
    m_fake.queue("GET", path, 200, TuyaFakeOpenApi::success(test::tuyaFixture("lights.json")[0]["device"]).dump());
    m_fake.queue("GET", path, 200, TuyaFakeOpenApi::success(nullptr).dump());
    EXPECT_EQ(test::errorText([&] { (void)connector()->send(LightCommand{.power = false}, "vdevo-light-v2"); }), "Device not found.");
    EXPECT_EQ(count(commandsPath("vdevo-light-v2"), "POST"), 1u);
}

TEST_F(TuyaCommandsTest, ACodeTheDeviceRefusesMakesItsDescriptionBeReadAfresh)
{
    (void)connector()->devices();
    ASSERT_TRUE(described("vdevo-ac-sala"));
    // Re-paired: the device now says "cool" where the stored description says "cold".
    Json description = test::tuyaFixture("air_conditioners.json")[0]["description"];
    // The values field is JSON text inside a JSON string, hence the raw literal.
    description["functions"][1]["values"] = R"({"range":["cool","auto"]})";
    m_fake.describe("vdevo-ac-sala", description);

    // The stored description still translates cool to "cold", which the changed device refuses
    // with 2008. The caller sees that error, as the command is not repeated, but the stored
    // description is dropped.
    EXPECT_EQ(test::errorText([&] { (void)connector()->send(AcCommand{.mode = AcMode::cool}, "vdevo-ac-sala"); }),
              "Tuya: command or value not support (2008)");
    EXPECT_FALSE(described("vdevo-ac-sala"));

    // With nothing stored, this send fetches the new description. Its range of "cool" and "auto"
    // gives exactly the two modes, and automatic goes out as "auto".
    const auto ac = std::get<AirConditioner>(connector()->send(AcCommand{.mode = AcMode::automatic}, "vdevo-ac-sala"));
    EXPECT_EQ(ac.capabilities.modes, (std::vector{AcMode::cool, AcMode::automatic}));
    EXPECT_EQ(ac.state.mode, AcMode::automatic);
    EXPECT_EQ(Json::parse(m_fake.requests(commandsPath("vdevo-ac-sala"), "POST").back().body)["commands"][0]["value"], "auto");
}

TEST_F(TuyaCommandsTest, OtherRefusalsKeepTheDescription)
{
    (void)connector()->devices();
    // Code 2001 says nothing about the codes themselves, so the description stays stored. The
    // single specification request counted below is the one made by the listing.
    m_fake.queue("POST", commandsPath("vdevo-ac-sala"), 200, TuyaFakeOpenApi::failure(2001, "device is offline").dump());
    EXPECT_EQ(test::errorText([&] { (void)connector()->send(AcCommand{.power = true}, "vdevo-ac-sala"); }),
              "Tuya: device is offline (2001)");
    EXPECT_TRUE(described("vdevo-ac-sala"));
    EXPECT_EQ(count("/v1.0/iot-03/devices/vdevo-ac-sala/specification"), 1u);
}

} // namespace
} // namespace domila
