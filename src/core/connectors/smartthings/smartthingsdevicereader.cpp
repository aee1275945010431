#include "core/connectors/smartthings/smartthingsdevicereader.h"

#include "core/connectors/smartthings/smartthingsdescription.h"
#include "core/connectors/smartthings/smartthingsstatus.h"
#include "core/connectors/smartthings/smartthingstables.h"

#include <algorithm>

namespace domila::smartthings {

namespace {

using Json = nlohmann::json;

AcCapabilities acCapabilities(const Json &main, const std::set<std::string> &caps)
{
    AcCapabilities capabilities;
    const auto modes = textsValue(main, "airConditionerMode", "supportedAcModes");
    capabilities.modes = acModeValues.offeredValues(modes.value_or(defaultAcModes()));
    const auto fanModes = textsValue(main, "airConditionerFanMode", "supportedAcFanModes");
    const bool hasFan = caps.contains("airConditionerFanMode");
    capabilities.fanSpeeds = fanModeValues.offeredValues(fanModes.value_or(hasFan ? defaultFanModes() : std::vector<std::string>()));
    if (const Json *range = value(main, "thermostatCoolingSetpoint", "coolingSetpointRange"); range && range->is_object()) {
        if (range->contains("minimum") && (*range)["minimum"].is_number())
            capabilities.minTemperature = (*range)["minimum"].get<double>();
        if (range->contains("maximum") && (*range)["maximum"].is_number())
            capabilities.maxTemperature = (*range)["maximum"].get<double>();
    }
    const auto oscillation = textsValue(main, "fanOscillationMode", "supportedFanOscillationModes").value_or(std::vector<std::string>());
    capabilities.swing = caps.contains("fanOscillationMode") && std::ranges::find(oscillation, "fixed") != oscillation.end() && oscillation.size() > 1;
    return capabilities;
}

AcState acState(const Json &main, bool power)
{
    AcState state;
    state.power = power;
    state.mode = acModeValues.valueOf(textValue(main, "airConditionerMode", "airConditionerMode").value_or("")).value_or(AcMode::automatic);
    state.fanSpeed = fanModeValues.valueOf(textValue(main, "airConditionerFanMode", "fanMode").value_or("")).value_or(FanSpeed::automatic);
    state.targetTemperature = numberValue(main, "thermostatCoolingSetpoint", "coolingSetpoint").value_or(24);
    state.currentTemperature = numberValue(main, "temperatureMeasurement", "temperature");
    const auto oscillation = textValue(main, "fanOscillationMode", "fanOscillationMode");
    state.swing = oscillation && *oscillation != "fixed";
    return state;
}

Television television(const Json &main, const std::set<std::string> &caps, bool power)
{
    Television tv;
    const auto listed = inputs(main);
    for (const Input &input : listed)
        tv.capabilities.inputs.push_back(input.name);
    tv.capabilities.channels = caps.contains("tvChannel");
    tv.state.power = power;
    tv.state.volume = integerValue(main, "audioVolume", "volume").value_or(0);
    tv.state.muted = textValue(main, "audioMute", "mute") == "muted";
    const std::string current = textValue(main, "samsungvd.mediaInputSource", "inputSource")
                                    .value_or(textValue(main, "mediaInputSource", "inputSource").value_or(""));
    const auto named = std::ranges::find(listed, current, &Input::id);
    tv.state.input = named == listed.end() ? current : named->name;
    return tv;
}

// A device without a health state, or with one of another value, counts as online.
bool reportsOffline(const Json &answer)
{
    const auto health = answer.find("healthState");
    if (health == answer.end() || !health->is_object())
        return false;
    const auto state = health->find("state");
    return state != health->end() && *state == "OFFLINE";
}

} // namespace

std::optional<Device> readDevice(const Json &description, const Json &status)
{
    if (!description.is_object() || !description.contains("deviceId") || !description["deviceId"].is_string())
        return std::nullopt;
    const auto deviceKind = kind(description);
    if (!deviceKind)
        return std::nullopt;
    const std::string id = description["deviceId"];
    std::string name = id;
    for (const char *key : {"name", "label"}) {
        if (description.contains(key) && description[key].is_string())
            name = description[key].get<std::string>();
    }
    const auto caps = capabilities(description);
    const Json &main = mainStatus(status);
    const bool power = textValue(main, "switch", "switch") == "on";
    const bool online = !reportsOffline(description) && !reportsOffline(status);

    switch (*deviceKind) {
    case DeviceKind::airConditioner:
        return AirConditioner{.id = id, .name = name, .online = online, .capabilities = acCapabilities(main, caps), .state = acState(main, power)};
    case DeviceKind::television: {
        Television tv = television(main, caps, power);
        tv.id = id;
        tv.name = name;
        tv.online = online;
        return tv;
    }
    case DeviceKind::light:
        return Light{.id = id,
                     .name = name,
                     .online = online,
                     .capabilities = {.dimmable = caps.contains("switchLevel")},
                     .state = {.power = power, .brightness = integerValue(main, "switchLevel", "level").value_or(100)}};
    }
    return std::nullopt;
}

} // namespace domila::smartthings
