#pragma once

#include "core/model/acmode.h"
#include "core/model/fanspeed.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Two-way tables between our modes and fan speeds and the values SmartThings devices report and take.
namespace domila::smartthings {

// The SmartThings values that mean the mode or speed, in the order they are preferred when sending.
[[nodiscard]] std::span<const std::string_view> modeToST(AcMode mode);
[[nodiscard]] std::span<const std::string_view> fanToST(FanSpeed speed);

// The first mode (cool, dry, fan, auto) or speed (low, mid, high, auto) whose list holds the value.
[[nodiscard]] std::optional<AcMode> acModeFromST(std::string_view value);
[[nodiscard]] std::optional<FanSpeed> fanSpeedFromST(std::string_view value);

// What devices that list no supported values are taken to support.
[[nodiscard]] const std::vector<std::string> &defaultAcModes();
[[nodiscard]] const std::vector<std::string> &defaultFanModes();

// The first of values that the device supports; the first of values when it lists nothing.
[[nodiscard]] std::optional<std::string> chosenValue(std::span<const std::string_view> values,
                                                     const std::vector<std::string> &supported);

} // namespace domila::smartthings
