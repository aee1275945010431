#pragma once

// The installed cpp-httplib is built with TLS; its header must be read the same way.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace domila::test {

struct RecordedRequest {
    std::string method;
    // The request target as it went over the wire, still percent-encoded, query included.
    std::string target;
    std::string path;
    httplib::Headers headers;
    std::string body;
    // The client's side of the TCP connection: equal ports mean one reused connection.
    int remotePort = -1;
};

// A fake service on 127.0.0.1 (a free port) that records every request it receives and answers with
// the handler given, 200 with "{}" until told otherwise. Stops when destroyed.
class RecordingServer {
public:
    using Handler = std::function<void(const httplib::Request &, httplib::Response &)>;

    RecordingServer();
    // Answers up to workers requests at once (httplib's default pool is small).
    explicit RecordingServer(std::size_t workers);
    // HTTPS with the given PEM certificate and key.
    RecordingServer(const std::filesystem::path &certificate, const std::filesystem::path &key);
    ~RecordingServer();
    RecordingServer(const RecordingServer &) = delete;
    RecordingServer &operator=(const RecordingServer &) = delete;

    void respond(Handler handler);
    void respond(int status, const std::string &body, const std::string &contentType = "application/json");

    // "http://127.0.0.1:<port>" or "https://…".
    [[nodiscard]] std::string baseURL() const;
    [[nodiscard]] std::vector<RecordedRequest> requests() const;
    // The recorded requests whose path (without the query) is path.
    [[nodiscard]] std::vector<RecordedRequest> requestsTo(const std::string &path) const;

private:
    RecordingServer(std::unique_ptr<httplib::Server> server, std::string scheme, std::size_t workers = 0);
    void handle(const httplib::Request &request, httplib::Response &response);

    std::unique_ptr<httplib::Server> m_server;
    std::string m_scheme;
    int m_port = -1;
    mutable std::mutex m_mutex;
    Handler m_handler;
    std::vector<RecordedRequest> m_requests;
    std::thread m_thread;
};

} // namespace domila::test
