#pragma once

#include "core/connectors/hue/huehome.h"
#include "core/model/device.h"

#include <nlohmann/json.hpp>

#include <set>
#include <vector>

namespace domila::HueSensors {

// The "data" arrays of the resources a bridge's sensors are read from.
struct Readings {
    std::vector<nlohmann::json> devices;
    std::vector<nlohmann::json> temperatures;
    std::vector<nlohmann::json> motions;
    std::vector<nlohmann::json> contacts;
    std::vector<nlohmann::json> powers;
};

// One sensor for each device that owns a temperature, motion or contact reading, named after the device and in
// its room; offline when the device's connectivity is down. A battery level alone, as a dimmer switch has, makes
// no sensor. In the order of the device listing.
[[nodiscard]] std::vector<Sensor> sensors(const Readings &readings, const std::set<std::string> &offlineOwners, const HueHome &home);

} // namespace domila::HueSensors
