#pragma once

#include <optional>
#include <string>

namespace domila {

// Where a Tuya project's data centre answers: "https://" and its OpenAPI host for "us", "eu", "in"
// or "cn", or DOMILA_TUYA_API_URL for all of them when that is set; no value for any other region.
[[nodiscard]] std::optional<std::string> tuyaBaseURL(const std::string &region);

} // namespace domila
