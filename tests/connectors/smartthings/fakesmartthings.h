#pragma once

#include "support/faketokenendpoint.h"
#include "support/recordingserver.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace domila::test {

// The SmartThings API ("/v1") and its OAuth endpoints on 127.0.0.1. The account (fixtures/account.json) holds an
// air conditioner, a television with an inputs map, a plain switch, a dimmable light and a device without a
// "main" component on the first page of the device list, and a light on the second. Commands change the
// status they serve. "/oauth/authorize" signs the user in at once; "/oauth/token" checks the
// client's Basic header and the form, and replaces the refresh token at each renewal, as SmartThings does.
class FakeSmartThings {
public:
    static constexpr const char *personalToken = "personal-token";
    static constexpr const char *clientId = "domila-client";
    static constexpr const char *clientSecret = "client-secret";

    explicit FakeSmartThings(std::size_t workers = 0);

    [[nodiscard]] std::string baseURL() const { return m_server.baseURL(); }
    [[nodiscard]] std::string apiURL() const { return baseURL() + "/v1"; }
    [[nodiscard]] std::string tokenURL() const { return baseURL() + "/oauth/token"; }
    [[nodiscard]] std::vector<RecordedRequest> requests() const { return m_server.requests(); }
    [[nodiscard]] std::vector<RecordedRequest> requestsTo(const std::string &path) const { return m_server.requestsTo(path); }
    // The commands arrays the device received, in order.
    [[nodiscard]] std::vector<nlohmann::json> commandsSentTo(const std::string &deviceId) const;

    // Replaces the account's devices: descriptions in list order, each with its status.
    void setDevices(std::vector<std::pair<nlohmann::json, nlohmann::json>> devices);
    void setStatus(const std::string &deviceId, nlohmann::json status);
    [[nodiscard]] nlohmann::json status(const std::string &deviceId) const;
    void setPageSize(std::size_t size);
    // The next page's address of every page; where list pages point (another host, a loop) in tests.
    void setNextPage(const std::string &address);
    // Every request waits this long before it is answered.
    void setLatency(std::chrono::milliseconds latency);
    // The device's status request waits this long; answered() tells whether it was answered yet.
    void delayStatus(const std::string &deviceId, std::chrono::milliseconds delay);
    [[nodiscard]] bool statusAnswered(const std::string &deviceId) const;
    void failStatus(const std::string &deviceId, int httpStatus);
    // "expires_in" of the tokens issued from now on; none when negative.
    void setTokenLifetime(int seconds) { m_tokens.setLifetime(seconds); }
    void setTokenDelay(std::chrono::milliseconds delay) { m_tokens.setDelay(delay); }

    // Issues tokens as a finished browser sign-in would, without the browser.
    nlohmann::json signIn() { return m_tokens.issue(clientId); }
    [[nodiscard]] std::string lastAccessToken() const { return m_tokens.lastAccessToken(); }
    [[nodiscard]] std::string lastRefreshToken() const { return m_tokens.lastRefreshToken(); }

private:
    // Sleeps for the delay as it is now; the delay may be changed meanwhile.
    void waitOut(const std::chrono::milliseconds &delay) const;
    void handle(const httplib::Request &request, httplib::Response &response);
    void authorize(const httplib::Request &request, httplib::Response &response);
    void token(const httplib::Request &request, httplib::Response &response);
    void api(const httplib::Request &request, httplib::Response &response);
    void listPage(const httplib::Request &request, httplib::Response &response);
    void deviceStatus(const std::string &deviceId, httplib::Response &response);
    void command(const std::string &deviceId, const std::string &body, httplib::Response &response);

    mutable std::mutex m_mutex;
    std::vector<nlohmann::json> m_descriptions;
    std::map<std::string, nlohmann::json> m_statuses;
    std::map<std::string, std::vector<nlohmann::json>> m_commands;
    std::size_t m_pageSize = 5;
    std::optional<std::string> m_nextPage;
    std::chrono::milliseconds m_latency{0};
    std::map<std::string, std::chrono::milliseconds> m_statusDelays;
    std::set<std::string> m_answered;
    std::map<std::string, int> m_failingStatuses;
    // Codes are bound to the redirect URI they were issued for; each refresh token works once.
    FakeTokenEndpoint m_tokens{{.tokenType = "bearer",
                                .lifetime = 86399,
                                .renewal = TokenRules::Renewal::replacesRefreshToken,
                                .extra = {{"scope", "r:devices:* x:devices:*"}}}};
    RecordingServer m_server;
};

} // namespace domila::test
