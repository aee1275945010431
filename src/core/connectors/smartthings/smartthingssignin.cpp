/*
 * Runs the OAuth authorization code flow for a SmartThings connection. The redirect address picks
 * the callback that will receive the browser's answer; the answer yields a code, the code is
 * exchanged for tokens, and these are written into the connection that is returned. The steps
 * depend on each other in that order, and a throw in any of them ends the sign-in with no
 * connection returned.
 */
#include "core/connectors/smartthings/smartthingssignin.h"

#include "core/net/urlcoding.h"
#include "core/oauth/loopbackcallback.h"
#include "core/oauth/schemecallback.h"
#include "core/oauth/websignin.h"

#include <charconv>
#include <memory>

namespace domila {

namespace {

struct LoopbackAddress {
    std::uint16_t port = 0;
    std::string path;
};

// Gives nothing for any address that the loopback listener cannot serve, which sends callbackFor
// to the scheme callback.
std::optional<LoopbackAddress> loopbackAddress(const std::string &redirectURI)
{
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), curl_url_cleanup);
    if (!url || curl_url_set(url.get(), CURLUPART_URL, redirectURI.c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    const auto scheme = urlPart(url.get(), CURLUPART_SCHEME);
    const auto host = urlPart(url.get(), CURLUPART_HOST);
    const auto port = urlPart(url.get(), CURLUPART_PORT);
    if (scheme != "http" || (host != "127.0.0.1" && host != "localhost") || !port)
        return std::nullopt;
    LoopbackAddress address{.path = urlPart(url.get(), CURLUPART_PATH).value_or("/")};
    const auto [end, error] = std::from_chars(port->data(), port->data() + port->size(), address.port);
    // The whole text must be a number that fits 16 bits, and zero is refused since a browser
    // cannot come back to it.
    if (error != std::errc() || end != port->data() + port->size() || address.port == 0)
        return std::nullopt;
    return address;
}

std::unique_ptr<SignInCallback> callbackFor(const std::string &redirectURI)
{
    if (const auto loopback = loopbackAddress(redirectURI))
        return std::make_unique<LoopbackCallback>(loopback->path, loopback->port);
    return std::make_unique<SchemeCallback>();
}

} // namespace

ConnectionConfig signInToSmartThings(ConnectionConfig connection, const SmartThingsAuth::AppCredentials &credentials, WebSignIn &signIn,
                                     const std::function<void(const std::string &address)> &opening)
{
    // A fresh random value for each sign-in, put into the address and given to
    // SmartThingsAuth::code along with the answer, to tie the two together.
    const std::string state = Uuid::random().toString();
    const auto callback = callbackFor(credentials.redirectURI);
    const std::string address = SmartThingsAuth::authorizeURL(credentials.id, state, credentials.redirectURI);
    // Calling an empty std::function would throw, and the declaration's default is an empty one.
    if (opening)
        opening(address);
    const std::string code = SmartThingsAuth::code(signIn.start(address, *callback), state);
    // OAuth requires the redirect address here to be the same as the one in the authorization
    // address, so both come from credentials.
    const OAuthTokens tokens = SmartThingsAuth::tokenRequest(
        credentials.id, credentials.secret,
        {{"grant_type", "authorization_code"}, {"code", code}, {"client_id", credentials.id}, {"redirect_uri", credentials.redirectURI}});
    connection.settings["client_id"] = credentials.id;
    connection.settings["client_secret"] = credentials.secret;
    applyTokens(connection, tokens);
    return connection;
}

} // namespace domila
