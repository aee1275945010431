/*
 * Plays the part of a camera bridge: it answers HTTP requests with a JSON list of streams, a
 * playlist or video segments. A request first passes the credential check, then is routed by the
 * end of its path. The video comes from one recording that ffmpeg makes at the first playlist or
 * segment request and that all fakes in the program share. The handler and the test can run at the
 * same time, so the replaceable list answer is kept under a mutex.
 */
#include "connectors/camerabridge/fakecamerabridge.h"

#include "support/process.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace domila::test {

namespace {

namespace fs = std::filesystem;

// Six seconds of test picture as a finished HLS playlist with 2-second segments, made once per test
// program and removed when it ends.
class HlsRecording {
public:
    HlsRecording()
    {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string, and
        // that string then holds the directory's real name.
        std::string pattern = (fs::temp_directory_path() / "domila-hls-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        m_directory = pattern;
        // At 25 frames a second, "-g 50" puts a key frame every two seconds. Segments can only be
        // cut at key frames, so this is what lets "-hls_time 2" split six seconds into three equal
        // parts.
        const ProcessResult made = runProcess(
            "/usr/bin/env", {"ffmpeg", "-nostdin", "-loglevel", "error", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=25",
                             "-t", "6", "-c:v", "libx264", "-preset", "ultrafast", "-g", "50", "-f", "hls", "-hls_time",
                             "2", "-hls_playlist_type", "vod", (m_directory / "index.m3u8").string()});
        if (made.exitCode != 0)
            throw std::runtime_error("ffmpeg could not make the test stream: " + made.err);
    }
    ~HlsRecording()
    {
        // The overload with an error code does not throw, as an exception leaving a destructor
        // would end the program.
        std::error_code ignored;
        fs::remove_all(m_directory, ignored);
    }
    // A copy would delete the same directory a second time, while the other object still uses it.
    HlsRecording(const HlsRecording &) = delete;
    HlsRecording &operator=(const HlsRecording &) = delete;

    // The contents of a file of the recording, or nothing for a name that is not one of its files.
    [[nodiscard]] std::optional<std::string> file(const std::string &name) const
    {
        // The name comes from a request path. Refusing slashes and leading dots keeps names such
        // as "../x" from being looked up outside the directory.
        if (name.empty() || name.find('/') != std::string::npos || name.starts_with('.'))
            return std::nullopt;
        std::ifstream in(m_directory / name, std::ios::binary);
        if (!in)
            return std::nullopt;
        std::ostringstream contents;
        contents << in.rdbuf();
        return contents.str();
    }

private:
    fs::path m_directory;
};

const HlsRecording &recording()
{
    // A local static is built at the first call, and once only even if several requests arrive
    // together. If building it throws, the next call tries again.
    static const HlsRecording made;
    return made;
}

// The playlist names its segments relative to itself; they are served from "hls/" beside it.
std::string relocatedPlaylist(const std::string &playlist)
{
    std::istringstream lines(playlist);
    std::string line;
    std::string relocated;
    // A segment line "index0.ts" becomes "hls/index0.ts"; tags and empty lines stay as they are.
    while (std::getline(lines, line))
        relocated += (line.empty() || line.starts_with('#') ? line : "hls/" + line) + "\n";
    return relocated;
}

} // namespace

FakeCameraBridge::FakeCameraBridge(Options options)
    : m_options(std::move(options))
{
    // The handler uses this object's members. m_server is declared last in the class, so it is
    // destroyed before them.
    m_server.respond([this](const httplib::Request &request, httplib::Response &response) { handle(request, response); });
}

void FakeCameraBridge::answerStreams(int status, std::string body)
{
    std::lock_guard lock(m_mutex);
    m_streamsAnswer.emplace(status, std::move(body));
}

bool FakeCameraBridge::authorized(const httplib::Request &request) const
{
    if (!m_options.username)
        return true;
    const auto expected = httplib::make_basic_authentication_header(*m_options.username, m_options.password);
    // The expected header is built from the options and compared as a whole, so a missing header,
    // which reads as empty, does not match.
    return request.get_header_value(expected.first) == expected.second;
}

void FakeCameraBridge::handle(const httplib::Request &request, httplib::Response &response) const
{
    // This comes before any routing, so playlists and segments need the credentials too, and so
    // does an answer set by answerStreams().
    if (!authorized(request)) {
        response.status = 401;
        response.set_header("WWW-Authenticate", "Basic realm=\"camera bridge\"");
        return;
    }
    if (request.path.ends_with("/api/streams")) {
        std::lock_guard lock(m_mutex);
        if (m_streamsAnswer) {
            response.status = m_streamsAnswer->first;
            response.set_content(m_streamsAnswer->second, "application/json");
            return;
        }
        // The ordered JSON type keeps the streams in the order of the options. The plain one would
        // sort the names and hide whether the client sorts them itself.
        nlohmann::ordered_json streams = nlohmann::ordered_json::object();
        for (const auto &name : m_options.streams)
            streams[name] = {{"producers", {{{"url", "rtsp://camera.invalid/" + name}}}}, {"consumers", nullptr}};
        response.set_content(streams.dump(), "application/json");
    } else if (request.path.ends_with("/api/stream.m3u8")) {
        servePlaylist(request, response);
    } else if (const auto slash = request.path.rfind("/api/hls/"); slash != std::string::npos) {
        // 9 is the length of "/api/hls/", so "/cams/api/hls/index0.ts" asks for "index0.ts".
        if (const auto segment = recording().file(request.path.substr(slash + 9)))
            return response.set_content(*segment, "video/mp2t");
        response.status = 404;
    } else {
        response.status = 404;
    }
}

void FakeCameraBridge::servePlaylist(const httplib::Request &request, httplib::Response &response) const
{
    const std::string source = request.get_param_value("src");
    // The parameter arrives decoded and is compared with the plain stream names. Without a src it
    // is empty and normally ends in 404.
    if (std::find(m_options.streams.begin(), m_options.streams.end(), source) == m_options.streams.end()) {
        response.status = 404;
        response.set_content("stream not found: " + source, "text/plain");
        return;
    }
    // Whatever its name, a listed stream plays the same recording.
    response.set_content(relocatedPlaylist(*recording().file("index.m3u8")), "application/vnd.apple.mpegurl");
}

} // namespace domila::test
