#pragma once

#include "support/faketokenendpoint.h"
#include "support/recordingserver.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace domila::test {

// A Home Assistant server on 127.0.0.1 with its REST interface ("api/states", "api/states/<id>",
// "api/services/<domain>/<service>") and its OAuth endpoints. "auth/authorize" signs the user in at once
// and redirects to the redirect URI with a code; "auth/token" trades codes and refresh tokens for access
// tokens the way Home Assistant does: a code and a refresh token work only with the client id they were
// issued to, and a refresh answer carries no new refresh token. Every request is recorded.
class FakeHomeAssistant {
public:
    FakeHomeAssistant();

    [[nodiscard]] std::string baseURL() const { return m_server.baseURL(); }
    [[nodiscard]] std::vector<RecordedRequest> requests() const { return m_server.requests(); }
    // The recorded requests whose path is path.
    [[nodiscard]] std::vector<RecordedRequest> requestsTo(const std::string &path) const { return m_server.requestsTo(path); }

    // What "api/states" lists, in order; "api/states/<id>" answers from the same list.
    void setStates(nlohmann::json states);
    // A token the API accepts besides those the fake issued, like a long-lived token.
    void acceptToken(const std::string &token) { m_tokens.accept(token); }
    // From now on every "api/" request gets this answer, as from a server in trouble.
    void failApi(int status, nlohmann::json body);
    // "expires_in" of the tokens issued from now on; none when negative.
    void setTokenLifetime(int seconds) { m_tokens.setLifetime(seconds); }
    // How long "auth/token" takes to answer.
    void setTokenDelay(std::chrono::milliseconds delay) { m_tokens.setDelay(delay); }
    // From now on, "auth/authorize" sends the browser back with this "error" instead of a code.
    void refuseAuthorization(const std::string &error);

    [[nodiscard]] std::string lastAccessToken() const { return m_tokens.lastAccessToken(); }
    // Whether the API takes this access token now.
    [[nodiscard]] bool accepts(const std::string &token) const { return m_tokens.accepts(token); }
    // The state "api/states" lists for the entity, after replacing or adding it; nothing when it was removed.
    void putState(const nlohmann::json &state);
    void removeState(const std::string &entityId);
    [[nodiscard]] nlohmann::json states() const;

private:
    void handle(const httplib::Request &request, httplib::Response &response);
    void authorize(const httplib::Request &request, httplib::Response &response);
    void token(const httplib::Request &request, httplib::Response &response);
    void api(const httplib::Request &request, httplib::Response &response);

    mutable std::mutex m_mutex;
    nlohmann::json m_states = nlohmann::json::array();
    std::string m_refusal;
    std::optional<std::pair<int, nlohmann::json>> m_apiFailure;
    // Codes and refresh tokens are bound to the client id they were issued to.
    FakeTokenEndpoint m_tokens{{.tokenType = "Bearer", .lifetime = 1800, .renewal = TokenRules::Renewal::keepsRefreshToken}};
    RecordingServer m_server;
};

} // namespace domila::test
