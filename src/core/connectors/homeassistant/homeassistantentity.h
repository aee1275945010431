#pragma once

#include "core/model/acmode.h"
#include "core/model/device.h"
#include "core/model/fanspeed.h"

#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// How Home Assistant's entity states read as devices, and the vocabularies both directions share.
// Entity states are read leniently: a member that is missing or of another type takes its default.
namespace domila::homeassistant {

// HVAC modes are matched exactly; "heat", "off" and the like have no mode of ours.
inline constexpr std::array<std::pair<std::string_view, AcMode>, 5> hvacToMode{{
    {"cool", AcMode::cool},
    {"dry", AcMode::dry},
    {"fan_only", AcMode::fan},
    {"auto", AcMode::automatic},
    {"heat_cool", AcMode::automatic},
}};

inline constexpr std::array<std::pair<AcMode, std::string_view>, 4> modeToHvac{{
    {AcMode::cool, "cool"},
    {AcMode::dry, "dry"},
    {AcMode::fan, "fan_only"},
    {AcMode::automatic, "auto"},
}};

// The lower-case fan-mode names that count as each speed.
struct FanAliases {
    FanSpeed speed;
    std::vector<std::string_view> names;
};
[[nodiscard]] const std::vector<FanAliases> &fanAliases();

[[nodiscard]] std::optional<AcMode> modeOfHvac(std::string_view hvacMode);
[[nodiscard]] std::string_view hvacOfMode(AcMode mode);
[[nodiscard]] bool isAliasOf(FanSpeed speed, const std::string &fanMode);
[[nodiscard]] std::string lowerCased(std::string text);

// The attribute as a list of strings; empty when missing or when any entry is not a string.
[[nodiscard]] std::vector<std::string> stringList(const nlohmann::json &attributes, const char *key);
// The "attributes" object of a state, or an empty object.
[[nodiscard]] nlohmann::json attributesOf(const nlohmann::json &state);

// A climate entity as an air conditioner, a TV-like media player as a television; nothing otherwise.
[[nodiscard]] std::optional<Device> deviceFromState(const nlohmann::json &state);

} // namespace domila::homeassistant
