#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace domila::test {

// What one service's OAuth token endpoint does its own way.
struct TokenRules {
    // Whether a renewal keeps its refresh token and answers without one, or spends it and answers with its
    // successor.
    enum class Renewal { keepsRefreshToken, replacesRefreshToken };

    // "token_type" of every answer, spelt as the service spells it.
    std::string tokenType;
    // "expires_in" until setLifetime says otherwise.
    int lifetime = 0;
    Renewal renewal = Renewal::keepsRefreshToken;
    // Fields every answer carries besides the tokens, such as the scope granted.
    nlohmann::json extra = nlohmann::json::object();
};

// The token side of a fake service's OAuth: the codes its authorization hands out, the access and refresh
// tokens it trades them for ("access-1", "refresh-1", numbered in the order issued), and the access tokens
// its API takes. Checking the request and spelling the errors are left to each fake, which differ there.
class FakeTokenEndpoint {
public:
    explicit FakeTokenEndpoint(TokenRules rules);

    // "expires_in" of the tokens issued from now on; none when negative.
    void setLifetime(int seconds);
    // How long wait() takes.
    void setDelay(std::chrono::milliseconds delay);
    // Sleeps for the delay as it is when called, as a slow token endpoint would before answering.
    void wait() const;

    // A token the API takes besides those issued, like a long-lived or personal token.
    void accept(const std::string &token);
    [[nodiscard]] bool accepts(const std::string &token) const;

    // A new code that the token request must redeem naming boundTo again (the client id, the redirect URI).
    [[nodiscard]] std::string code(const std::string &boundTo);
    // The tokens for a code bound to boundTo, which is spent; nothing for any other code, which stays.
    [[nodiscard]] std::optional<nlohmann::json> redeem(const std::string &code, const std::string &boundTo, const std::string &clientId);
    // The tokens for a refresh token issued to clientId, by the rules' renewal; nothing for any other.
    [[nodiscard]] std::optional<nlohmann::json> renew(const std::string &refreshToken, const std::string &clientId);
    // Access and refresh tokens for clientId, as a finished sign-in would get them.
    [[nodiscard]] nlohmann::json issue(const std::string &clientId);

    [[nodiscard]] std::string lastAccessToken() const;
    [[nodiscard]] std::string lastRefreshToken() const;

private:
    // The next access token, with a refresh token when asked; the caller holds the mutex.
    [[nodiscard]] nlohmann::json grant(const std::string &clientId, bool withRefreshToken);

    const TokenRules m_rules;
    mutable std::mutex m_mutex;
    // Issued access tokens and those accepted by hand.
    std::set<std::string> m_accepted;
    std::map<std::string, std::string> m_codes;         // code -> what it is bound to
    std::map<std::string, std::string> m_refreshTokens; // refresh token -> client id
    std::string m_lastAccessToken;
    std::string m_lastRefreshToken;
    int m_lifetime;
    std::chrono::milliseconds m_delay{0};
    int m_issued = 0;
};

} // namespace domila::test
