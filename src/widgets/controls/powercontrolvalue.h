#pragma once

#include <optional>
#include <string>

namespace domila {

// What a power toggle shows: whose power, under which title, and whether it is on.
struct PowerControlValue {
    // Absent only in the preview of a toggle with no device chosen.
    std::optional<std::string> id;
    std::string name;
    bool isOn = false;
    bool operator==(const PowerControlValue &) const = default;
};

} // namespace domila
