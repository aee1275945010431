#pragma once

#include "support/recordingserver.h"

#include <optional>
#include <string>
#include <vector>

namespace domila::test {

// A Domila Camera Bridge on 127.0.0.1. It lists its streams under "api/streams" and plays each one as a
// real HLS stream ("api/stream.m3u8?src=<name>", segments under "api/hls/"), which ffmpeg makes on first
// use. With a user name set, every request needs the matching HTTP Basic credentials. Paths are matched
// at their end, so the bridge also answers behind any path of its own.
class FakeCameraBridge {
public:
    struct Options {
        // Listed in this order, as the bridge's JSON object has them.
        std::vector<std::string> streams;
        std::optional<std::string> username;
        std::string password;
    };

    explicit FakeCameraBridge(Options options);

    // "http://127.0.0.1:<port>".
    [[nodiscard]] std::string baseURL() const { return m_server.baseURL(); }
    [[nodiscard]] std::vector<RecordedRequest> requests() const { return m_server.requests(); }

    // Answers "api/streams" with this instead of the stream list.
    void answerStreams(int status, std::string body);

private:
    void handle(const httplib::Request &request, httplib::Response &response) const;
    [[nodiscard]] bool authorized(const httplib::Request &request) const;
    void servePlaylist(const httplib::Request &request, httplib::Response &response) const;

    Options m_options;
    mutable std::mutex m_mutex;
    std::optional<std::pair<int, std::string>> m_streamsAnswer;
    RecordingServer m_server;
};

} // namespace domila::test
