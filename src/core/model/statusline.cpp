/*
 * Builds the one-line summary shown for a device. Being offline is tested before power, so an
 * unreachable device reads "Offline" whatever its last known state says; details follow only when
 * it is online and on.
 */
#include "core/model/statusline.h"

#include <cmath>

namespace domila {

namespace {

constexpr const char *separator = " \u00B7 ";

} // namespace

std::string wholeDegrees(double celsius)
{
    // Halves round away from zero, so 23.5 gives "24"; -0.4 gives "0" because the cast drops the
    // sign of negative zero.
    const double rounded = std::round(celsius);
    // Beyond this no thermostat reports anything meaningful, and the cast would overflow.
    if (!std::isfinite(rounded) || std::fabs(rounded) > 1e6)
        return "--";
    return std::to_string(static_cast<long long>(rounded));
}

std::string statusLine(const AirConditioner &ac)
{
    if (!ac.online)
        return "Offline";
    if (!ac.state.power)
        return "Off";
    // Cooling with a target of 24 reads "Cooling · 24°C".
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
    // Brightness is left out for a light that cannot dim.
    if (light.capabilities.dimmable)
        return std::string("On") + separator + std::to_string(light.state.brightness) + "%";
    return "On";
}

std::string statusLine(const Camera &camera)
{
    return camera.online ? "Live" : "Offline";
}

std::string statusLine(const Device &device)
{
    // Each kind needs its own overload: without one, the payload would convert back to a Device
    // and this function would call itself endlessly.
    return std::visit([](const auto &payload) { return statusLine(payload); }, device);
}

} // namespace domila
