/*
 * Keeps a fake service's codes and tokens in memory, with one mutex guarding all that changes, so
 * server threads and the test can call in together. A code from code() is traded by redeem(), and
 * the refresh token that gives goes to renew(); issue() skips the code. All three end in grant(),
 * which records the new tokens before they are returned, so accepts() knows an access token by the
 * time a client has it.
 */
#include "support/faketokenendpoint.h"

#include <thread>

namespace domila::test {

using nlohmann::json;

// Reads the lifetime from m_rules, as rules has been moved from by then; this relies on m_rules
// being declared before m_lifetime.
FakeTokenEndpoint::FakeTokenEndpoint(TokenRules rules)
    : m_rules(std::move(rules))
    , m_lifetime(m_rules.lifetime)
{
}

void FakeTokenEndpoint::setLifetime(int seconds)
{
    std::lock_guard lock(m_mutex);
    m_lifetime = seconds;
}

void FakeTokenEndpoint::setDelay(std::chrono::milliseconds delay)
{
    std::lock_guard lock(m_mutex);
    m_delay = delay;
}

void FakeTokenEndpoint::wait() const
{
    std::chrono::milliseconds delay;
    {
        std::lock_guard lock(m_mutex);
        delay = m_delay;
    }
    // Sleeps with the mutex released, so other calls go on during a slow answer.
    std::this_thread::sleep_for(delay);
}

void FakeTokenEndpoint::accept(const std::string &token)
{
    std::lock_guard lock(m_mutex);
    m_accepted.insert(token);
}

bool FakeTokenEndpoint::accepts(const std::string &token) const
{
    std::lock_guard lock(m_mutex);
    return m_accepted.contains(token);
}

std::string FakeTokenEndpoint::code(const std::string &boundTo)
{
    std::lock_guard lock(m_mutex);
    const std::string code = "code-" + std::to_string(m_codes.size() + 1);
    m_codes[code] = boundTo;
    return code;
}

std::optional<json> FakeTokenEndpoint::redeem(const std::string &code, const std::string &boundTo, const std::string &clientId)
{
    std::lock_guard lock(m_mutex);
    const auto found = m_codes.find(code);
    if (found == m_codes.end() || found->second != boundTo)
        return std::nullopt;
    m_codes.erase(found);
    return grant(clientId, true);
}

std::optional<json> FakeTokenEndpoint::renew(const std::string &refreshToken, const std::string &clientId)
{
    std::lock_guard lock(m_mutex);
    const auto found = m_refreshTokens.find(refreshToken);
    if (found == m_refreshTokens.end() || found->second != clientId)
        return std::nullopt;
    // The refresh token stays valid, and lastRefreshToken() still returns it.
    if (m_rules.renewal == TokenRules::Renewal::keepsRefreshToken)
        return grant(clientId, false);
    // Spent: after refresh-1 is renewed into refresh-2, a second try with refresh-1 gets nothing.
    m_refreshTokens.erase(found);
    return grant(clientId, true);
}

json FakeTokenEndpoint::issue(const std::string &clientId)
{
    std::lock_guard lock(m_mutex);
    return grant(clientId, true);
}

std::string FakeTokenEndpoint::lastAccessToken() const
{
    std::lock_guard lock(m_mutex);
    return m_lastAccessToken;
}

std::string FakeTokenEndpoint::lastRefreshToken() const
{
    std::lock_guard lock(m_mutex);
    return m_lastRefreshToken;
}

// Takes no lock, since std::mutex cannot be locked twice by one thread. Both tokens share a
// number: issue() gives access-1 and refresh-1, a renewal that keeps the token gives access-2
// alone, and the next issue() gives access-3 and refresh-3.
json FakeTokenEndpoint::grant(const std::string &clientId, bool withRefreshToken)
{
    ++m_issued;
    m_lastAccessToken = "access-" + std::to_string(m_issued);
    m_accepted.insert(m_lastAccessToken);
    // Starts from the extra fields, so a token field of the same name replaces them.
    json tokens = m_rules.extra;
    tokens["access_token"] = m_lastAccessToken;
    tokens["token_type"] = m_rules.tokenType;
    // Zero is still sent, as a token that expires at once.
    if (m_lifetime >= 0)
        tokens["expires_in"] = m_lifetime;
    if (withRefreshToken) {
        m_lastRefreshToken = "refresh-" + std::to_string(m_issued);
        m_refreshTokens[m_lastRefreshToken] = clientId;
        tokens["refresh_token"] = m_lastRefreshToken;
    }
    return tokens;
}

} // namespace domila::test
