/*
 * Runs one browser sign-in from start to end: it listens on a local port, sends the user to the
 * server's authorization page, trades the returned code for tokens and writes them into the
 * connection.
 */
#include "core/connectors/homeassistant/homeassistantsignin.h"

#include "core/connectors/homeassistant/homeassistantauth.h"
#include "core/net/weburl.h"
#include "core/oauth/loopbackcallback.h"
#include "core/oauth/websignin.h"

namespace domila {

ConnectionConfig signInToHomeAssistant(ConnectionConfig connection, const std::string &base, WebSignIn &signIn,
                                       const std::function<void(const std::string &address)> &opening)
{
    // The same random value goes into the address and into the reading of the reply, which ties
    // the reply to this attempt.
    const std::string state = Uuid::random().toString();
    LoopbackCallback callback{std::string(HomeAssistantAuth::callbackPath)};
    // The listener must exist first, because the client is built from its port.
    const auto client = HomeAssistantAuth::loopbackClient(callback.port());
    const std::string address = HomeAssistantAuth::authorizeURL(base, state, client);
    if (opening)
        opening(address);
    const std::string code = HomeAssistantAuth::code(signIn.start(address, callback), state);
    const OAuthTokens tokens = HomeAssistantAuth::exchange(code, base, client.clientId);

    connection.settings["url"] = base;
    applyTokens(connection, tokens);
    // The refresh token works only with the client id it was issued to.
    connection.settings["client_id"] = client.clientId;
    const auto url = parseWebUrl(base);
    // Only the default name is replaced; a name the user chose stays.
    if (connection.name == homeAssistantName && url)
        connection.name = std::string(homeAssistantName) + " (" + url->host + ")";
    return connection;
}

} // namespace domila
