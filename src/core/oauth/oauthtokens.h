#pragma once

#include "core/connections/connectionconfig.h"

#include <chrono>
#include <optional>
#include <string>

namespace domila {

// What a successful token request yields.
struct OAuthTokens {
    std::string accessToken;
    // Absent when the server sent none.
    std::optional<std::string> refreshToken;
    std::chrono::system_clock::time_point expiresAt;
    bool operator==(const OAuthTokens &) const = default;
};

// How long before the expiry a token is renewed.
inline constexpr std::chrono::seconds renewalMargin{60};

// Writes tokens into a signed-in connection: the access token as its secret, the settings
// "refresh_token" (removed when there is none) and "expires_at" (seconds since 1970 as decimal text).
void applyTokens(ConnectionConfig &connection, const OAuthTokens &tokens);

// True when the connection signed in through the browser and its access token expires within margin.
// A pasted token, or an "expires_at" that does not read as a number, is never due.
[[nodiscard]] bool tokensDue(const ConnectionConfig &connection,
                             std::chrono::system_clock::time_point now = std::chrono::system_clock::now(),
                             std::chrono::seconds margin = renewalMargin);

// "expires_at" as stored: the decimal text of a double with its fractional part, e.g. "1718000000.25".
[[nodiscard]] std::string expiryText(std::chrono::system_clock::time_point expiresAt);
[[nodiscard]] std::optional<double> expirySeconds(const std::string &text);

} // namespace domila
