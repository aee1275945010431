/*
 * Signs in to a Home Assistant server with the OAuth authorization code flow. loopbackClient and
 * authorizeURL build the address to open, and code checks the callback that comes back before
 * handing out the authorization code. exchange and refresh differ only in the form they send: both
 * end in tokenRequest, which posts it and turns the JSON answer into tokens with an absolute
 * expiry time. Nothing is kept between calls, so the caller holds the state, client id and tokens.
 */
#include "core/signin/homeassistantauth.h"

#include "core/connections/httpsession.h"
#include "core/model/domilaerror.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace domila::HomeAssistantAuth {

using nlohmann::json;

namespace {

constexpr double defaultLifetime = 1800;
// Far beyond any real lifetime; keeps an absurd "expires_in" from overflowing the clock.
constexpr double longestLifetime = 1e9;

std::string endpoint(const std::string &base, std::string_view path)
{
    auto address = urlquery::appendingPath(base, path);
    if (!address)
        throw std::invalid_argument("not an absolute address: " + base);
    return *address;
}

// A member of another type counts as missing, so a null or a number in the server's answer does
// not throw.
std::optional<std::string> stringMember(const json &object, const char *key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? std::optional(it->get<std::string>()) : std::nullopt;
}

// Seconds until the access token expires. A missing or non-numeric value gives 1800, and 5e12 is
// cut to 1e9. A negative value stays negative, which puts the expiry in the past.
double lifetime(const json &answer)
{
    const auto it = answer.find("expires_in");
    if (it == answer.end() || !it->is_number())
        return defaultLifetime;
    const double seconds = it->get<double>();
    return std::isfinite(seconds) ? std::clamp(seconds, -longestLifetime, longestLifetime) : defaultLifetime;
}

} // namespace

Client loopbackClient(std::uint16_t port)
{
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
    const auto items = urlquery::items(callbackURL);
    // A callback without a state yields nullopt, which also differs from the expected text.
    // Checking before the code is read refuses the callback of another sign-in attempt even when
    // it carries a code.
    if (urlquery::firstValue(items, "state") != expectedState)
        throw DomilaError::message("Sign-in was interrupted. Please try again.");
    auto code = urlquery::firstValue(items, "code");
    if (!code)
        throw DomilaError::message("Home Assistant did not return an authorization code.");
    return *code;
}

OAuthTokens exchange(const std::string &code, const std::string &base, const std::string &clientId)
{
    return tokenRequest(base, {{"grant_type", "authorization_code"}, {"code", code}, {"client_id", clientId}});
}

OAuthTokens refresh(const std::string &refreshToken, const std::string &base, const std::string &clientId)
{
    OAuthTokens tokens = tokenRequest(base, {{"grant_type", "refresh_token"}, {"refresh_token", refreshToken}, {"client_id", clientId}});
    // The answer to a refresh may leave out the refresh token, meaning the old one goes on being
    // used. Without this the caller would get tokens that cannot be renewed.
    if (!tokens.refreshToken)
        tokens.refreshToken = refreshToken;
    return tokens;
}

OAuthTokens tokenRequest(const std::string &base, const std::vector<urlquery::Item> &form)
{
    const auto response = HttpSession::shared()->perform({.method = "POST",
                                                          .url = endpoint(base, "auth/token"),
                                                          .headers = {{"Content-Type", "application/x-www-form-urlencoded"}},
                                                          .body = urlquery::encoded(form)});
    if (response.error)
        throw DomilaError::message("Home Assistant unreachable: " + *response.error);
    const auto now = std::chrono::system_clock::now();
    json answer = json::parse(response.body, nullptr, false);
    // parse is told not to throw, so an HTML error page gives a discarded value. With an empty
    // object instead, the lookups below find nothing and the failure reads, for example, "HTTP
    // 502".
    if (!answer.is_object())
        answer = json::object();

    const auto accessToken = stringMember(answer, "access_token");
    // A success status without a usable access token is a failure too and falls through to the
    // error text.
    if (response.status >= 200 && response.status <= 299 && accessToken) {
        const auto expiresIn = std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(lifetime(answer)));
        return {*accessToken, stringMember(answer, "refresh_token"), now + expiresIn};
    }
    const std::string reason = stringMember(answer, "error_description")
                                   .value_or(stringMember(answer, "error").value_or("HTTP " + std::to_string(response.status)));
    throw DomilaError::message("Home Assistant sign-in failed: " + reason);
}

} // namespace domila::HomeAssistantAuth
