/*
 * Checks how device commands become SmartThings requests, by sending them through a real connector
 * to the fake account. The fixture compares the commands array the fake recorded, or the error
 * text, with what a case expects. Since the fake applies many commands to its statuses, one test
 * can also check the device read back after a send. Fake and connector live for one test, so cases
 * in the same table share their state and run in order.
 */
#include "core/connectors/smartthings/smartthingsconnector.h"
#include "support/errortext.h"
#include "connectors/smartthings/fakesmartthings.h"
#include "support/scopedenvironment.h"

#include <gtest/gtest.h>

namespace domila {
namespace {

using Json = nlohmann::json;

// The commands array a device received, or the error text of a send that failed.
using Outcome = std::variant<Json, std::string>;

// Braces at the call make the argument list: {"dry"} becomes the array ["dry"]. Commands without
// arguments carry an empty array, which the connector is expected to send too.
Json command(const char *capability, const char *name, Json arguments = Json::array())
{
    return {{"component", "main"}, {"capability", capability}, {"command", name}, {"arguments", std::move(arguments)}};
}

// Sends commands to the fake account and states what reached it.
class SmartThingsCommandsTest : public ::testing::Test {
protected:
    // The commands array the device received, or the error text when the send failed.
    Outcome sent(const DeviceCommand &deviceCommand, const std::string &id, const Json &statusPatch = Json::object())
    {
        Json status = m_fake.status(id);
        // A merge patch merges objects, replaces arrays whole and removes a key whose value is
        // null. The patched status is stored in the fake, so it also holds for later cases of the
        // same test.
        status["components"]["main"].merge_patch(statusPatch);
        m_fake.setStatus(id, status);
        // Counting before and after tells this send's request from those of earlier cases to the
        // same device.
        const auto before = m_fake.commandsSentTo(id).size();
        const std::string error = test::errorText([&] { (void)m_connector.send(deviceCommand, id); });
        const auto after = m_fake.commandsSentTo(id);
        if (error != "no error") {
            EXPECT_EQ(after.size(), before) << "a failed translation sends nothing";
            return error;
        }
        // A send that succeeds without posting anything gives a null JSON value, which cases use
        // to expect that nothing was sent.
        return after.size() > before ? after.back() : Json();
    }

    // A command for one device of the account and what should reach it.
    struct DeviceCase {
        const char *label;
        DeviceCommand command;
        const char *device;
        Outcome expected;
    };

    // Sends the cases in the order given, with the statuses as earlier cases left them.
    void expectSent(std::initializer_list<DeviceCase> cases)
    {
        for (const auto &[label, deviceCommand, device, expected] : cases) {
            SCOPED_TRACE(label);
            EXPECT_EQ(sent(deviceCommand, device), expected);
        }
    }

    test::FakeSmartThings m_fake;
    // Points the connector at the fake, whose address must exist first; hence the order of these
    // members. They are destroyed in reverse, so the fake outlasts the connector that talks to it.
    test::ScopedEnvironment m_api{"DOMILA_SMARTTHINGS_API_URL", m_fake.apiURL()};
    SmartThingsConnector m_connector{[] { return std::string(test::FakeSmartThings::personalToken); }};
};

struct Case {
    const char *label;
    DeviceCommand command;
    Json statusPatch;
    // An expected error is written as a std::string, because a bare literal converts equally well
    // to either alternative of the variant and wouldn't compile.
    Outcome expected;
};

// The expected text comes from the factory in DomilaError, so these cases check which subject is
// refused, not the wording around it.
std::string unsupported(const std::string &subject)
{
    return DomilaError::unsupported(subject).what();
}

// Wraps a value as a status attribute. Braces with plain strings make an array, as for the mode
// lists, and braces with key and value pairs make an object, as for the temperature range.
Json values(Json list)
{
    return {{"value", std::move(list)}};
}

// One field that can't be translated stops the whole command: 31 degrees is refused and the valid
// power field isn't sent either. A jet setting is refused ahead of the temperature of 99, even
// when it is false.
TEST_F(SmartThingsCommandsTest, AirConditionerCommandsAreTranslatedWholeOrNotAtAll)
{
    // Swinging takes a mode from the device's list: "vertical" with the account's own status,
    // "all" or "horizontal" with these patches. Swinging off is "fixed".
    const Json onlyFixedAll = {{"fanOscillationMode", {{"supportedFanOscillationModes", values({"fixed", "all"})}}}};
    const Json fixedHorizontal = {{"fanOscillationMode", {{"supportedFanOscillationModes", values({"fixed", "horizontal"})}}}};
    // Order matters, since patches stay in force for the cases below them. Fan mode is sent as
    // "fanOnly" when the device lists it, as "wind" when the list is empty, and is refused when
    // the list has no fan mode. In the range with fractions, 17 lies below 17.5 and is refused;
    // the message cuts 17.5 and 30.9 to 17 and 30.
    const Case cases[] = {
        {"every field in row order", AcCommand{.power = true, .mode = AcMode::dry, .fanSpeed = FanSpeed::high, .targetTemperature = 23.5, .swing = true}, Json::object(),
         Json::array({command("switch", "on"), command("airConditionerMode", "setAirConditionerMode", {"dry"}),
                      command("thermostatCoolingSetpoint", "setCoolingSetpoint", {23.5}), command("airConditionerFanMode", "setFanMode", {"high"}),
                      command("fanOscillationMode", "setFanOscillationMode", {"vertical"})})},
        {"fan mode the device calls fanOnly", AcCommand{.mode = AcMode::fan}, {{"airConditionerMode", {{"supportedAcModes", values({"cool", "fanOnly"})}}}},
         Json::array({command("airConditionerMode", "setAirConditionerMode", {"fanOnly"})})},
        {"fan mode without a supported list", AcCommand{.mode = AcMode::fan}, {{"airConditionerMode", {{"supportedAcModes", values(Json::array())}}}},
         Json::array({command("airConditionerMode", "setAirConditionerMode", {"wind"})})},
        {"fan mode the device lacks", AcCommand{.mode = AcMode::fan}, {{"airConditionerMode", {{"supportedAcModes", values({"cool", "dry"})}}}},
         unsupported("Fan only")},
        {"mid speed the device calls mid", AcCommand{.fanSpeed = FanSpeed::mid}, {{"airConditionerFanMode", {{"supportedAcFanModes", values({"auto", "mid"})}}}},
         Json::array({command("airConditionerFanMode", "setFanMode", {"mid"})})},
        {"speed the device lacks", AcCommand{.fanSpeed = FanSpeed::high}, {{"airConditionerFanMode", {{"supportedAcFanModes", values({"auto", "low"})}}}},
         unsupported("Fan speed High")},
        {"too warm, even with power", AcCommand{.power = true, .targetTemperature = 31}, Json::object(), std::string("Temperature out of range 18\u201330 \u00B0C.")},
        {"range with fractions", AcCommand{.targetTemperature = 17}, {{"thermostatCoolingSetpoint", {{"coolingSetpointRange", values({{"minimum", 17.5}, {"maximum", 30.9}})}}}},
         std::string("Temperature out of range 17\u201330 \u00B0C.")},
        {"swing on with fixed and all", AcCommand{.swing = true}, onlyFixedAll, Json::array({command("fanOscillationMode", "setFanOscillationMode", {"all"})})},
        {"swing on with fixed and horizontal", AcCommand{.swing = true}, fixedHorizontal,
         Json::array({command("fanOscillationMode", "setFanOscillationMode", {"horizontal"})})},
        {"swing off", AcCommand{.swing = false}, Json::object(), Json::array({command("fanOscillationMode", "setFanOscillationMode", {"fixed"})})},
        {"swing on a device that does not swing", AcCommand{.power = true, .swing = true},
         {{"fanOscillationMode", {{"supportedFanOscillationModes", values({"fixed"})}}}}, unsupported("Swing")},
        {"jet comes first", AcCommand{.power = true, .targetTemperature = 99, .jet = false}, Json::object(), unsupported("Jet")},
        {"tv command", TvCommand{.power = true}, Json::object(), unsupported("Command")},
        {"nothing to send", AcCommand{}, Json::object(), Json()},
    };
    for (const auto &[label, deviceCommand, statusPatch, expected] : cases) {
        SCOPED_TRACE(label);
        EXPECT_EQ(sent(deviceCommand, "ac-1", statusPatch), expected);
    }
}

// An input may be named or given by id: "PC" and "HDMI1" both send "HDMI1". Numbers out of range
// are clamped instead of refused: volume 150 becomes 100 and -3 becomes 0, while brightness 0
// becomes 1. A light that doesn't dim drops the brightness and still gets its power command,
// whereas an unknown input stops the whole command.
TEST_F(SmartThingsCommandsTest, TelevisionAndLightCommands)
{
    expectSent({
        {"input by name", TvCommand{.input = "PC"}, "tv-1", Json::array({command("samsungvd.mediaInputSource", "setInputSource", {"HDMI1"})})},
        {"input by id", TvCommand{.input = "HDMI1"}, "tv-1", Json::array({command("samsungvd.mediaInputSource", "setInputSource", {"HDMI1"})})},
        {"unknown input", TvCommand{.power = true, .input = "Game"}, "tv-1", unsupported("Input Game")},
        {"volume above the top", TvCommand{.volume = 150}, "tv-1", Json::array({command("audioVolume", "setVolume", {100})})},
        {"volume below zero", TvCommand{.volume = -3}, "tv-1", Json::array({command("audioVolume", "setVolume", {0})})},
        {"every field in row order", TvCommand{.power = false, .volume = 5, .muted = true, .channel = TvChannel::down}, "tv-1",
         Json::array({command("switch", "off"), command("audioVolume", "setVolume", {5}), command("audioMute", "mute"), command("tvChannel", "channelDown")})},
        {"unmute and channel up", TvCommand{.muted = false, .channel = TvChannel::up}, "tv-1", Json::array({command("audioMute", "unmute"), command("tvChannel", "channelUp")})},
        {"brightness zero", LightCommand{.brightness = 0}, "lamp-1", Json::array({command("switchLevel", "setLevel", {1})})},
        {"brightness on a light that does not dim", LightCommand{.power = true, .brightness = 50}, "hall-1", Json::array({command("switch", "on")})},
        {"ac command to a light", AcCommand{.power = true}, "lamp-1", unsupported("Command")},
    });
}

// A shade with its own level and pause, one that only has a switch level, and the kettle plug of the account.
TEST_F(SmartThingsCommandsTest, SwitchAndShadeCommands)
{
    // Builds one entry for setDevices(): a description whose main component lists the
    // capabilities, and a status with the given content for that component. The id serves as the
    // label too.
    const auto device = [](const char *id, std::vector<const char *> capabilities, Json main) {
        Json caps = Json::array();
        for (const char *capability : capabilities)
            caps.push_back(Json{{"id", capability}});
        // The outer Json::array() below states a list of one component outright, because braces
        // around a single JSON value can be taken for a copy of it.
        const Json component{{"id", "main"}, {"capabilities", caps}};
        const Json description{{"deviceId", id}, {"label", id}, {"components", Json::array({component})}};
        return std::pair(description, Json{{"components", {{"main", std::move(main)}}}});
    };
    // blind-1 lists "pause" among its commands and has a shade level. curtain-1 lists no commands
    // and has just a switch level, so its position goes out as setLevel and stopping it is
    // refused. Its switch capability doesn't make it a switch: a switch command to it is refused.
    const std::vector devices{
        device("blind-1", {"windowShade", "windowShadeLevel"},
               {{"windowShade", {{"windowShade", {{"value", "open"}}}, {"supportedWindowShadeCommands", {{"value", {"open", "close", "pause"}}}}}},
                {"windowShadeLevel", {{"shadeLevel", {{"value", 40}}}}}}),
        device("curtain-1", {"windowShade", "switchLevel", "switch"}, {{"windowShade", {{"windowShade", {{"value", "closed"}}}}}}),
        device("plug-1", {"switch"}, {{"switch", {{"switch", {{"value", "on"}}}}}}),
    };
    // Must come before the first send, because sent() reads the status of these ids from the fake
    // and throws for an unknown one.
    m_fake.setDevices(devices);
    expectSent({
        {"switch off", SwitchCommand{.power = false}, "plug-1", Json::array({command("switch", "off")})},
        {"pause", CoverCommand{.action = CoverAction::stop}, "blind-1", Json::array({command("windowShade", "pause")})},
        {"own level", CoverCommand{.position = 70}, "blind-1", Json::array({command("windowShadeLevel", "setShadeLevel", {70})})},
        {"switch level", CoverCommand{.action = CoverAction::open, .position = 20}, "curtain-1",
         Json::array({command("windowShade", "open"), command("switchLevel", "setLevel", {20})})},
        {"no pause", CoverCommand{.action = CoverAction::stop}, "curtain-1", unsupported("Stop")},
        {"switch command to a shade", SwitchCommand{.power = true}, "curtain-1", unsupported("Command")},
    });
}

TEST_F(SmartThingsCommandsTest, APlainInputListIsSetThroughTheStandardCapability)
{
    // The null removes the television's samsungvd capability from the status, which leaves the
    // standard one with its plain list of ids. The command must then name the standard capability.
    const Json plain = {{"samsungvd.mediaInputSource", nullptr},
                        {"mediaInputSource", {{"inputSource", {{"value", "HDMI1"}}}, {"supportedInputSources", values({"HDMI1", "USB"})}}}};
    EXPECT_EQ(sent(TvCommand{.input = "USB"}, "tv-1", plain), Outcome(Json::array({command("mediaInputSource", "setInputSource", {"USB"})})));
}

TEST_F(SmartThingsCommandsTest, TheDeviceIsReadBackAfterTheCommand)
{
    // The fake writes both commands into the status it serves, so the returned device shows them
    // once the status has been read again.
    const auto device = m_connector.send(AcCommand{.power = false, .targetTemperature = 25}, "ac-1");
    const auto &ac = std::get<AirConditioner>(device);
    EXPECT_FALSE(ac.state.power);
    EXPECT_EQ(ac.state.targetTemperature, 25);
    // The device, its status in the first load, the status for the translation, the commands, the status read back.
    std::vector<std::string> calls;
    for (const auto &request : m_fake.requests())
        calls.push_back(request.method + " " + request.target);
    EXPECT_EQ(calls, (std::vector<std::string>{"GET /v1/devices/ac-1", "GET /v1/devices/ac-1/status", "GET /v1/devices/ac-1/status",
                                               "POST /v1/devices/ac-1/commands", "GET /v1/devices/ac-1/status"}));
    // Index 3 is the POST in the sequence above.
    EXPECT_EQ(m_fake.requests()[3].headers.find("Content-Type")->second, "application/json");
}

// For "nobody" the service's own 404 text is passed on, with the status in front. plug-1 exists
// but takes no light command. The ids made of dots and slashes must be turned down before they
// become part of a request address.
TEST_F(SmartThingsCommandsTest, UnknownDevicesAreNotFound)
{
    const struct {
        const char *id;
        const char *error;
    } cases[] = {
        {"nobody", "SmartThings responded 404. Device not found"},
        {"plug-1", "Command isn\u2019t supported by this device."},
        {"hub-1", "Device not found."},
        {"..", "Device not found."},
        {"a/../../oauth/token", "Device not found."},
    };
    for (const auto &[id, error] : cases) {
        SCOPED_TRACE(id);
        EXPECT_EQ(test::errorText([&, &id = id] { (void)m_connector.send(LightCommand{.power = true}, id); }), error);
    }
    // Looks through the requests of all the cases together: no command was posted, and no path
    // contains the dots of the last two ids.
    for (const auto &request : m_fake.requests()) {
        EXPECT_NE(request.method, "POST");
        EXPECT_EQ(request.path.find(".."), std::string::npos);
    }
}

} // namespace
} // namespace domila
