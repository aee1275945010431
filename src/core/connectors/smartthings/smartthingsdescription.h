#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <set>
#include <string>

// Reading a SmartThings device description: only its "main" component counts.
namespace domila::smartthings {

enum class DeviceKind { airConditioner, television, light, cover, plainSwitch, sensor };

// The strings under key of the elements of the list named list in the first component whose id is
// "main". ("capabilities", "id") gives capability ids, ("categories", "name") category names. Empty when
// there is no such component or list.
[[nodiscard]] std::set<std::string> capabilities(const nlohmann::json &description, const char *list = "capabilities",
                                                 const char *key = "id");

// What the device is to us; nothing for devices we do not show (no "switch", or nothing we know).
[[nodiscard]] std::optional<DeviceKind> kind(const nlohmann::json &description);

} // namespace domila::smartthings
