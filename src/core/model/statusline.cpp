/*
 * Builds a device's status text from its record alone. The Device overload hands the held record
 * to the overload for its kind. Where a kind has an online flag it is tested first, then power if
 * there is one, so stored state is shown only for a device that is reachable and on. Temperatures
 * and humidity pass through helpers that round them and replace unusable numbers with "--".
 */
#include "core/model/statusline.h"

#include <cmath>
#include <vector>

namespace domila {

namespace {

constexpr const char *separator = " \u00B7 ";

// A reading to a tenth, without a trailing ".0" ("21.5", "48"); "--" when it has no sensible value.
std::string tenths(double value)
{
    // Counts in whole tenths: 21.46 becomes 215, printed as "21.5", and 48.0 becomes 480, printed
    // as "48".
    const double rounded = std::round(value * 10);
    // NaN, infinity and huge values must stop here, before the cast to an integer. The limit is in
    // tenths, so it allows readings up to a million.
    if (!std::isfinite(rounded) || std::fabs(rounded) > 1e7)
        return "--";
    const auto whole = static_cast<long long>(rounded);
    // The sign is kept apart because integer division drops it: for -0.3, -3 / 10 is 0, yet the
    // text must be "-0.3".
    const std::string sign = whole < 0 ? "-" : "";
    const long long magnitude = whole < 0 ? -whole : whole;
    const std::string units = sign + std::to_string(magnitude / 10);
    return magnitude % 10 == 0 ? units : units + "." + std::to_string(magnitude % 10);
}

} // namespace

std::string wholeDegrees(double celsius)
{
    const double rounded = std::round(celsius);
    // Beyond this no thermostat reports anything meaningful, and the cast would overflow.
    if (!std::isfinite(rounded) || std::fabs(rounded) > 1e6)
        return "--";
    // The integer cast also removes a negative zero, so -0.4 gives "0".
    return std::to_string(static_cast<long long>(rounded));
}

std::string statusLine(const AirConditioner &ac)
{
    if (!ac.online)
        return "Offline";
    if (!ac.state.power)
        return "Off";
    return longLabel(ac.state.mode) + separator + wholeDegrees(ac.state.targetTemperature) + "\u00B0C";
}

std::string statusLine(const Television &tv)
{
    if (!tv.online)
        return "Offline";
    if (!tv.state.power)
        return "Off";
    return tv.state.input + separator + "Vol. " + (tv.state.muted ? std::string("muted") : std::to_string(tv.state.volume));
}

std::string statusLine(const Light &light)
{
    if (!light.online)
        return "Offline";
    if (!light.state.power)
        return "Off";
    // Brightness counts only for a dimmable light, as in "On · 40%"; others show just "On".
    if (light.capabilities.dimmable)
        return std::string("On") + separator + std::to_string(light.state.brightness) + "%";
    return "On";
}

std::string statusLine(const Camera &camera)
{
    return camera.online ? "Live" : "Offline";
}

std::string statusLine(const Switch &device)
{
    if (!device.online)
        return "Offline";
    return device.state.power ? "On" : "Off";
}

std::string statusLine(const Cover &cover)
{
    if (!cover.online)
        return "Offline";
    const std::string status = label(cover.state.status);
    // This tests whether a position is present, not its value, so position 0 still shows "0%".
    return cover.state.position ? status + separator + std::to_string(*cover.state.position) + "%" : status;
}

std::string statusLine(const Sensor &sensor)
{
    if (!sensor.online)
        return "Offline";
    const SensorState &state = sensor.state;
    std::vector<std::string> readings;
    if (state.temperature)
        readings.push_back(tenths(*state.temperature) + "\u00B0C");
    if (state.humidity)
        readings.push_back(tenths(*state.humidity) + "%");
    // Presence and value are separate: false gives "Closed", while an absent reading adds nothing.
    if (state.open)
        readings.emplace_back(*state.open ? "Open" : "Closed");
    if (state.motion)
        readings.emplace_back(*state.motion ? "Motion" : "No motion");
    if (state.battery)
        readings.push_back("Battery " + std::to_string(*state.battery) + "%");
    std::string line;
    // The separator goes before every reading but the first; an online sensor without readings
    // gives an empty line.
    for (const auto &reading : readings)
        line += (line.empty() ? "" : separator) + reading;
    return line;
}

std::string statusLine(const Scene &)
{
    return "Scene";
}

std::string statusLine(const Device &device)
{
    // The overload is picked at compile time from the payload's type, so a kind added to Device
    // needs its own.
    return std::visit([](const auto &payload) { return statusLine(payload); }, device);
}

} // namespace domila
