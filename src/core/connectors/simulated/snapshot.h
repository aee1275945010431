#pragma once

#include "core/model/device.h"

#include <nlohmann/json.hpp>

namespace domila {

// The whole demo world of one demo connection.
struct Snapshot {
    AirConditioner ac;
    Television tv;
    bool operator==(const Snapshot &) const = default;

    // The world a fresh demo connection starts with.
    [[nodiscard]] static Snapshot makeDefault();
};

void to_json(nlohmann::json &j, const Snapshot &value);
void from_json(const nlohmann::json &j, Snapshot &value);

} // namespace domila
