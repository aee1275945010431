#pragma once

#include "support/recordingserver.h"

#include <nlohmann/json.hpp>

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace domila::test {

// LG ThinQ Connect on 127.0.0.1. It answers only requests that carry the six headers it expects (401 for
// another token, 400 naming any other wrong header), lists devices, serves states and applies each
// control object to the state it serves, as the real service does.
class FakeLGThinQ {
public:
    struct Headers {
        std::string token;
        std::string country;
        std::string clientId;
        std::string apiKey;
    };

    explicit FakeLGThinQ(const Headers &expected);

    [[nodiscard]] std::string baseURL() const { return m_server.baseURL(); }
    [[nodiscard]] std::vector<RecordedRequest> requests() const { return m_server.requests(); }
    // What each control request carried, as sent, in order.
    [[nodiscard]] std::vector<std::string> controlBodies() const;

    // Changes what one header (x-country, x-client-id, x-api-key, ...) must be from now on.
    void expect(const std::string &header, const std::string &value);
    // The whole answer to GET devices, envelope included.
    void listDevices(nlohmann::json answer);
    // The whole answer to GET devices/<id>/state; a device without one is "Not connected device".
    void setState(const std::string &id, nlohmann::json answer);
    // The control request with this index (counting from 0) is refused with 400.
    void failControl(std::size_t index);

private:
    [[nodiscard]] std::optional<std::string> wrongHeader(const httplib::Request &request) const;
    void handle(const httplib::Request &request, httplib::Response &response);

    std::mutex m_mutex;
    std::string m_token;
    std::map<std::string, std::string> m_expected;
    nlohmann::json m_devices = nlohmann::json::array();
    std::map<std::string, nlohmann::json> m_states;
    std::optional<std::size_t> m_failingControl;
    std::size_t m_controls = 0;
    // Last, so that it stops before the state it serves goes away.
    RecordingServer m_server;
};

} // namespace domila::test
