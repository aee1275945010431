#pragma once

#include "core/connections/connectionconfig.h"

#include <string>

namespace domila {

// The token provider of a Home Assistant connection: its access token, renewed first when it is about
// to expire (with the client id it signed in with), the renewal written back to the connection store.
// Reads the given record and never changes it. Throws DomilaError, "<name>: Home Assistant token
// missing." when there is no token at all.
[[nodiscard]] std::string freshHomeAssistantToken(const ConnectionConfig &connection, const std::string &base);

} // namespace domila
