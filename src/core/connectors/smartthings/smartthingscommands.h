#pragma once

#include "core/model/command.h"
#include "core/model/device.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// Translating our commands into SmartThings command objects for the "main" component. A translation is
// whole or fails with DomilaError, so nothing is sent for a command that cannot be carried out entirely.
namespace domila::smartthings {

// {"component": "main", "capability": …, "command": …, "arguments": […]}
[[nodiscard]] nlohmann::json command(const std::string &capability, const std::string &name,
                                     nlohmann::json arguments = nlohmann::json::array());

// main is the device's status as read just before; current the device as read from it.
[[nodiscard]] std::vector<nlohmann::json> acCommands(const AcCommand &command, const AirConditioner &current,
                                                     const nlohmann::json &main);
[[nodiscard]] std::vector<nlohmann::json> tvCommands(const TvCommand &command, const Television &current,
                                                     const nlohmann::json &main);
// A brightness for a light that does not dim is left out.
[[nodiscard]] std::vector<nlohmann::json> lightCommands(const LightCommand &command, const Light &current);
[[nodiscard]] std::vector<nlohmann::json> switchCommands(const SwitchCommand &command);
// A position goes to the shade's own level where it has one, else to its switch level.
[[nodiscard]] std::vector<nlohmann::json> coverCommands(const CoverCommand &command, const Cover &current, const nlohmann::json &main);
// The translation for the device's kind; throws DomilaError for a command of another kind.
[[nodiscard]] std::vector<nlohmann::json> commandsFor(const DeviceCommand &command, const Device &current, const nlohmann::json &main);

} // namespace domila::smartthings
