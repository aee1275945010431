#pragma once

#include "core/connections/connectionconfig.h"

#include <string_view>

namespace domila {

// What pasted text without a token is told.
inline constexpr std::string_view missingSmartThingsToken = "Copy the token on the SmartThings page first.";

// Sets a pasted SmartThings personal access token as the connection's secret, trimmed of blanks and line
// breaks, and drops what a browser sign-in had left (client, refresh token, expiry): the connection now
// uses the token as it is. Throws DomilaError missingSmartThingsToken for text that is empty or
// holds a space, leaving the connection as it was.
void usePersonalToken(ConnectionConfig &connection, std::string_view pasted);

} // namespace domila
