#pragma once

#include "core/model/acmode.h"
#include "core/model/aliastable.h"
#include "core/model/device.h"
#include "core/model/fanspeed.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

// How Home Assistant's entity states read as devices, and the vocabularies both directions share.
// Entity states are read leniently: a member that is missing or of another type takes its default.
namespace domila::homeassistant {

// HVAC modes are matched exactly; "heat", "off" and the like have no mode of ours. "heat_cool" reads as
// automatic, which is sent as "auto".
inline constexpr auto hvacModeNames = aliasTable<AcMode>(NameCase::exact, {
    {AcMode::cool, {"cool"}},
    {AcMode::dry, {"dry"}},
    {AcMode::fan, {"fan_only"}},
    {AcMode::automatic, {"auto", "heat_cool"}},
});

// Fan modes count as a speed whatever their case; a command sends the server's own spelling.
inline constexpr auto fanModeNames = aliasTable<FanSpeed>(NameCase::anyAsciiCase, {
    {FanSpeed::low, {"low", "quiet"}},
    {FanSpeed::mid, {"medium", "mid", "middle"}},
    {FanSpeed::high, {"high", "strong"}},
    {FanSpeed::automatic, {"auto"}},
});

[[nodiscard]] std::string lowerCased(std::string text);

// The attribute as a list of strings; empty when missing or when any entry is not a string.
[[nodiscard]] std::vector<std::string> stringList(const nlohmann::json &attributes, const char *key);
// The "attributes" object of a state, or an empty object.
[[nodiscard]] nlohmann::json attributesOf(const nlohmann::json &state);

// A climate entity as an air conditioner, a TV-like media player as a television, a light as a light, a switch or
// input boolean as a switch, a cover as a cover, a temperature or humidity sensor and a door, window or motion
// binary sensor as a sensor, a scene or script as a scene; nothing otherwise.
[[nodiscard]] std::optional<Device> deviceFromState(const nlohmann::json &state);

} // namespace domila::homeassistant
