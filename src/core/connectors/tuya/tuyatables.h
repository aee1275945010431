#pragma once

#include "core/connectors/tuya/tuyadescription.h"
#include "core/model/acmode.h"
#include "core/model/aliastable.h"
#include "core/model/fanspeed.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

// What Tuya's data-point codes and values mean in our terms.
namespace domila::tuyatables {

inline constexpr std::array<std::string_view, 2> acCategories{"kt", "ktkzq"};
inline constexpr std::array<std::string_view, 9> lightCategories{"dj", "dd", "xdd", "fwd", "dc", "tgq", "tgkg", "gyd", "xxj"};
// Switches, sockets and power strips; curtains; temperature and humidity, contact and motion sensors.
inline constexpr std::array<std::string_view, 3> switchCategories{"kg", "cz", "pc"};
inline constexpr std::string_view curtainCategory = "cl";
inline constexpr std::string_view climateSensorCategory = "wsdcg";
inline constexpr std::string_view contactSensorCategory = "mcs";
inline constexpr std::string_view motionSensorCategory = "pir";

// Each value's texts in preference order: a command takes the first that the device offers.
inline constexpr auto modes = aliasTable<AcMode>(NameCase::exact, {
    {AcMode::cool, {"cold", "cool"}},
    {AcMode::dry, {"wet", "dehumidification", "dry"}},
    {AcMode::fan, {"wind", "fan"}},
    {AcMode::automatic, {"auto"}},
});

inline constexpr auto fanSpeeds = aliasTable<FanSpeed>(NameCase::exact, {
    {FanSpeed::low, {"low", "1", "level_1"}},
    {FanSpeed::mid, {"middle", "mid", "medium", "2", "level_2"}},
    {FanSpeed::high, {"high", "strong", "3", "level_3"}},
    {FanSpeed::automatic, {"auto"}},
});

// Devices name the same data point differently; a chooser picks the first candidate that the
// device's status has (with a boolean value, where asked), else its fallback.
struct CodeChooser {
    std::array<std::string_view, 3> candidates;
    bool needsBoolean = false;
    std::optional<std::string_view> fallback;
};

inline constexpr CodeChooser fanCode{{"windspeed", "fan_speed_enum", "wind"}, false, "windspeed"};
inline constexpr CodeChooser swingCode{{"switch_vertical", "swing", "shake"}, true, std::nullopt};
inline constexpr CodeChooser lightSwitchCode{{"switch_led", "switch_1", "switch"}, true, "switch_led"};
inline constexpr CodeChooser brightnessCode{{"bright_value_v2", "bright_value", "bright_value_1"}, false, std::nullopt};
inline constexpr CodeChooser plugSwitchCode{{"switch_1", "switch"}, true, std::nullopt};
// How far open a curtain is (0 is closed): where it is, else where it was sent.
inline constexpr CodeChooser curtainPositionCode{{"percent_state", "percent_control"}, false, std::nullopt};

// The raw range of a brightness code: the device's own, else the usual one for that code.
[[nodiscard]] std::pair<std::int64_t, std::int64_t> brightnessRange(const TuyaDescription &description,
                                                                    const std::string &code);

[[nodiscard]] bool contains(const auto &list, std::string_view text)
{
    return std::ranges::find(list, text) != list.end();
}

} // namespace domila::tuyatables
