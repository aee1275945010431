/*
 * Joins a description and a status into one device of the model. The description gives id, name,
 * kind and the set of capabilities; the main part of the status gives the current values and the
 * lists of what is supported. readDevice settles what the kinds have in common and leaves the rest
 * to a helper for the kind. Where a value is absent, the helpers put in a default or leave the
 * field empty, so one odd attribute does not cost the whole device.
 */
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
    // The default modes stand in only when the device gives no readable list.
    capabilities.modes = acModeValues.offeredValues(modes.value_or(defaultAcModes()));
    const auto fanModes = lenient::textEntries(value(main, "airConditionerFanMode", "supportedAcFanModes"));
    const bool hasFan = caps.contains("airConditionerFanMode");
    // Default fan modes are assumed only if the capability is there; with neither list nor
    // capability the device offers no fan speeds.
    capabilities.fanSpeeds = fanModeValues.offeredValues(fanModes.value_or(hasFan ? defaultFanModes() : std::vector<std::string>()));
    if (const Json *range = value(main, "thermostatCoolingSetpoint", "coolingSetpointRange")) {
        // Each limit falls back by itself to the value AcCapabilities starts with, so a range
        // holding only "maximum" moves just the upper limit. acCommands checks targets against
        // these two.
        capabilities.minTemperature = lenient::number(*range, "minimum").value_or(capabilities.minTemperature);
        capabilities.maxTemperature = lenient::number(*range, "maximum").value_or(capabilities.maxTemperature);
    }
    const auto oscillation = lenient::textEntries(value(main, "fanOscillationMode", "supportedFanOscillationModes")).value_or(std::vector<std::string>());
    // Swing needs a word for off and one for on: {"fixed", "vertical"} counts, {"fixed"} alone or
    // {"all", "vertical"} does not. swingValue relies on "fixed" to switch it off.
    capabilities.swing = caps.contains("fanOscillationMode") && std::ranges::find(oscillation, "fixed") != oscillation.end() && oscillation.size() > 1;
    return capabilities;
}

AcState acState(const Json &main, bool power)
{
    AcState state;
    state.power = power;
    // A mode or fan speed that is absent or not in the table reads as automatic, and an absent
    // target as 24. The measured temperature gets no such default and stays empty.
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
    // The "samsungvd.mediaInputSource" value goes first, the "mediaInputSource" value is used only
    // when that is absent, and an empty text means that neither was reported.
    const std::string current = lenient::text(value(main, "samsungvd.mediaInputSource", "inputSource"))
                                    .value_or(lenient::text(value(main, "mediaInputSource", "inputSource")).value_or(""));
    // The status reports an id, while capabilities.inputs lists names, so the id is turned into
    // its name to match them. An id that is not listed is kept as it is.
    const auto named = std::ranges::find(listed, current, &Input::id);
    tv.state.input = named == listed.end() ? current : named->name;
    return tv;
}

// The shade's level attribute, where it has one: its own, else the switch level's.
std::pair<const char *, const char *> shadeLevel(const std::set<std::string> &caps)
{
    // A shade with neither capability also gets the switch level pair, so a caller has to check
    // first that there is a level at all, as cover() does.
    return caps.contains("windowShadeLevel") ? std::pair("windowShadeLevel", "shadeLevel") : std::pair("switchLevel", "level");
}

Cover cover(const Json &main, const std::set<std::string> &caps)
{
    const bool positioned = caps.contains("windowShadeLevel") || caps.contains("switchLevel");
    const auto stops = lenient::textEntries(value(main, "windowShade", "supportedWindowShadeCommands")).value_or(std::vector<std::string>());
    const auto shade = lenient::text(value(main, "windowShade", "windowShade")).value_or("");
    const auto [levelCapability, levelAttribute] = shadeLevel(caps);
    auto position = positioned ? integerValue(main, levelCapability, levelAttribute) : std::nullopt;
    // A position outside 0 to 100 is discarded, not clamped: 120 reads as unknown. The position
    // capability stays as it was.
    if (position && (*position < 0 || *position > 100))
        position.reset();
    // "partially open" counts as open, and a status that is absent or not recognised counts as
    // closed.
    return {.capabilities = {.position = positioned, .stop = std::ranges::find(stops, "pause") != stops.end()},
            .state = {.status = shade == "partially open" ? CoverStatus::open : coverStatusFromRaw(shade).value_or(CoverStatus::closed),
                      .position = position}};
}

// Temperatures in °C, from Fahrenheit where the device reports those; other units read as none.
std::optional<double> celsius(const Json &main)
{
    // The unit stands beside the value within the attribute, hence the separate path. 68 with unit
    // "F" gives (68 - 32) * 5 / 9 = 20; a number without a unit gives nothing, since its scale is
    // unknown.
    const auto degrees = lenient::number(value(main, "temperatureMeasurement", "temperature"));
    const auto unit = lenient::text(main, {"temperatureMeasurement", "temperature", "unit"}).value_or("");
    if (!degrees)
        return std::nullopt;
    if (unit == "F")
        return (*degrees - 32) * 5 / 9;
    return unit == "C" ? degrees : std::nullopt;
}

// Three outcomes: a text that is neither of the two words, or no text, gives an empty result, so a
// contact that reports nothing is not taken for a closed one.
std::optional<bool> named(const Json &main, const char *capability, const char *attribute, const char *yes, const char *no)
{
    const auto text = lenient::text(value(main, capability, attribute));
    return text == yes ? std::optional(true) : text == no ? std::optional(false) : std::nullopt;
}

SensorState sensorState(const Json &main)
{
    // A charge outside 0 to 100 is dropped as unknown. Humidity below is taken without such a
    // check.
    auto battery = integerValue(main, "battery", "battery");
    if (battery && (*battery < 0 || *battery > 100))
        battery.reset();
    return {.temperature = celsius(main),
            .humidity = lenient::number(value(main, "relativeHumidityMeasurement", "humidity")),
            .open = named(main, "contactSensor", "contact", "open", "closed"),
            .motion = named(main, "motionSensor", "motion", "active", "inactive"),
            .battery = battery};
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
    // The later key wins, so a label goes before a name and a name before the id. With the name
    // "Plug" and the label "Desk lamp" the result is "Desk lamp"; a key without text leaves the
    // earlier choice standing.
    std::string name = id;
    for (const char *key : {"name", "label"})
        name = lenient::text(description, key).value_or(name);
    const auto caps = capabilities(description);
    const Json &main = mainStatus(status);
    // Anything but "on" counts as off, an absent switch value included.
    const bool power = lenient::text(value(main, "switch", "switch")) == "on";
    // One report of "OFFLINE" in either answer is enough. In a listing the description carries the
    // health, because listedItems asks for it.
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
        // The brightness falls back to 100, also for a light that does not dim and so may have no
        // level to report.
        return Light{.id = id,
                     .name = name,
                     .online = online,
                     .capabilities = {.dimmable = caps.contains("switchLevel")},
                     .state = {.power = power, .brightness = integerValue(main, "switchLevel", "level").value_or(100)}};
    case DeviceKind::cover: {
        Cover shade = cover(main, caps);
        shade.id = id;
        shade.name = name;
        shade.online = online;
        return shade;
    }
    case DeviceKind::plainSwitch:
        return Switch{.id = id, .name = name, .online = online, .state = {.power = power}};
    case DeviceKind::sensor:
        return Sensor{.id = id, .name = name, .online = online, .state = sensorState(main)};
    }
    // The six kinds all return above. A kind added to DeviceKind without a case here would end up
    // at this line, and its devices would drop out of the listing.
    return std::nullopt;
}

} // namespace domila::smartthings
