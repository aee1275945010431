/*
 * Translates between LG ThinQ's JSON and the air conditioner model in both directions. The two
 * constant tables pair model values with LG's words and serve both ways: readState searches them
 * by word, controlBodies by value. Reading falls back to defaults, while writing adds a separate
 * body for each supported field the command sets.
 */
#include "core/connectors/lgthinq/lgthinqstate.h"

#include "core/connectors/lgthinq/lgthinqjson.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>

namespace domila::lgthinq {

namespace {

using Json = nlohmann::json;

// The size is fixed at four rows. A fifth value needs it raised, and a shorter list would leave
// blank pairs at the end that a lookup could hit.
template<typename Value>
using Table = std::array<std::pair<Value, std::string_view>, 4>;

constexpr Table<AcMode> modeToLG{{
    {AcMode::cool, "COOL"},
    {AcMode::dry, "AIR_DRY"},
    {AcMode::fan, "FAN"},
    {AcMode::automatic, "AUTO"},
}};

constexpr Table<FanSpeed> fanToLG{{
    {FanSpeed::low, "LOW"},
    {FanSpeed::mid, "MID"},
    {FanSpeed::high, "HIGH"},
    {FanSpeed::automatic, "AUTO"},
}};

template<typename Value>
std::string toLG(const Table<Value> &table, Value value)
{
    // The entry is used without a test for the end of the table, so each value passed in must have
    // its row.
    const auto entry = std::ranges::find(table, value, &std::pair<Value, std::string_view>::first);
    return std::string(entry->second);
}

// Values LG has and the device model does not (HEAT, POWER, ...) read as automatic.
template<typename Value>
Value fromLG(const Table<Value> &table, const std::optional<std::string> &text)
{
    // Absent text matches no row, because the optional is tested before it is read. The match is
    // exact: "COOL" is found, "cool" is not.
    const auto entry = std::ranges::find_if(table, [&](const auto &pair) { return text && pair.second == *text; });
    return entry == table.end() ? Value::automatic : entry->first;
}

bool isArrayOfObjects(const Json &value)
{
    return value.is_array() && std::ranges::all_of(value, [](const Json &element) { return element.is_object(); });
}

// Units that report both scales list them in temperatureInUnits; only the Celsius entry is ours.
const Json &temperatures(const Json &state)
{
    // Static, so that the reference returned for "no reading" outlives the call. The other results
    // refer into state, which the caller must keep alive.
    static const Json none = Json::object();
    if (const Json *units = memberAt(state, {"temperatureInUnits"}); units && isArrayOfObjects(*units)) {
        const auto isCelsius = [](const Json &entry) { return textAt(entry, {"unit"}) == "C"; };
        const auto celsius = std::ranges::find_if(*units, isCelsius);
        // A list without a Celsius entry, an empty one included, gives no temperatures and does
        // not fall through to the single object below.
        return celsius == units->end() ? none : *celsius;
    }
    const Json *single = memberAt(state, {"temperature"});
    return single && single->is_object() ? *single : none;
}

// Whole degrees go out as integers, as LG's own apps send them.
Json temperatureValue(double degrees)
{
    // The bound keeps the cast within 64 bits and also turns away infinity, which equals its own
    // truncation. So 23.0 goes out as 23 and 23.5 stays 23.5.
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

AcState readState(const Json &state)
{
    const Json &temperature = temperatures(state);
    // An empty optional never equals a text, so a missing operation mode reads as off. The
    // measured temperature alone stays empty when missing, while the target falls back to 24.
    return {.power = textAt(state, {"operation", "airConOperationMode"}) == "POWER_ON",
            .mode = fromLG(modeToLG, textAt(state, {"airConJobMode", "currentJobMode"})),
            .fanSpeed = fromLG(fanToLG, textAt(state, {"airFlow", "windStrength"})),
            .targetTemperature = numberAt(temperature, {"targetTemperature"}).value_or(24),
            .currentTemperature = numberAt(temperature, {"currentTemperature"}),
            .swing = booleanAt(state, {"windDirection", "rotateUpDown"}).value_or(false),
            .jet = false};
}

std::vector<Json> controlBodies(const AcCommand &command)
{
    std::vector<Json> bodies;
    if (command.power)
        bodies.push_back({{"operation", {{"airConOperationMode", *command.power ? "POWER_ON" : "POWER_OFF"}}}});
    if (command.mode)
        bodies.push_back({{"airConJobMode", {{"currentJobMode", toLG(modeToLG, *command.mode)}}}});
    if (command.targetTemperature) {
        // The unit goes with the number, matching the Celsius entry that readState picks.
        bodies.push_back({{"temperature", {{"targetTemperature", temperatureValue(*command.targetTemperature)},
                                           {"unit", "C"}}}});
    }
    if (command.fanSpeed)
        bodies.push_back({{"airFlow", {{"windStrength", toLG(fanToLG, *command.fanSpeed)}}}});
    if (command.swing)
        bodies.push_back({{"windDirection", {{"rotateUpDown", *command.swing}}}});
    return bodies;
}

} // namespace domila::lgthinq
