#include "core/connectors/smartthings/smartthingsdevicereader.h"

#include "core/connectors/smartthings/smartthingsdescription.h"
#include "core/connectors/smartthings/smartthingsstatus.h"
#include "core/connectors/smartthings/smartthingstables.h"
#include "core/model/jsonlenient.h"

#include <algorithm>

namespace domila::smartthings {

namespace {

using Json = nlohmann::json;

AcCapabilities acCapabilities(const Json &main, const std::set<std::string> &caps)
{
    AcCapabilities capabilities;
    const auto modes = lenient::textEntries(value(main, "airConditionerMode", "supportedAcModes"));
    capabilities.modes = acModeValues.offeredValues(modes.value_or(defaultAcModes()));
    const auto fanModes = lenient::textEntries(value(main, "airConditionerFanMode", "supportedAcFanModes"));
    const bool hasFan = caps.contains("airConditionerFanMode");
    capabilities.fanSpeeds = fanModeValues.offeredValues(fanModes.value_or(hasFan ? defaultFanModes() : std::vector<std::string>()));
    if (const Json *range = value(main, "thermostatCoolingSetpoint", "coolingSetpointRange")) {
        capabilities.minTemperature = lenient::number(*range, "minimum").value_or(capabilities.minTemperature);
        capabilities.maxTemperature = lenient::number(*range, "maximum").value_or(capabilities.maxTemperature);
    }
    const auto oscillation = lenient::textEntries(value(main, "fanOscillationMode", "supportedFanOscillationModes")).value_or(std::vector<std::string>());
    capabilities.swing = caps.contains("fanOscillationMode") && std::ranges::find(oscillation, "fixed") != oscillation.end() && oscillation.size() > 1;
    return capabilities;
}

AcState acState(const Json &main, bool power)
{
    AcState state;
    state.power = power;
    state.mode = acModeValues.valueOf(lenient::text(value(main, "airConditionerMode", "airConditionerMode")).value_or("")).value_or(AcMode::automatic);
    state.fanSpeed = fanModeValues.valueOf(lenient::text(value(main, "airConditionerFanMode", "fanMode")).value_or("")).value_or(FanSpeed::automatic);
    state.targetTemperature = lenient::number(value(main, "thermostatCoolingSetpoint", "coolingSetpoint")).value_or(24);
    state.currentTemperature = lenient::number(value(main, "temperatureMeasurement", "temperature"));
    const auto oscillation = lenient::text(value(main, "fanOscillationMode", "fanOscillationMode"));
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
    tv.state.muted = lenient::text(value(main, "audioMute", "mute")) == "muted";
    const std::string current = lenient::text(value(main, "samsungvd.mediaInputSource", "inputSource"))
                                    .value_or(lenient::text(value(main, "mediaInputSource", "inputSource")).value_or(""));
    const auto named = std::ranges::find(listed, current, &Input::id);
    tv.state.input = named == listed.end() ? current : named->name;
    return tv;
}

// A device without a health state, or with one of another value, counts as online.
bool reportsOffline(const Json &answer)
{
    return lenient::text(answer, {"healthState", "state"}) == "OFFLINE";
}

} // namespace

std::optional<Device> readDevice(const Json &description, const Json &status)
{
    const auto deviceId = lenient::text(description, "deviceId");
    if (!deviceId)
        return std::nullopt;
    const auto deviceKind = kind(description);
    if (!deviceKind)
        return std::nullopt;
    const std::string &id = *deviceId;
    std::string name = id;
    for (const char *key : {"name", "label"})
        name = lenient::text(description, key).value_or(name);
    const auto caps = capabilities(description);
    const Json &main = mainStatus(status);
    const bool power = lenient::text(value(main, "switch", "switch")) == "on";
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
