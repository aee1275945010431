#pragma once

#include "core/net/urlcoding.h"
#include "core/oauth/oauthtokens.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace domila {

// SmartThings' OAuth 2 authorization-code flow with the program's own client registration. Stateless.
namespace SmartThingsAuth {

// The program's registration, from the program settings DOMILA_SMARTTHINGS_CLIENT_ID,
// DOMILA_SMARTTHINGS_CLIENT_SECRET and DOMILA_SMARTTHINGS_REDIRECT_URL (the relay page that sends the
// browser on to "domila:", or a loopback address of the user's own registration).
struct AppCredentials {
    std::string id;
    std::string secret;
    std::string redirectURI;
};

inline constexpr std::string_view defaultTokenURL = "https://auth-global.api.smartthings.com/oauth/token";
// Where people make a personal access token instead.
inline constexpr std::string_view tokenPage = "https://account.smartthings.com/tokens";
inline constexpr std::string_view scope = "r:devices:* x:devices:*";
// How long before the expiry a SmartThings token is renewed.
inline constexpr std::chrono::seconds renewalMargin{300};

// All three settings, or nothing: without them there is no browser sign-in.
[[nodiscard]] std::optional<AppCredentials> appCredentials();

// "oauth/authorize" on the API's server with client_id, response_type, redirect_uri, scope and state.
[[nodiscard]] std::string authorizeURL(const std::string &clientId, const std::string &state, const std::string &redirectURI);

// The token endpoint; DOMILA_SMARTTHINGS_AUTH_URL replaces it whole.
[[nodiscard]] std::string tokenURL();

// Posts the form with the client's Basic authorization. Throws DomilaError "SmartThings sign-in failed: …".
[[nodiscard]] OAuthTokens tokenRequest(const std::string &clientId, const std::string &clientSecret,
                                       const std::vector<urlquery::Item> &form);

// The authorization code of the browser's callback; the state is checked first. Throws DomilaError.
[[nodiscard]] std::string code(const std::string &callbackURL, const std::string &expectedState);

} // namespace SmartThingsAuth

} // namespace domila
