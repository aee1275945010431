/*
 * Hands out a usable SmartThings token by giving TokenRenewal::current a test for when the record
 * is due and the request that renews it, then returning the secret of the record that comes back.
 */
#include "core/connectors/smartthings/smartthingstoken.h"

#include "core/connectors/smartthings/smartthingsauth.h"
#include "core/model/domilaerror.h"
#include "core/oauth/tokenrenewal.h"

namespace domila {

namespace {

OAuthTokens renewed(const ConnectionConfig &due)
{
    const std::string &refreshToken = due.settings.at("refresh_token");
    const std::string &clientId = due.settings.at("client_id");
    OAuthTokens tokens = SmartThingsAuth::tokenRequest(clientId, due.settings.at("client_secret"),
                                                       {{"grant_type", "refresh_token"}, {"refresh_token", refreshToken}, {"client_id", clientId}});
    // An answer without a refresh token keeps the one just used, so the result still holds what
    // the next renewal needs.
    if (!tokens.refreshToken)
        tokens.refreshToken = refreshToken;
    return tokens;
}

} // namespace

bool smartThingsTokenDue(const ConnectionConfig &connection, std::chrono::system_clock::time_point now)
{
    // A connection without both client settings counts as not due, because renewed() reads them
    // with at(), which throws on an absent key.
    return connection.settings.contains("client_id") && connection.settings.contains("client_secret")
        && tokensDue(connection, now, SmartThingsAuth::renewalMargin);
}

std::string freshSmartThingsToken(const ConnectionConfig &connection)
{
    const ConnectionConfig current = TokenRenewal::current(connection, [](const ConnectionConfig &record) { return smartThingsTokenDue(record); }, renewed);
    if (!current.secret || current.secret->empty())
        throw DomilaError::message(connection.name + ": SmartThings token missing.");
    return *current.secret;
}

} // namespace domila
