#include "core/connectors/tuya/tuyadevicereader.h"

#include "core/model/jsonlenient.h"

#include <algorithm>
#include <cmath>

namespace domila {

using Json = nlohmann::json;

TuyaDeviceReader::TuyaDeviceReader(Descriptions descriptions)
    : m_descriptions(std::move(descriptions))
{
}

std::optional<Device> TuyaDeviceReader::read(const Json &object) const
{
    const auto id = lenient::text(object, "id");
    const auto category = lenient::text(object, "category");
    if (!id || !category)
        return std::nullopt;
    // Only a device that says it is offline counts as offline.
    const Identity identity{*id, *category, lenient::text(object, "name").value_or(*id),
                            lenient::boolean(object, "online").value_or(true)};
    const TuyaStatus status(object);
    if (tuyatables::contains(tuyatables::acCategories, *category) && status.has("switch"))
        return airConditioner(identity, status);
    if (tuyatables::contains(tuyatables::lightCategories, *category)) {
        if (auto found = light(identity, status))
            return *found;
    }
    return std::nullopt;
}

AirConditioner TuyaDeviceReader::airConditioner(const Identity &identity, const TuyaStatus &status) const
{
    const TuyaDescription description = m_descriptions(identity.id, identity.category);
    const std::string fanCode = *status.choose(tuyatables::fanCode);
    const auto swingCode = status.choose(tuyatables::swingCode);
    // A code whose scale is unusable is read as if the device did not have it.
    const auto temperatureFactor = description.factor("temp_set");

    AirConditioner ac{.id = identity.id, .name = identity.name, .online = identity.online};
    auto &capabilities = ac.capabilities;
    capabilities.modes = tuyatables::modes.offeredValues(description.options("mode"));
    capabilities.fanSpeeds = tuyatables::fanSpeeds.offeredValues(description.options(fanCode));
    if (const auto range = description.range("temp_set"); range && temperatureFactor) {
        capabilities.minTemperature = static_cast<double>(range->first) / *temperatureFactor;
        capabilities.maxTemperature = static_cast<double>(range->second) / *temperatureFactor;
    }
    capabilities.swing = swingCode.has_value();

    auto &state = ac.state;
    state.power = status.boolean("switch").value_or(false);
    state.mode = tuyatables::modes.valueOf(status.text("mode")).value_or(AcMode::automatic);
    state.fanSpeed = tuyatables::fanSpeeds.valueOf(status.text(fanCode)).value_or(FanSpeed::automatic);
    if (const auto target = status.number("temp_set"); target && temperatureFactor)
        state.targetTemperature = *target / *temperatureFactor;
    const auto currentFactor = description.factor("temp_current");
    if (const auto current = status.number("temp_current"); current && currentFactor)
        state.currentTemperature = *current / *currentFactor;
    state.swing = swingCode && status.boolean(*swingCode).value_or(false);
    return ac;
}

std::optional<Light> TuyaDeviceReader::light(const Identity &identity, const TuyaStatus &status) const
{
    const auto power = status.boolean(*status.choose(tuyatables::lightSwitchCode));
    if (!power)
        return std::nullopt;
    const auto brightnessCode = status.choose(tuyatables::brightnessCode);
    Light light{.id = identity.id, .name = identity.name, .online = identity.online};
    light.capabilities.dimmable = brightnessCode.has_value();
    light.state = {.power = *power, .brightness = 100};

    const auto raw = brightnessCode ? status.wholeNumber(*brightnessCode) : std::nullopt;
    if (raw) {
        const auto [min, max] = tuyatables::brightnessRange(m_descriptions(identity.id, identity.category), *brightnessCode);
        const double span = std::max(static_cast<double>(max) - static_cast<double>(min), 1.0);
        const double percent = std::round((static_cast<double>(*raw) - static_cast<double>(min)) / span * 99) + 1;
        light.state.brightness = static_cast<std::int64_t>(std::clamp(percent, 1.0, 100.0));
    }
    return light;
}

} // namespace domila
