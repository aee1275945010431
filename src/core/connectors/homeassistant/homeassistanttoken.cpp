/*
 * Gives TokenRenewal::current one callable that tells whether the tokens are due and one that
 * fetches new ones, then returns the secret of the record that comes back.
 */
#include "core/connectors/homeassistant/homeassistanttoken.h"

#include "core/connectors/homeassistant/homeassistantauth.h"
#include "core/model/domilaerror.h"
#include "core/oauth/tokenrenewal.h"

namespace domila {

std::string freshHomeAssistantToken(const ConnectionConfig &connection, const std::string &base)
{
    const ConnectionConfig current = TokenRenewal::current(connection, [](const ConnectionConfig &record) { return tokensDue(record); }, [&base](const ConnectionConfig &due) {
        // A record without a "client_id" passes an empty one.
        return HomeAssistantAuth::refresh(due.settings.at("refresh_token"), base, due.setting("client_id").value_or(""));
    });
    // An empty secret counts as missing.
    if (!current.secret || current.secret->empty())
        throw DomilaError::message(connection.name + ": Home Assistant token missing.");
    return *current.secret;
}

} // namespace domila
