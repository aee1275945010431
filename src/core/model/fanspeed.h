#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace domila {

enum class FanSpeed { low, mid, high, automatic };

inline constexpr std::array allFanSpeeds{FanSpeed::low, FanSpeed::mid, FanSpeed::high, FanSpeed::automatic};

[[nodiscard]] std::string_view rawValue(FanSpeed speed);
// Exact, case-sensitive match; any other text gives no speed.
[[nodiscard]] std::optional<FanSpeed> fanSpeedFromRaw(std::string_view raw);
[[nodiscard]] std::string label(FanSpeed speed);

} // namespace domila
