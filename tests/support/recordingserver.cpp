#include "support/recordingserver.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>

namespace domila::test {

namespace {

// httplib listens with a queue of five, so a client that opens a hundred connections at once loses some
// to a full queue and waits a second to retry. Listening again on the same socket widens the queue;
// httplib does not show its socket, so it is found by its port.
void widenListenQueue(int port, int backlog)
{
    for (int fd = 0; fd < 1024; ++fd) {
        sockaddr_in address{};
        socklen_t length = sizeof address;
        int listening = 0;
        socklen_t flagLength = sizeof listening;
        if (::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0 && address.sin_family == AF_INET
            && ntohs(address.sin_port) == port && ::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &flagLength) == 0 && listening)
            (void)::listen(fd, backlog);
    }
}

} // namespace

RecordingServer::RecordingServer()
    : RecordingServer(std::make_unique<httplib::Server>(), "http")
{
}

RecordingServer::RecordingServer(std::size_t workers)
    : RecordingServer(std::make_unique<httplib::Server>(), "http", workers)
{
}

RecordingServer::RecordingServer(const std::filesystem::path &certificate, const std::filesystem::path &key)
    : RecordingServer(std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str()), "https")
{
}

RecordingServer::RecordingServer(std::unique_ptr<httplib::Server> server, std::string scheme, std::size_t workers)
    : m_server(std::move(server))
    , m_scheme(std::move(scheme))
{
    if (!m_server->is_valid())
        throw std::runtime_error("the test server cannot use its certificate");
    respond(200, "{}");
    const auto handler = [this](const httplib::Request &request, httplib::Response &response) {
        handle(request, response);
    };
    m_server->Get(".*", handler).Post(".*", handler).Put(".*", handler);
    m_server->Patch(".*", handler).Delete(".*", handler).Options(".*", handler);
    // Clients keep connections open; a short keep-alive lets stopping finish promptly.
    m_server->set_keep_alive_timeout(1);
    // As a real server does, one connection serves a whole listing of several requests (httplib closes it after
    // five by default).
    m_server->set_keep_alive_max_count(100);
    // Headers and body go out in separate writes; without this an answer on a reused connection waits
    // for the client's delayed acknowledgement.
    m_server->set_tcp_nodelay(true);
    if (workers > 0)
        m_server->new_task_queue = [workers] { return new httplib::ThreadPool(workers); };

    m_port = m_server->bind_to_any_port("127.0.0.1");
    if (m_port < 0)
        throw std::runtime_error("the test server cannot bind to 127.0.0.1");
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    if (workers > 0)
        widenListenQueue(m_port, static_cast<int>(workers));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!m_server->is_running()) {
        if (std::chrono::steady_clock::now() > deadline) {
            m_server->stop();
            m_thread.join();
            throw std::runtime_error("the test server did not start");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

RecordingServer::~RecordingServer()
{
    m_server->stop();
    m_thread.join();
}

void RecordingServer::respond(Handler handler)
{
    std::lock_guard lock(m_mutex);
    m_handler = std::move(handler);
}

void RecordingServer::respond(int status, const std::string &body, const std::string &contentType)
{
    respond([status, body, contentType](const httplib::Request &, httplib::Response &response) {
        response.status = status;
        response.set_content(body, contentType.c_str());
    });
}

std::string RecordingServer::baseURL() const
{
    return m_scheme + "://127.0.0.1:" + std::to_string(m_port);
}

std::vector<RecordedRequest> RecordingServer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::vector<RecordedRequest> RecordingServer::requestsTo(const std::string &path) const
{
    std::vector<RecordedRequest> matching;
    for (auto &request : requests()) {
        if (request.path == path)
            matching.push_back(request);
    }
    return matching;
}

void RecordingServer::handle(const httplib::Request &request, httplib::Response &response)
{
    Handler handler;
    {
        std::lock_guard lock(m_mutex);
        m_requests.push_back({request.method, request.target, request.path, request.headers, request.body,
                              request.remote_port});
        handler = m_handler;
    }
    handler(request, response);
}

} // namespace domila::test
