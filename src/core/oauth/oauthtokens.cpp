/*
 * Moves tokens into the text settings of a connection and decides from those settings when they
 * need renewing. applyTokens writes the expiry through expiryText and tokensDue reads it back
 * through expirySeconds, so a change to the format has to be made in both.
 */
#include "core/oauth/oauthtokens.h"

#include <charconv>

namespace domila {

namespace {

double secondsSince1970(std::chrono::system_clock::time_point moment)
{
    return std::chrono::duration<double>(moment.time_since_epoch()).count();
}

} // namespace

void applyTokens(ConnectionConfig &connection, const OAuthTokens &tokens)
{
    connection.secret = tokens.accessToken;
    if (tokens.refreshToken)
        connection.settings["refresh_token"] = *tokens.refreshToken;
    else
        connection.settings.erase("refresh_token");
    connection.settings["expires_at"] = expiryText(tokens.expiresAt);
}

bool tokensDue(const ConnectionConfig &connection, std::chrono::system_clock::time_point now, std::chrono::seconds margin)
{
    const auto expiresAt = connection.settings.find("expires_at");
    if (!connection.settings.contains("refresh_token") || expiresAt == connection.settings.end())
        return false;
    const auto seconds = expirySeconds(expiresAt->second);
    // With an expiry of 1000 and a margin of 60, tokens are due from just after 940 on; at exactly
    // 940 they are not.
    return seconds && secondsSince1970(now) > *seconds - static_cast<double>(margin.count());
}

std::string expiryText(std::chrono::system_clock::time_point expiresAt)
{
    char buffer[64];
    // Fixed notation, shortest text that reads back as the same double.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, secondsSince1970(expiresAt), std::chars_format::fixed).ptr;
    std::string text(buffer, end);
    // A whole number comes out without a point, so 1718000000 becomes "1718000000.0".
    if (text.find('.') == std::string::npos)
        text += ".0";
    return text;
}

std::optional<double> expirySeconds(const std::string &text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "12x" stops at the x and an empty text is an error, so
    // both give no value.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace domila
