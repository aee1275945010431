#pragma once

#include "core/model/device.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace domila::smartthings {

// The device a description and its status make; nothing when the description has no string
// "deviceId" or is of no kind we show. Missing or mistyped values fall back to fixed defaults.
[[nodiscard]] std::optional<Device> readDevice(const nlohmann::json &description, const nlohmann::json &status);

} // namespace domila::smartthings
