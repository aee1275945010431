#pragma once

#include "core/connections/connectionconfig.h"

#include <chrono>
#include <string>

namespace domila {

// The token provider of a SmartThings connection: a personal token as it is; a signed-in connection's
// access token, renewed first when it expires within five minutes, the renewal written back to the
// connection store. Renewals of one connection take turns across processes: SmartThings replaces the
// refresh token each time, so a second renewal with the same one would sign the connection out.
// Reads the given record and never changes it. Throws DomilaError, "<name>: SmartThings token
// missing." when there is no token at all.
[[nodiscard]] std::string freshSmartThingsToken(const ConnectionConfig &connection);

// True when the record signed in through the browser, holds what renewing takes, and is due.
[[nodiscard]] bool smartThingsTokenDue(const ConnectionConfig &connection,
                                       std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

} // namespace domila
