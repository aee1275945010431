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
    if (tuyatables::contains(tuyatables::switchCategories, *category)) {
        if (const auto code = status.choose(tuyatables::plugSwitchCode))
            return Switch{.id = identity.id, .name = identity.name, .online = identity.online, .state = {.power = *status.boolean(*code)}};
    }
    if (*category == tuyatables::curtainCategory)
        return curtain(identity, status);
    if (auto found = sensor(identity, status))
        return *found;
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
    // The 100 stays when the light reports no brightness.
    light.state = {.power = *power, .brightness = 100};

    const auto raw = brightnessCode ? status.wholeNumber(*brightnessCode) : std::nullopt;
    if (raw) {
        const auto [min, max] = tuyatables::brightnessRange(m_descriptions(identity.id, identity.category), *brightnessCode);
        // At least 1, so that equal limits do not divide by zero.
        const double span = std::max(static_cast<double>(max) - static_cast<double>(min), 1.0);
        // Reverses the mapping in TuyaCommandTranslator::light: for a range of 10 to 1000, a raw
        // 500 gives 490 / 990 * 99 = 49, plus 1 is 50. A raw value outside the range is clamped
        // below, so 0 comes out as 1.
        const double percent = std::round((static_cast<double>(*raw) - static_cast<double>(min)) / span * 99) + 1;
        light.state.brightness = static_cast<std::int64_t>(std::clamp(percent, 1.0, 100.0));
    }
    return light;
}

Cover TuyaDeviceReader::curtain(const Identity &identity, const TuyaStatus &status)
{
    const auto positionCode = status.choose(tuyatables::curtainPositionCode);
    auto position = positionCode ? status.wholeNumber(*positionCode) : std::nullopt;
    if (position && (*position < 0 || *position > 100))
        position.reset();
    const bool opened = position ? *position > 0 : status.text("control") == "open";
    return {.id = identity.id,
            .name = identity.name,
            .online = identity.online,
            .capabilities = {.position = status.has("percent_control"), .stop = status.has("control"), .deviceClass = "curtain"},
            .state = {.status = opened ? CoverStatus::open : CoverStatus::closed, .position = position}};
}

std::optional<Sensor> TuyaDeviceReader::sensor(const Identity &identity, const TuyaStatus &status) const
{
    Sensor sensor{.id = identity.id, .name = identity.name, .online = identity.online};
    auto &state = sensor.state;
    if (identity.category == tuyatables::climateSensorCategory) {
        const TuyaDescription description = m_descriptions(identity.id, identity.category);
        const auto scaled = [&](const char *code) -> std::optional<double> {
            const auto raw = status.number(code);
            const auto factor = description.factor(code);
            return raw && factor ? std::optional(*raw / *factor) : std::nullopt;
        };
        state.temperature = scaled("va_temperature");
        state.humidity = scaled("va_humidity");
    } else if (identity.category == tuyatables::contactSensorCategory) {
        state.open = status.boolean("doorcontact_state");
    } else if (identity.category == tuyatables::motionSensorCategory) {
        const std::string motion = status.text("pir");
        state.motion = motion == "pir" ? std::optional(true) : motion == "none" ? std::optional(false) : std::nullopt;
    }
    // A battery level alone, as a remote has, makes no sensor.
    if (!state.temperature && !state.humidity && !state.open && !state.motion)
        return std::nullopt;
    if (auto battery = status.wholeNumber("battery_percentage"); battery && *battery >= 0 && *battery <= 100)
        state.battery = battery;
    return sensor;
}

} // namespace domila
