/*
 * Supplies the steps of the SmartThings browser sign-in: appCredentials finds the registration,
 * authorizeURL builds the page to open, code takes the authorization code out of the callback, and
 * tokenRequest exchanges a form for tokens. The state passed to authorizeURL must be passed to
 * code again as the expected one.
 */
#include "core/connectors/smartthings/smartthingsauth.h"

#include "core/connectors/smartthings/smartthingsconnector.h"
#include "core/model/domilaerror.h"
#include "core/net/basicauthorization.h"
#include "core/net/programsetting.h"
#include "core/net/urlcoding.h"
#include "core/net/weburl.h"
#include "core/oauth/callbackcode.h"
#include "core/oauth/tokenendpoint.h"

#include <memory>

namespace domila::SmartThingsAuth {

namespace {

constexpr double defaultLifetime = 86400;

// The API's server with the given path in place of the API's own.
std::optional<std::string> onApiServer(const char *path)
{
    const std::string api = SmartThingsConnector::apiURL();
    // The smart pointer frees the handle on each return path. curl_url gives null when it cannot
    // allocate, hence the test before use.
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), curl_url_cleanup);
    // The tests stop at the first failure. Setting a part to null removes it, so an API address
    // ending in "/v1?x=1" comes out ending in "/oauth/authorize".
    if (!parseWebUrl(api) || !url || curl_url_set(url.get(), CURLUPART_URL, api.c_str(), 0) != CURLUE_OK
        || curl_url_set(url.get(), CURLUPART_PATH, path, 0) != CURLUE_OK || curl_url_set(url.get(), CURLUPART_QUERY, nullptr, 0) != CURLUE_OK
        || curl_url_set(url.get(), CURLUPART_FRAGMENT, nullptr, 0) != CURLUE_OK)
        return std::nullopt;
    return urlPart(url.get(), CURLUPART_URL);
}

} // namespace

std::optional<AppCredentials> appCredentials()
{
    auto id = programSetting("DOMILA_SMARTTHINGS_CLIENT_ID");
    auto secret = programSetting("DOMILA_SMARTTHINGS_CLIENT_SECRET");
    auto redirect = programSetting("DOMILA_SMARTTHINGS_REDIRECT_URL");
    if (!id || !secret || !redirect)
        return std::nullopt;
    return AppCredentials{std::move(*id), std::move(*secret), std::move(*redirect)};
}

std::string authorizeURL(const std::string &clientId, const std::string &state, const std::string &redirectURI)
{
    // This page follows the API address setting, while tokenURL reads a setting of its own, so
    // moving one does not move the other.
    const auto page = onApiServer("/oauth/authorize");
    if (!page)
        throw DomilaError::message("DOMILA_SMARTTHINGS_API_URL is not a web address.");
    return *page + "?"
        + urlquery::encoded({{"client_id", clientId}, {"response_type", "code"}, {"redirect_uri", redirectURI}, {"scope", std::string(scope)}, {"state", state}});
}

std::string tokenURL()
{
    return programSetting("DOMILA_SMARTTHINGS_AUTH_URL").value_or(std::string(defaultTokenURL));
}

OAuthTokens tokenRequest(const std::string &clientId, const std::string &clientSecret, const std::vector<urlquery::Item> &form)
{
    // The client's id and secret travel in the header; the body holds just the items the caller
    // put in the form.
    return requestTokens({.method = "POST",
                          .url = tokenURL(),
                          .headers = {{"Content-Type", "application/x-www-form-urlencoded"}, {"Authorization", basicAuthorization(clientId, clientSecret)}},
                          .body = urlquery::encoded(form)},
                         "SmartThings", defaultLifetime);
}

std::string code(const std::string &callbackURL, const std::string &expectedState)
{
    return callbackCode(callbackURL, expectedState, "SmartThings");
}

} // namespace domila::SmartThingsAuth
