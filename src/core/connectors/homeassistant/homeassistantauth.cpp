/*
 * Builds the addresses and token requests of the browser sign-in. A caller makes a client for its
 * listening port, opens authorizeURL(), passes the callback through code() and trades the result
 * in exchange(); refresh() later renews the tokens. Nothing is kept here between the steps, so the
 * caller has to carry the state and the client id along.
 */
#include "core/connectors/homeassistant/homeassistantauth.h"

#include "core/oauth/callbackcode.h"
#include "core/oauth/tokenendpoint.h"

#include <stdexcept>

namespace domila::HomeAssistantAuth {

namespace {

constexpr double defaultLifetime = 1800;

// Raises std::invalid_argument for a base that cannot take the path, so typed input needs checking
// before it gets here.
std::string endpoint(const std::string &base, std::string_view path)
{
    auto address = urlquery::appendingPath(base, path);
    if (!address)
        throw std::invalid_argument("not an absolute address: " + base);
    return *address;
}

} // namespace

std::string typedAddressMessage()
{
    return "Enter an address like " + std::string(exampleAddress);
}

Client loopbackClient(std::uint16_t port)
{
    // Both values grow from one origin, so they cannot differ in host or port: with port 8400 the
    // client id ends in ":8400/" and the redirect in ":8400/auth/homeassistant".
    const std::string origin = "http://127.0.0.1:" + std::to_string(port);
    return {origin + "/", origin + std::string(callbackPath)};
}

std::string authorizeURL(const std::string &base, const std::string &state, const Client &client)
{
    return endpoint(base, "auth/authorize") + "?"
        + urlquery::encoded({{"response_type", "code"}, {"client_id", client.clientId}, {"redirect_uri", client.redirectURI}, {"state", state}});
}

std::string code(const std::string &callbackURL, const std::string &expectedState)
{
    return callbackCode(callbackURL, expectedState, "Home Assistant");
}

OAuthTokens exchange(const std::string &code, const std::string &base, const std::string &clientId)
{
    return tokenRequest(base, {{"grant_type", "authorization_code"}, {"code", code}, {"client_id", clientId}});
}

OAuthTokens refresh(const std::string &refreshToken, const std::string &base, const std::string &clientId)
{
    OAuthTokens tokens = tokenRequest(base, {{"grant_type", "refresh_token"}, {"refresh_token", refreshToken}, {"client_id", clientId}});
    // Without this, a caller storing the returned tokens would lose the means to renew them again.
    if (!tokens.refreshToken)
        tokens.refreshToken = refreshToken;
    return tokens;
}

OAuthTokens tokenRequest(const std::string &base, const std::vector<urlquery::Item> &form)
{
    return requestTokens({.method = "POST",
                          .url = endpoint(base, "auth/token"),
                          .headers = {{"Content-Type", "application/x-www-form-urlencoded"}},
                          .body = urlquery::encoded(form)},
                         "Home Assistant", defaultLifetime);
}

} // namespace domila::HomeAssistantAuth
