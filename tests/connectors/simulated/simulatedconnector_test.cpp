/*
 * Checks the simulated connector, which applies commands to a small stored world of one air
 * conditioner and one television. Tests send commands, then compare the returned device, a later
 * listing and the raw stored text. Storage is keyed by connection id, so two connectors with the
 * same id share a world. A refused command must leave the stored text exactly as it was.
 */
#include "core/connectors/simulated/simulatedconnector.h"
#include "core/model/devicejson.h"
#include "core/model/domilaerror.h"
#include "core/storage/settingssuite.h"
#include "support/tempcontainer.h"

#include <gtest/gtest.h>

namespace domila {
namespace {

class SimulatedConnectorTest : public ::testing::Test {
protected:
    // Reads through a settings object of its own, so it sees what was really stored and not what
    // the connector holds. Empty means nothing has been written under this key.
    std::optional<std::string> stored(const SimulatedConnector &connector)
    {
        SettingsSuite suite;
        return suite.value(connector.storageKey());
    }

    std::string errorOf(const DeviceCommand &command, const std::string &id)
    {
        try {
            m_connector.send(command, id);
        } catch (const DomilaError &error) {
            return error.what();
        }
        return "no error";
    }

    // Relies on the listing order, air conditioner first and television second; std::get throws if
    // that changes.
    AirConditioner ac() { return std::get<AirConditioner>(m_connector.devices()[0]); }
    Television tv() { return std::get<Television>(m_connector.devices()[1]); }

    test::TempContainer m_container;
    // Must stay above the connector, whose initializer uses it.
    Uuid m_id = Uuid::random();
    SimulatedConnector m_connector{m_id};
};

TEST_F(SimulatedConnectorTest, FreshDemoListsTheDefaultWorldAndStoresNothing)
{
    const auto devices = m_connector.devices();
    ASSERT_EQ(devices.size(), 2u);
    const auto defaults = Snapshot::makeDefault();
    EXPECT_EQ(std::get<AirConditioner>(devices[0]), defaults.ac);
    EXPECT_EQ(std::get<Television>(devices[1]), defaults.tv);
    EXPECT_EQ(defaults.ac.state.targetTemperature, 23.0);
    EXPECT_EQ(defaults.ac.state.currentTemperature, 27.0);
    EXPECT_EQ(defaults.tv.state.input, "HDMI 1");
    EXPECT_EQ(m_connector.storageKey(), "simulated." + m_id.toString());
    // Listing alone must not write the defaults; the first accepted command does.
    EXPECT_FALSE(stored(m_connector));
}

TEST_F(SimulatedConnectorTest, AppliesAirConditionerCommandsWithinRange)
{
    // 30.0 is the upper limit itself and is accepted. The target moves but the room temperature
    // stays at 27, as nothing simulates cooling.
    const Device result = m_connector.send(AcCommand{.power = true, .mode = AcMode::fan, .targetTemperature = 30.0}, "ac-quarto");
    const auto &changed = std::get<AirConditioner>(result);
    EXPECT_TRUE(changed.state.power);
    EXPECT_EQ(changed.state.mode, AcMode::fan);
    EXPECT_EQ(changed.state.targetTemperature, 30.0);
    EXPECT_EQ(changed.state.currentTemperature, 27.0);
    EXPECT_EQ(ac(), changed);

    // Out of range fails whole: the power in the same command is not applied either.
    const auto before = stored(m_connector);
    EXPECT_EQ(errorOf(AcCommand{.power = false, .targetTemperature = 30.5}, "ac-quarto"), "Temperature out of range 18\u201330 \u00B0C.");
    EXPECT_EQ(errorOf(AcCommand{.targetTemperature = 17.9}, "ac-quarto"), "Temperature out of range 18\u201330 \u00B0C.");
    EXPECT_EQ(stored(m_connector), before);
}

TEST_F(SimulatedConnectorTest, ClampsVolumeAndChecksInputs)
{
    struct Case {
        TvCommand command;
        std::int64_t volume;
    };
    // Volume is clamped, not refused: 150 becomes 100 and -5 becomes 0. Temperature behaves
    // differently and raises an error.
    for (const auto &[command, volume] : {Case{{.volume = 150}, 100}, Case{{.volume = -5}, 0}, Case{{.volume = 42}, 42}}) {
        m_connector.send(command, "tv-sala");
        EXPECT_EQ(tv().state.volume, volume);
    }

    const auto before = stored(m_connector);
    // Input names are matched with their case, so "hdmi 1" is not "HDMI 1". The power value in the
    // same command is dropped with it.
    EXPECT_EQ(errorOf(TvCommand{.power = true, .input = "hdmi 1"}, "tv-sala"), "Input hdmi 1 isn\u2019t supported by this device.");
    EXPECT_EQ(stored(m_connector), before);
    EXPECT_EQ(std::get<Television>(m_connector.send(TvCommand{.input = "HDMI 3"}, "tv-sala")).state.input, "HDMI 3");
}

TEST_F(SimulatedConnectorTest, ChannelStepChangesNothingButStores)
{
    const Device result = m_connector.send(TvCommand{.channel = TvChannel::up}, "tv-sala");
    EXPECT_EQ(std::get<Television>(result), Snapshot::makeDefault().tv);
    // An accepted command writes the snapshot even when no field of it changed.
    EXPECT_TRUE(stored(m_connector));
}

TEST_F(SimulatedConnectorTest, WrongDeviceOrKindIsNotFound)
{
    // The id must exist and belong to the kind of device the command is for. A known id with the
    // wrong kind gives the same error as an unknown one.
    EXPECT_EQ(errorOf(AcCommand{.power = true}, "tv-sala"), "Device not found.");
    EXPECT_EQ(errorOf(TvCommand{.power = true}, "ac-quarto"), "Device not found.");
    EXPECT_EQ(errorOf(LightCommand{.power = true}, "ac-quarto"), "Device not found.");
    EXPECT_FALSE(stored(m_connector));
}

TEST_F(SimulatedConnectorTest, StateSurvivesANewConnectorAndDemoConnectionsAreSeparate)
{
    m_connector.send(AcCommand{.power = true, .targetTemperature = 25.0}, "ac-quarto");
    // The first connector is still alive here, so the state must have been stored by send() and
    // not on destruction.
    SimulatedConnector again{m_id};
    const auto restored = std::get<AirConditioner>(again.devices()[0]);
    EXPECT_TRUE(restored.state.power);
    EXPECT_EQ(restored.state.targetTemperature, 25.0);

    SimulatedConnector other{Uuid::random()};
    EXPECT_FALSE(std::get<AirConditioner>(other.devices()[0]).state.power);
}

TEST_F(SimulatedConnectorTest, UnreadableSnapshotFallsBackToDefaultsAndIsReplaced)
{
    {
        SettingsSuite suite;
        // This is valid JSON but not a complete snapshot: the air conditioner has only an id and
        // the television is null. The parse succeeds and the conversion to Snapshot is what fails.
        suite.setValue(m_connector.storageKey(), R"({"ac":{"id":"ac-quarto"},"tv":null})");
    }
    EXPECT_EQ(ac(), Snapshot::makeDefault().ac);
    // The command is applied on top of the defaults and the whole snapshot is written, which
    // replaces the unreadable text.
    m_connector.send(TvCommand{.muted = true}, "tv-sala");
    EXPECT_TRUE(tv().state.muted);
    EXPECT_NO_THROW((void)nlohmann::json::parse(*stored(m_connector)).get<Snapshot>());
}

} // namespace
} // namespace domila
