#pragma once

#include "core/model/command.h"
#include "core/model/device.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace domila {

// The bridge's "clip/v2" resources as the system's lights. Odd answers never fail: a missing or
// mistyped member takes its default.
namespace HueLight {

// The "data" member of an answer when it is an array of objects; otherwise nothing.
[[nodiscard]] std::vector<nlohmann::json> data(const nlohmann::json &answer);

// Owners of zigbee connectivity entries whose status is not "connected".
[[nodiscard]] std::set<std::string> offlineOwners(const std::vector<nlohmann::json> &connectivity);

// No light for an object without a string "id".
[[nodiscard]] std::optional<Light> light(const nlohmann::json &object, const std::set<std::string> &offlineOwners);

// The PUT body for a command; empty when the command changes nothing.
[[nodiscard]] nlohmann::json commandBody(const LightCommand &command);

} // namespace HueLight

} // namespace domila
