/*
 * Turns pasted text into a connection's secret, doing every check before the first change so that
 * a throw leaves the connection untouched.
 */
#include "core/connectors/smartthings/smartthingspersonaltoken.h"

#include "core/model/domilaerror.h"

namespace domila {

void usePersonalToken(ConnectionConfig &connection, std::string_view pasted)
{
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const auto first = pasted.find_first_not_of(blanks);
    // Once a first non-blank exists a last one does too: "  ab\n" gives positions 2 and 3, hence
    // length 2.
    const std::string_view token = first == std::string_view::npos ? std::string_view() : pasted.substr(first, pasted.find_last_not_of(blanks) - first + 1);
    if (token.empty() || token.find(' ') != std::string_view::npos)
        throw DomilaError::message(std::string(missingSmartThingsToken));
    connection.secret = std::string(token);
    for (const char *key : {"refresh_token", "expires_at", "client_id", "client_secret"})
        connection.settings.erase(key);
}

} // namespace domila
