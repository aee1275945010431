/*
 * Translates between ThinQ's JSON and the device model, without any network access. readState
 * turns a state object into an AcState, and controlBodies turns an AcCommand into the objects to
 * post. Both use the same two alias tables, so a mode or fan speed is read and written under one
 * name.
 */
#include "core/connectors/lgthinq/lgthinqstate.h"

#include "core/model/aliastable.h"
#include "core/model/jsonlenient.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace domila::lgthinq {

namespace {

using Json = nlohmann::json;

constexpr auto jobModes = aliasTable<AcMode>(NameCase::exact, {
    {AcMode::cool, {"COOL"}},
    {AcMode::dry, {"AIR_DRY"}},
    {AcMode::fan, {"FAN"}},
    {AcMode::automatic, {"AUTO"}},
});

constexpr auto windStrengths = aliasTable<FanSpeed>(NameCase::exact, {
    {FanSpeed::low, {"LOW"}},
    {FanSpeed::mid, {"MID"}},
    {FanSpeed::high, {"HIGH"}},
    {FanSpeed::automatic, {"AUTO"}},
});

// An empty array passes as well; temperatures() then finds no Celsius entry in it.
bool isArrayOfObjects(const Json &value)
{
    return value.is_array() && std::ranges::all_of(value, [](const Json &element) { return element.is_object(); });
}

// Units that report both scales list them in temperatureInUnits; only the Celsius entry is ours.
const Json &temperatures(const Json &state)
{
    // Static because the function returns a reference; the other results point into state, which
    // must outlive their use.
    static const Json none = Json::object();
    if (const Json *units = lenient::member(state, "temperatureInUnits"); units && isArrayOfObjects(*units)) {
        const auto isCelsius = [](const Json &entry) { return lenient::text(entry, "unit") == "C"; };
        const auto celsius = std::ranges::find_if(*units, isCelsius);
        // A list without a Celsius entry gives no temperatures at all instead of falling back to
        // the "temperature" member. A list with an element that is not an object is ignored, and
        // "temperature" is read.
        return celsius == units->end() ? none : *celsius;
    }
    const Json *single = lenient::object(state, "temperature");
    return single ? *single : none;
}

// Whole degrees go out as integers, as LG's own apps send them.
Json temperatureValue(double degrees)
{
    // 22.0 becomes the integer 22, while 22.5 stays a fraction. The bound keeps the cast within
    // the range of int64_t and turns away infinity, which equals its own truncation.
    if (std::trunc(degrees) == degrees && std::fabs(degrees) < 1e15)
        return static_cast<std::int64_t>(degrees);
    return degrees;
}

} // namespace

AcCapabilities capabilities()
{
    return {.minTemperature = minTemperature,
            .maxTemperature = maxTemperature,
            .modes = {AcMode::cool, AcMode::dry, AcMode::fan, AcMode::automatic},
            .fanSpeeds = {FanSpeed::low, FanSpeed::mid, FanSpeed::high, FanSpeed::automatic},
            .swing = true,
            .jet = false};
}

// A missing operation mode reads as off and a missing target as 24, but a missing current
// temperature stays empty, so no measurement is made up.
AcState readState(const Json &state)
{
    const Json &temperature = temperatures(state);
    return {.power = lenient::text(state, {"operation", "airConOperationMode"}) == "POWER_ON",
            // Values LG has and the device model does not (HEAT, POWER, ...) read as automatic.
            .mode = jobModes.valueOf(lenient::text(state, {"airConJobMode", "currentJobMode"}).value_or("")).value_or(AcMode::automatic),
            .fanSpeed = windStrengths.valueOf(lenient::text(state, {"airFlow", "windStrength"}).value_or("")).value_or(FanSpeed::automatic),
            .targetTemperature = lenient::number(temperature, "targetTemperature").value_or(24),
            .currentTemperature = lenient::number(temperature, "currentTemperature"),
            .swing = lenient::boolean(state, {"windDirection", "rotateUpDown"}).value_or(false),
            .jet = false};
}

// The tests ask whether a field is set, not what it holds, so power false still sends "POWER_OFF".
// Power on with a target of 22 gives two bodies, power first; a command with none of these fields
// set gives an empty list, and nothing is posted.
std::vector<Json> controlBodies(const AcCommand &command)
{
    std::vector<Json> bodies;
    if (command.power)
        bodies.push_back({{"operation", {{"airConOperationMode", *command.power ? "POWER_ON" : "POWER_OFF"}}}});
    if (command.mode)
        bodies.push_back({{"airConJobMode", {{"currentJobMode", std::string(jobModes.nameOf(*command.mode))}}}});
    if (command.targetTemperature) {
        bodies.push_back({{"temperature", {{"targetTemperature", temperatureValue(*command.targetTemperature)},
                                           {"unit", "C"}}}});
    }
    if (command.fanSpeed)
        bodies.push_back({{"airFlow", {{"windStrength", std::string(windStrengths.nameOf(*command.fanSpeed))}}}});
    if (command.swing)
        bodies.push_back({{"windDirection", {{"rotateUpDown", *command.swing}}}});
    return bodies;
}

} // namespace domila::lgthinq
