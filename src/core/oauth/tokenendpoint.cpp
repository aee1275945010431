/*
 * Performs a token request over the shared HTTP session and turns the JSON answer into tokens with
 * an absolute expiry time, or throws a DomilaError that names the service and the reason.
 */
#include "core/oauth/tokenendpoint.h"

#include "core/model/domilaerror.h"
#include "core/model/jsonlenient.h"
#include "core/model/jsontext.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace domila {

namespace {

using nlohmann::json;

// Far beyond any real lifetime; keeps an absurd "expires_in" from overflowing the clock.
constexpr double longestLifetime = 1e9;

double lifetime(const json &answer, double defaultLifetime)
{
    const auto seconds = lenient::number(answer, "expires_in");
    if (!seconds)
        return defaultLifetime;
    // NaN would pass through std::clamp, so non-finite numbers take the default first. A value of
    // 1e12 becomes 1e9.
    return std::isfinite(*seconds) ? std::clamp(*seconds, -longestLifetime, longestLifetime) : defaultLifetime;
}

} // namespace

OAuthTokens requestTokens(const HttpSession::Request &request, std::string_view service, double defaultLifetime)
{
    const auto response = HttpSession::shared()->perform(request);
    checkTransfer(response, service);
    // Read once the answer is in, so the lifetime counts from its arrival.
    const auto now = std::chrono::system_clock::now();
    json answer = parseJson(response.body);
    // Any other JSON value becomes an empty object, so the lookups below find nothing and the
    // failure reports the HTTP status.
    if (!answer.is_object())
        answer = json::object();

    const auto accessToken = lenient::text(answer, "access_token");
    if (response.status >= 200 && response.status <= 299 && accessToken) {
        const auto expiresIn = std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(lifetime(answer, defaultLifetime)));
        return {*accessToken, lenient::text(answer, "refresh_token"), now + expiresIn};
    }
    // Also reached by a 2xx answer without an access token. The most specific text wins:
    // "error_description", then "error", then for example "HTTP 502".
    const std::string reason = lenient::text(answer, "error_description")
                                   .value_or(lenient::text(answer, "error").value_or("HTTP " + std::to_string(response.status)));
    throw DomilaError::message(std::string(service) + " sign-in failed: " + reason);
}

} // namespace domila
