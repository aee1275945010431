/*
 * Plays the part of a device service for one demo connection by keeping its two devices as JSON
 * text in the settings. A listing reads that text or falls back to the default world; send loads
 * it, applies the command to the matching device and stores the whole snapshot again in one
 * transaction. The apply overloads refuse a command before they change any state.
 */
#include "core/connectors/simulated/simulatedconnector.h"

#include "core/model/domilaerror.h"
#include "core/model/jsontext.h"
#include "core/storage/settingssuite.h"

#include <algorithm>
#include <cmath>

namespace domila {

namespace {

std::string wholeNumber(double value)
{
    // The bound keeps the cast within the range of long long. The fraction is dropped, so 18.9
    // gives "18".
    return std::isfinite(value) && std::fabs(value) < 1e15 ? std::to_string(static_cast<long long>(value)) : "?";
}

Device apply(const AcCommand &command, AirConditioner &ac)
{
    const auto &capabilities = ac.capabilities;
    // Both limits are allowed: with a range of 18 to 30, 30 passes and 30.5 is refused.
    if (command.targetTemperature &&
        (*command.targetTemperature < capabilities.minTemperature || *command.targetTemperature > capabilities.maxTemperature)) {
        throw DomilaError::message("Temperature out of range " + wholeNumber(capabilities.minTemperature) + "\u2013" +
                                   wholeNumber(capabilities.maxTemperature) + " \u00B0C.");
    }
    auto &state = ac.state;
    state.power = command.power.value_or(state.power);
    state.mode = command.mode.value_or(state.mode);
    state.fanSpeed = command.fanSpeed.value_or(state.fanSpeed);
    state.targetTemperature = command.targetTemperature.value_or(state.targetTemperature);
    state.swing = command.swing.value_or(state.swing);
    state.jet = command.jet.value_or(state.jet);
    return ac;
}

Device apply(const TvCommand &command, Television &tv)
{
    const auto &inputs = tv.capabilities.inputs;
    if (command.input && std::find(inputs.begin(), inputs.end(), *command.input) == inputs.end())
        throw DomilaError::unsupported("Input " + *command.input);
    auto &state = tv.state;
    state.power = command.power.value_or(state.power);
    // Volume is pulled into range, not refused: with a maximum of 100, 130 becomes 100 and -5
    // becomes 0. The inner max keeps the upper bound from falling below the lower one, which
    // std::clamp forbids.
    if (command.volume)
        state.volume = std::clamp<std::int64_t>(*command.volume, 0, std::max<std::int64_t>(tv.capabilities.maxVolume, 0));
    state.muted = command.muted.value_or(state.muted);
    state.input = command.input.value_or(state.input);
    // A channel step is accepted: the demo television has no programme to change.
    return tv;
}

} // namespace

SimulatedConnector::SimulatedConnector(Uuid connectionId)
    : m_connectionId(connectionId)
{
}

std::string SimulatedConnector::storageKey() const
{
    return "simulated." + m_connectionId.toString();
}

Snapshot SimulatedConnector::load(SettingsSuite &suite) const
{
    // Only the JSON library's exceptions lead to a fresh world here; a DomilaError leaves load,
    // and devices catches it.
    if (auto bytes = suite.value(storageKey())) {
        try {
            return parseJson(*bytes).get<Snapshot>();
        } catch (const nlohmann::json::exception &) {
            // An unreadable demo world starts over; the next command replaces it.
        }
    }
    return Snapshot::makeDefault();
}

std::vector<Device> SimulatedConnector::devices()
{
    // Filled first, so that a throw while opening or reading the settings still leaves a complete
    // world to return.
    Snapshot snapshot = Snapshot::makeDefault();
    try {
        SettingsSuite suite;
        snapshot = load(suite);
    } catch (const DomilaError &) {
        // Without the settings the demo still shows its default devices.
    }
    return {snapshot.ac, snapshot.tv};
}

Device SimulatedConnector::send(const DeviceCommand &command, const std::string &nativeId)
{
    SettingsSuite suite;
    Device result;
    // Read and write in one transaction so commands from both programs never undo each other.
    suite.transaction([&] {
        Snapshot snapshot = load(suite);
        // The command's type and the id must both match: a TvCommand sent to the air conditioner's
        // id ends as not found.
        if (const auto *ac = std::get_if<AcCommand>(&command); ac && nativeId == snapshot.ac.id)
            result = apply(*ac, snapshot.ac);
        else if (const auto *tv = std::get_if<TvCommand>(&command); tv && nativeId == snapshot.tv.id)
            result = apply(*tv, snapshot.tv);
        else
            throw DomilaError::notFound("Device");
        suite.setValue(storageKey(), nlohmann::json(snapshot).dump());
    });
    return result;
}

} // namespace domila
