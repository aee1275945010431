/*
 * Runs the device actions against a fake service and checks three effects: the commands the
 * service receives, the reload stamp that changes after success, and the usage events that are
 * logged even for failures. An intent carries a device id made of the connection's id, "::" and
 * the service's own id, and the hub uses it to find the device. The tests change the fake's
 * devices directly, perform an intent and compare the commands in order. The last test uses the
 * demo connection instead of the fake.
 */
#include "core/actions/deviceactions.h"
#include "core/actions/reloadsignal.h"
#include "core/connections/connectionstore.h"
#include "core/model/domilaerror.h"
#include "core/usage/usagelog.h"
#include "support/fakeconnector.h"
#include "support/samples.h"
#include "support/tempcontainer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <sstream>

namespace domila {
namespace {

class DeviceActionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The service and the connection saved below must share the name "Home", which is how the
        // fake hub pairs them.
        m_service = m_services.add("Home");
        auto ac = test::sampleAc("ac");
        ac.state.targetTemperature = 24.0;
        auto tv = test::sampleTv("tv");
        tv.state.volume = 3;
        // ac() and tv() rely on this order. A test that replaces the list with other kinds can no
        // longer call them, since std::get throws on the wrong alternative.
        m_service->devices = {ac, tv, test::sampleCamera("cam")};
        ConnectionConfig home = test::connection(ConnectorKind::camera, "Home");
        ConnectionStore::save({home});
        m_prefix = home.id.toString() + "::";
    }

    AirConditioner &ac() { return std::get<AirConditioner>(m_service->devices[0]); }
    Television &tv() { return std::get<Television>(m_service->devices[1]); }
    std::string id(const std::string &native) { return m_prefix + native; }

    // Gives an empty string while no stamp file exists, so even the first reload shows up as a
    // change.
    std::string reloadStamp()
    {
        std::ifstream in(reloadStampPath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Runs the action; returns its error text, or "" on success.
    template<typename Intent>
    std::string perform(const Intent &intent)
    {
        try {
            intent.perform(m_services.hub());
        } catch (const DomilaError &error) {
            // Only DomilaError becomes text. Any other exception escapes and fails the test, so an
            // unexpected error type cannot pass for an expected message.
            return error.what();
        }
        return "";
    }

    // Drops the native ids and keeps the order of arrival. Commands the service refused are
    // included, because the fake records them too.
    std::vector<DeviceCommand> sent()
    {
        std::vector<DeviceCommand> commands;
        for (const auto &[native, command] : m_service->received)
            commands.push_back(command);
        return commands;
    }

    test::TempContainer m_container;
    test::FakeServices m_services;
    std::shared_ptr<test::FakeService> m_service;
    std::string m_prefix;
};

TEST_F(DeviceActionsTest, AdjustTemperatureIsRelativeAndClampedLowThenHigh)
{
    struct Case {
        bool power;
        double target, min, max;
        std::int64_t delta;
        std::optional<double> sends;
    };
    // A command goes out only when the clamped result differs from the current target: 30 + 1 is
    // cut back to 30 and sends nothing, while 24 - 20 = 4 is raised to 16. The last row has its
    // limits crossed to fix the order of clamping: 24 is raised to 31, then lowered to 29.
    // Clamping high first would end at 31.
    const Case cases[] = {
        {true, 24.0, 16, 30, 1, 25.0},      {true, 30.0, 16, 30, 1, std::nullopt}, {true, 24.0, 16, 30, -20, 16.0},
        {false, 24.0, 16, 30, 1, std::nullopt}, {true, 24.5, 16, 30, 1, 25.5},  {true, 24.0, 31, 29, 0, 29.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.target << " + " << c.delta << " power " << c.power);
        // The service and its record live through the whole loop, so commands from the previous
        // case have to go first.
        m_service->received.clear();
        ac().state.power = c.power;
        ac().state.targetTemperature = c.target;
        ac().capabilities.minTemperature = c.min;
        ac().capabilities.maxTemperature = c.max;
        const std::string before = reloadStamp();

        EXPECT_EQ(perform(AdjustTemperatureIntent{id("ac"), c.delta}), "");

        std::vector<DeviceCommand> expected;
        if (c.sends)
            expected.push_back(AcCommand{.targetTemperature = *c.sends});
        EXPECT_EQ(sent(), expected);
        // Sending nothing still succeeds and still reloads the widgets.
        EXPECT_NE(reloadStamp(), before);
    }
}

TEST_F(DeviceActionsTest, AdjustVolumeClampsAndSaturates)
{
    struct Case {
        bool power;
        std::int64_t volume, delta;
        std::optional<std::int64_t> sends;
    };
    constexpr auto huge = std::numeric_limits<std::int64_t>::max();
    // Adding the largest 64-bit delta to 3 would overflow, so the sum has to saturate before it is
    // clamped to 50. At 50 already, a step of 2 changes nothing and sends nothing. With the power
    // off, 3 + 2 sends nothing either.
    const Case cases[] = {
        {true, 3, -5, 0},   {true, 50, 2, std::nullopt}, {true, 3, 2, 5},
        {false, 3, 2, std::nullopt}, {true, 3, huge, 50}, {true, 3, std::numeric_limits<std::int64_t>::min(), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.volume << " + " << c.delta);
        m_service->received.clear();
        tv().state.power = c.power;
        tv().state.volume = c.volume;
        EXPECT_EQ(perform(AdjustVolumeIntent{id("tv"), c.delta}), "");
        std::vector<DeviceCommand> expected;
        if (c.sends)
            expected.push_back(TvCommand{.volume = *c.sends});
        EXPECT_EQ(sent(), expected);
    }
}

TEST_F(DeviceActionsTest, EachActionSendsExactlyOneField)
{
    EXPECT_EQ(perform(SetModeIntent{id("ac"), "dry"}), "");
    EXPECT_EQ(perform(SetFanSpeedIntent{id("ac"), "high"}), "");
    // The flag of a toggle is the current state, not the wanted one: muted true sends muted false,
    // and power true sends power false. SetPowerIntent takes the wanted state, and takes it before
    // the id.
    EXPECT_EQ(perform(ToggleMuteIntent{id("tv"), true}), "");
    EXPECT_EQ(perform(ChangeChannelIntent{id("tv"), false}), "");
    // An input the TV does not list is passed on as written; it is not checked against the known
    // inputs.
    EXPECT_EQ(perform(SetInputIntent{id("tv"), "Not Listed"}), "");
    EXPECT_EQ(perform(TogglePowerIntent{id("tv"), true}), "");
    EXPECT_EQ(perform(TogglePowerIntent{id("ac"), false}), "");
    EXPECT_EQ(perform(SetPowerIntent{true, id("tv")}), "");

    // Whole commands are compared, so a field set by accident beside the intended one fails the
    // test as well.
    EXPECT_EQ(sent(), (std::vector<DeviceCommand>{
                          AcCommand{.mode = AcMode::dry},
                          AcCommand{.fanSpeed = FanSpeed::high},
                          TvCommand{.muted = false},
                          TvCommand{.channel = TvChannel::down},
                          TvCommand{.input = "Not Listed"},
                          TvCommand{.power = false},
                          AcCommand{.power = true},
                          TvCommand{.power = true},
                      }));
}

TEST_F(DeviceActionsTest, FailuresAreLoggedButNeverReload)
{
    // Puts a stamp in place first, so that the later comparison is between real contents and not
    // between two missing files.
    requestReload();
    const std::string before = reloadStamp();
    (void)UsageLog::takeQueued();

    // The first six are turned down before anything is sent: unknown mode, wrong letter case,
    // wrong kind of device, unknown id, and a camera, which has no power command.
    EXPECT_EQ(perform(SetModeIntent{id("ac"), "heat"}), "Invalid mode: heat");
    EXPECT_EQ(perform(SetFanSpeedIntent{id("ac"), "Low"}), "Invalid fan speed: Low");
    EXPECT_EQ(perform(AdjustTemperatureIntent{id("tv"), 1}), "Air conditioner not found.");
    EXPECT_EQ(perform(AdjustVolumeIntent{id("ac"), 1}), "TV not found.");
    EXPECT_EQ(perform(SetPowerIntent{true, id("nowhere")}), "Device not found.");
    EXPECT_EQ(perform(TogglePowerIntent{id("cam"), false}), "Camera isn\u2019t supported by this device.");
    // The failure stays set on the service, so this case has to come last.
    m_service->failure = "Home: refused.";
    EXPECT_EQ(perform(ToggleMuteIntent{id("tv"), false}), "Home: refused.");

    EXPECT_EQ(sent().size(), 1u); // only the refused mute reached the service
    EXPECT_EQ(reloadStamp(), before);
    std::vector<std::string> logged;
    for (const auto &event : UsageLog::takeQueued()) {
        EXPECT_EQ(event.name, "widget_action");
        EXPECT_EQ(event.params.at("surface"), "app");
        logged.push_back(event.params.at("action"));
    }
    // One event per failed action, in the order performed, including those that never reached the
    // service.
    EXPECT_EQ(logged, (std::vector<std::string>{"SetMode", "SetFanSpeed", "AdjustTemperature", "AdjustVolume", "SetPower",
                                                "TogglePower", "ToggleMute"}));
}

TEST_F(DeviceActionsTest, ActionsRunThroughTheCatalogueWithDefaults)
{
    tv().state.volume = 10;
    const auto &actions = deviceActions();
    // The size is pinned on purpose: an action added to or removed from the catalogue has to be
    // matched here.
    ASSERT_EQ(actions.size(), 14u);
    auto adjustVolume = std::find_if(actions.begin(), actions.end(),
                                     [](const DeviceAction &action) { return action.definition.title == "Adjust Volume"; });
    ASSERT_NE(adjustVolume, actions.end());
    adjustVolume->perform({{"deviceId", id("tv")}}, m_services.hub());
    // Without a delta the action uses its default step of 2, so 10 becomes 12.
    EXPECT_EQ(sent(), (std::vector<DeviceCommand>{TvCommand{.volume = 12}}));
    // A missing device id is a caller's mistake and raises invalid_argument, not the DomilaError
    // that perform() turns into text.
    EXPECT_THROW(adjustVolume->perform({}, m_services.hub()), std::invalid_argument);
}

TEST_F(DeviceActionsTest, ScenesRunAndCoversMoveAndSwitchesTurnByTheirActions)
{
    m_service->devices = {Switch{.id = "plug", .name = "Plug", .online = true}, Cover{.id = "blind", .name = "Blind", .online = true},
                          Scene{.id = "evening", .name = "Evening", .online = true}};
    EXPECT_EQ(perform(ActivateIntent{id("evening")}), "");
    EXPECT_EQ(perform(OpenCoverIntent{id("blind")}), "");
    EXPECT_EQ(perform(CloseCoverIntent{id("blind")}), "");
    EXPECT_EQ(perform(StopCoverIntent{id("blind")}), "");
    EXPECT_EQ(perform(SetCoverPositionIntent{id("blind"), 30}), "");
    EXPECT_EQ(perform(TogglePowerIntent{id("plug"), false}), "");
    // Unlike volume and temperature, a position beyond the range is refused rather than clamped.
    // Neither this call nor the next one adds to the six commands expected below.
    EXPECT_EQ(perform(SetCoverPositionIntent{id("blind"), 140}), "Position out of range 0\u2013100%.");
    EXPECT_EQ(perform(SetPowerIntent{true, id("blind")}), "Cover isn\u2019t supported by this device.");
    EXPECT_EQ(sent(), (std::vector<DeviceCommand>{SceneCommand{}, CoverCommand{.action = CoverAction::open},
                                                  CoverCommand{.action = CoverAction::close}, CoverCommand{.action = CoverAction::stop},
                                                  CoverCommand{.position = 30}, SwitchCommand{.power = true}}));
}

TEST(DeviceActionsDemo, WorkAgainstTheDemoConnection)
{
    test::TempContainer container;
    ConnectionConfig demo = test::connection(ConnectorKind::simulated, "Demo");
    ConnectionStore::save({demo});
    const std::string ac = demo.id.toString() + "::ac-quarto";

    // Power comes first because a temperature step on a unit that is off sends nothing. The calls
    // name no hub, so the unit is found through the saved connection, and its state has to outlast
    // each call for the DeviceHub below to see it.
    SetPowerIntent{true, ac}.perform();
    AdjustTemperatureIntent{ac, 3}.perform();
    SetModeIntent{ac, "auto"}.perform();
    const auto state = DeviceHub().airConditioner(ac).state;
    EXPECT_TRUE(state.power);
    EXPECT_EQ(state.targetTemperature, 26.0);
    EXPECT_EQ(state.mode, AcMode::automatic);
}

} // namespace
} // namespace domila
