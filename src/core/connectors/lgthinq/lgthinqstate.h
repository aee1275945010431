#pragma once

#include "core/model/command.h"
#include "core/model/device.h"

#include <nlohmann/json.hpp>

#include <vector>

// How LG ThinQ Connect describes and controls an air conditioner, in the device model's terms.
namespace domila::lgthinq {

// LG's public API does not tell a unit's limits, so every air conditioner gets the same ones.
inline constexpr int minTemperature = 18;
inline constexpr int maxTemperature = 30;

[[nodiscard]] AcCapabilities capabilities();

// A device state object as an AcState; missing, mistyped or unknown members read as the defaults.
[[nodiscard]] AcState readState(const nlohmann::json &state);

// One control object per field set, in the order power, mode, target temperature, fan speed, swing.
// Jet has no control object: LG's API offers none.
[[nodiscard]] std::vector<nlohmann::json> controlBodies(const AcCommand &command);

} // namespace domila::lgthinq
