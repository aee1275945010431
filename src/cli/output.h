#pragma once

#include "core/connections/connectionconfig.h"
#include "core/hub/devicehub.h"

#include <nlohmann/json.hpp>

#include <iosfwd>

namespace domila::cli {

// A device as scripts read it: its record's JSON form plus "kind".
[[nodiscard]] nlohmann::json deviceJson(const Device &device);
[[nodiscard]] nlohmann::json listingJson(const HubListing &listing);
// Never carries a secret.
[[nodiscard]] nlohmann::json connectionJson(const ConnectionConfig &connection);

void printDevice(std::ostream &out, const Device &device);
void printListing(std::ostream &out, const HubListing &listing);
void printConnection(std::ostream &out, const ConnectionConfig &connection);

} // namespace domila::cli
