#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

// Number conversions for values that come from the Tuya service: never undefined, whatever it sends.
namespace domila::tuyanumbers {

// A JSON number as a whole number (fractions cut off, limited to the 64-bit range); no value otherwise.
[[nodiscard]] std::optional<std::int64_t> wholeNumber(const nlohmann::json &value);
// Rounded with halves away from zero and limited to the 64-bit range; not-a-number gives 0.
[[nodiscard]] std::int64_t rounded(double value);

} // namespace domila::tuyanumbers
