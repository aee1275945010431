/*
 * Waits on a loopback TCP socket for the browser's redirect to one path and gives back the full
 * address it was sent to. The constructor binds and listens, so port() is settled as soon as the
 * object exists. Each receive() takes at most one client: a request for another path is answered
 * with 404 and the listener stays open, while the right one gets the page, closes the listener and
 * has its address returned. From then on descriptor() is -1.
 */
#include "core/oauth/loopbackcallback.h"

#include "core/model/domilaerror.h"
#include "core/oauth/socketconnection.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace domila {

namespace {

constexpr std::size_t requestLimit = 16 * 1024;

constexpr std::string_view returnPage =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Domila</title></head>"
    "<body style=\"font-family: sans-serif; text-align: center; margin-top: 4em\">"
    "<p>You can close this page and return to Domila.</p></body></html>";

std::string answer(std::string_view status, std::string_view contentType, std::string_view body)
{
    return "HTTP/1.1 " + std::string(status) + "\r\nContent-Type: " + std::string(contentType)
        + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n"
        + std::string(body);
}

// The target of "GET <target> HTTP/1.1"; nothing for any other request.
std::optional<std::string> requestTarget(std::string_view request)
{
    // With no line break in the text, find gives npos and the whole text is taken as the line.
    const std::string_view line = request.substr(0, request.find("\r\n"));
    if (!line.starts_with("GET "))
        return std::nullopt;
    const std::string_view rest = line.substr(4);
    const auto blank = rest.find(' ');
    if (blank == std::string_view::npos || !rest.starts_with('/'))
        return std::nullopt;
    return std::string(rest.substr(0, blank));
}

} // namespace

LoopbackCallback::LoopbackCallback(std::string path, std::uint16_t port)
    : m_path(std::move(path))
    , m_listener(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0))
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    socklen_t length = sizeof address;
    // A fixed port is taken again at the next sign-in, while the last one's connection may linger.
    const int reuse = 1;
    if (m_listener >= 0 && port != 0)
        (void)::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    // getsockname writes the port the system picked into address, which matters when 0 was asked
    // for; m_port is read from there.
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(m_listener, 8) != 0 || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        // Read before stop(), because close may change errno.
        const std::string reason = std::strerror(errno);
        // A constructor that throws gets no destructor call, so the socket has to be closed here.
        stop();
        throw DomilaError::message("Could not wait for the sign-in: " + reason);
    }
    m_port = ntohs(address.sin_port);
}

LoopbackCallback::~LoopbackCallback()
{
    stop();
}

void LoopbackCallback::stop()
{
    if (m_listener >= 0)
        ::close(m_listener);
    // Makes a second stop() harmless, as when the destructor runs after a finished receive().
    m_listener = -1;
}

std::optional<std::string> LoopbackCallback::receive()
{
    auto connection = SocketConnection::accept(m_listener);
    if (!connection)
        return std::nullopt;
    const std::string request = connection->read(requestLimit, [](std::string_view text) { return text.find("\r\n\r\n") != std::string_view::npos; });
    const auto target = requestTarget(request);
    // The query is left out of the comparison: "/cb?code=1" matches the path "/cb". Without a "?"
    // the whole target is compared.
    if (!target || target->substr(0, target->find('?')) != m_path) {
        connection->write(answer("404 Not Found", "text/plain; charset=utf-8", "Not found.\n"));
        return std::nullopt;
    }
    // The connection has a descriptor of its own, so closing the listener next does not cut it
    // off.
    connection->write(answer("200 OK", "text/html; charset=utf-8", returnPage));
    stop();
    return "http://127.0.0.1:" + std::to_string(m_port) + *target;
}

} // namespace domila
