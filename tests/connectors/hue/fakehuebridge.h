#pragma once

#include "support/recordingserver.h"
#include "support/testcertificates.h"

#include <nlohmann/json.hpp>

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace domila::test {

// A Hue bridge on 127.0.0.1 speaking HTTPS with the server certificate of the given set, as a real one
// answers: "api" pairs (error type 101 until the link button is pressed) and "api/config" tells its name
// to anyone; "clip/v2" serves the light and zigbee_connectivity resources to the paired key only, and a
// PUT to a light changes it. Every request is recorded.
class FakeHueBridge {
public:
    static constexpr const char *appKey = "fake-hue-application-key";

    explicit FakeHueBridge(const TestCertificates &certificates);
    ~FakeHueBridge();
    FakeHueBridge(const FakeHueBridge &) = delete;
    FakeHueBridge &operator=(const FakeHueBridge &) = delete;

    void pressLinkButton();
    // The "data" arrays of "resource/light" and "resource/zigbee_connectivity".
    void setLights(nlohmann::json lights);
    void setConnectivity(nlohmann::json entries);
    // The "data" array of another resource type ("room", "zone", "scene"), served and recalled like a bridge's;
    // a type never set answers 404, as on a bridge too old to have it.
    void setResources(const std::string &type, nlohmann::json data);
    // Like a bridge too old for "clip/v2": everything there is 404.
    void removeClipV2();
    [[nodiscard]] nlohmann::json light(const std::string &id) const;
    // Replaces (or adds) a light and tells the event streams, as the bridge does when a switch turns it.
    void changeLight(const nlohmann::json &light);
    void removeLight(const std::string &id);
    // Ends every open event stream ("eventstream/clip/v2"), as a restarting bridge does.
    void endStreams();

    // A libcurl connect-to entry that sends requests for host (port 443) here.
    [[nodiscard]] std::string connectTo(const std::string &host) const;
    [[nodiscard]] std::vector<RecordedRequest> requests() const { return m_server.requests(); }
    // To answer differently than a bridge would.
    [[nodiscard]] RecordingServer &server() { return m_server; }

private:
    void handle(const httplib::Request &request, httplib::Response &response);
    void pair(httplib::Response &response) const;
    void resource(const httplib::Request &request, httplib::Response &response);
    void eventStream(const httplib::Request &request, httplib::Response &response);
    // Queues one event ("update", "add" or "delete") of the given resources for every stream.
    void publish(const std::string &type, nlohmann::json data);

    mutable std::mutex m_mutex;
    bool m_pressed = false;
    bool m_clipV2 = true;
    nlohmann::json m_lights = nlohmann::json::array();
    nlohmann::json m_connectivity = nlohmann::json::array();
    std::map<std::string, nlohmann::json> m_resources;
    // Every event-stream message sent so far, in order; a stream sends those after the one it joined at.
    std::vector<std::string> m_events;
    int m_streamEpoch = 0;
    bool m_closing = false;
    std::condition_variable m_eventArrived;
    // Last: it stops before the state its handler reads goes away.
    RecordingServer m_server;
};

} // namespace domila::test
