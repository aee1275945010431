/*
 * Performs one token request and turns its answer into OAuthTokens or an exception. The transfer
 * is checked before the body is parsed, and a parsed body that is not an object is replaced by an
 * empty one, so the lookups after it find nothing and the error falls back to the HTTP status.
 */
#include "core/oauth/tokenendpoint.h"

#include "core/model/domilaerror.h"
#include "core/model/jsontext.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace domila {

namespace {

using nlohmann::json;

// Far beyond any real lifetime; keeps an absurd "expires_in" from overflowing the clock.
constexpr double longestLifetime = 1e9;

// A member of another type counts as absent; get<std::string> would throw on a null or a number.
std::optional<std::string> stringMember(const json &object, const char *key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? std::optional(it->get<std::string>()) : std::nullopt;
}

// 3600 stays as it is and 1e12 is cut to 1e9. A quoted "3600" is not a number and gives the
// default.
double lifetime(const json &answer, double defaultLifetime)
{
    const auto it = answer.find("expires_in");
    if (it == answer.end() || !it->is_number())
        return defaultLifetime;
    const double seconds = it->get<double>();
    return std::isfinite(seconds) ? std::clamp(seconds, -longestLifetime, longestLifetime) : defaultLifetime;
}

} // namespace

OAuthTokens requestTokens(const HttpSession::Request &request, std::string_view service, double defaultLifetime)
{
    const auto response = HttpSession::shared()->perform(request);
    checkTransfer(response, service);
    // The lifetime is counted from the moment the answer is in, not from when the request was
    // sent.
    const auto now = std::chrono::system_clock::now();
    json answer = parseJson(response.body);
    if (!answer.is_object())
        answer = json::object();

    const auto accessToken = stringMember(answer, "access_token");
    // A 2xx answer without a string token also ends in the error below.
    if (response.status >= 200 && response.status <= 299 && accessToken) {
        const auto expiresIn = std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(lifetime(answer, defaultLifetime)));
        return {*accessToken, stringMember(answer, "refresh_token"), now + expiresIn};
    }
    const std::string reason = stringMember(answer, "error_description")
                                   .value_or(stringMember(answer, "error").value_or("HTTP " + std::to_string(response.status)));
    throw DomilaError::message(std::string(service) + " sign-in failed: " + reason);
}

} // namespace domila
