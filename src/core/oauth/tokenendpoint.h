#pragma once

#include "core/net/httpsession.h"
#include "core/oauth/oauthtokens.h"

#include <string_view>

namespace domila {

// Posts one request to an OAuth token endpoint and reads its answer: tokens from a 2xx JSON object
// with a string "access_token" ("expires_in" seconds, defaultLifetime when absent). Otherwise throws
// DomilaError "<service> sign-in failed: " with "error_description", else "error", else "HTTP <status>";
// "<service> unreachable: …" when no answer came.
[[nodiscard]] OAuthTokens requestTokens(const HttpSession::Request &request, std::string_view service, double defaultLifetime);

} // namespace domila
