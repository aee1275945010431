#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace domila {

// Where a Tuya project's data centre answers: "https://" and its OpenAPI host for "us", "eu", "in"
// or "cn", or DOMILA_TUYA_API_URL for all of them when that is set; no value for any other region.
[[nodiscard]] std::optional<std::string> tuyaBaseURL(const std::string &region);

// The data center a new connection starts with for the user's region (an ISO 3166 code): China's own,
// Europe's for Europe, else the Americas'.
[[nodiscard]] std::string tuyaDataCenterFor(std::string_view region);

} // namespace domila
