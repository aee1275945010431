#pragma once

#include "core/net/urlcoding.h"
#include "core/oauth/oauthtokens.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace domila {

// Home Assistant's OAuth 2 authorization-code flow. Stateless; every address is the server's base URL.
namespace HomeAssistantAuth {

// Who signs in and where the browser comes back. A desktop program has no web page of its own, so it
// listens on the loopback address (RFC 8252): Home Assistant accepts a redirect on the client id's own
// host and port without fetching anything. A refresh token only works with the client id it was issued to.
struct Client {
    std::string clientId;
    std::string redirectURI;
};

inline constexpr std::string_view callbackPath = "/auth/homeassistant";
// Home Assistant's default local address, shown to people as an example of what to type.
inline constexpr std::string_view exampleAddress = "http://homeassistant.local:8123";

// What people are told when what they typed is no server address.
[[nodiscard]] std::string typedAddressMessage();

[[nodiscard]] Client loopbackClient(std::uint16_t port);

// The page to open in the browser: "auth/authorize" with response_type, client_id, redirect_uri and state.
[[nodiscard]] std::string authorizeURL(const std::string &base, const std::string &state, const Client &client);

// The authorization code of the browser's callback; the state is checked first. Throws DomilaError.
[[nodiscard]] std::string code(const std::string &callbackURL, const std::string &expectedState);

// Token requests; each throws DomilaError with the server's reason.
[[nodiscard]] OAuthTokens exchange(const std::string &code, const std::string &base, const std::string &clientId);
// Keeps the refresh token that was sent when the answer carries none.
[[nodiscard]] OAuthTokens refresh(const std::string &refreshToken, const std::string &base, const std::string &clientId);
[[nodiscard]] OAuthTokens tokenRequest(const std::string &base, const std::vector<urlquery::Item> &form);

} // namespace HomeAssistantAuth

} // namespace domila
