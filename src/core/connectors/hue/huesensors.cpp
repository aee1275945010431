/*
 * Builds one sensor per device from readings the bridge keeps as separate resources. A first pass
 * gathers temperature, motion and contact into one state per owner id; a second walks the devices
 * and adds name, room, connectivity and battery to those with a reading. The result therefore
 * follows the device list's order, and a reading whose owner is not in that list is dropped.
 */
#include "core/connectors/hue/huesensors.h"

#include "core/model/jsonlenient.h"

#include <cmath>
#include <map>

namespace domila::HueSensors {

using Json = nlohmann::json;

namespace {

// Each reading by the device that owns it; the first one a device owns counts.
template<typename Read>
void byOwner(const std::vector<Json> &entries, Read read, std::map<std::string, SensorState> &states)
{
    for (const Json &entry : entries) {
        const auto owner = lenient::text(entry, {"owner", "rid"});
        // The lookup creates an empty state even if read finds no value, so being in the map does
        // not prove a reading; the device pass tests for one.
        if (owner)
            read(entry, states[*owner]);
    }
}

std::optional<double> finite(std::optional<double> value)
{
    // A value that is not finite counts as no reading, so a later entry of the same owner can
    // still supply the temperature.
    return value && std::isfinite(*value) ? value : std::nullopt;
}

} // namespace

std::vector<Sensor> sensors(const Readings &readings, const std::set<std::string> &offlineOwners, const HueHome &home)
{
    std::map<std::string, SensorState> states;
    byOwner(readings.temperatures, [](const Json &entry, SensorState &state) {
        // Newer bridges put the value in a report, older ones beside it.
        const auto reported = lenient::number(entry, {"temperature", "temperature_report", "temperature"});
        if (!state.temperature)
            state.temperature = finite(reported ? reported : lenient::number(entry, {"temperature", "temperature"}));
    }, states);
    byOwner(readings.motions, [](const Json &entry, SensorState &state) {
        if (!state.motion)
            state.motion = lenient::boolean(entry, {"motion", "motion"});
    }, states);
    byOwner(readings.contacts, [](const Json &entry, SensorState &state) {
        const auto contact = lenient::text(entry, {"contact_report", "state"});
        // Any other word leaves the state unset instead of reporting closed; "no_contact" gives
        // open = true.
        if (!state.open && (contact == "contact" || contact == "no_contact"))
            state.open = contact == "no_contact";
    }, states);

    std::vector<Sensor> found;
    for (const Json &device : readings.devices) {
        const auto id = lenient::text(device, "id");
        const auto state = id ? states.find(*id) : states.end();
        // Battery levels are not looked at here, so a device that has only a battery does not
        // become a sensor.
        if (state == states.end() || (!state->second.temperature && !state->second.motion && !state->second.open))
            continue;
        Sensor sensor{.id = *id,
                      .name = lenient::text(device, {"metadata", "name"}).value_or("Hue"),
                      .online = !offlineOwners.contains(*id),
                      .state = state->second,
                      .room = home.roomOfDevice(*id)};
        for (const Json &power : readings.powers) {
            const auto level = lenient::wholeNumber(lenient::memberAt(power, {"power_state", "battery_level"}));
            // A level outside 0 to 100 is ignored, not limited: 120 leaves the battery as it was.
            // The loop runs on after a match, so the last valid level wins, unlike the readings
            // above.
            if (lenient::text(power, {"owner", "rid"}) == *id && level && *level >= 0 && *level <= 100)
                sensor.state.battery = level;
        }
        found.push_back(std::move(sensor));
    }
    return found;
}

} // namespace domila::HueSensors
