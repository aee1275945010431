/*
 * Owns one connected stream socket and gives blocking reads and writes with a time limit. Objects
 * come from accept() or connect(), which return no value on failure instead of throwing. A move
 * hands the descriptor over, so one object at a time is responsible for closing it.
 */
#include "core/oauth/socketconnection.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace domila {

namespace {

// Bounds each single recv or send, not a whole read() or write().
constexpr timeval patience{.tv_sec = 3, .tv_usec = 0};

} // namespace

std::optional<SocketConnection> SocketConnection::accept(int listener)
{
    // On Linux the new socket does not inherit the listener's non-blocking mode, so it blocks and
    // the timeouts below take effect.
    const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
    return SocketConnection(fd);
}

std::optional<sockaddr_un> SocketConnection::localAddress(const std::filesystem::path &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The ending zero needs room too: a sun_path of 108 bytes holds a path of at most 107.
    if (path.native().size() >= sizeof address.sun_path)
        return std::nullopt;
    std::memcpy(address.sun_path, path.c_str(), path.native().size() + 1);
    return address;
}

std::optional<SocketConnection> SocketConnection::connect(const std::filesystem::path &socket)
{
    const auto address = localAddress(socket);
    if (!address)
        return std::nullopt;
    SocketConnection connection(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (connection.m_fd < 0 || ::connect(connection.m_fd, reinterpret_cast<const sockaddr *>(&*address), sizeof *address) != 0)
        return std::nullopt;
    ::setsockopt(connection.m_fd, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
    return connection;
}

SocketConnection::SocketConnection(int fd)
    : m_fd(fd)
{
}

SocketConnection::SocketConnection(SocketConnection &&other) noexcept
    : m_fd(other.m_fd)
{
    // Keeps the moved-from object's destructor from closing the descriptor.
    other.m_fd = -1;
}

SocketConnection::~SocketConnection()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::string SocketConnection::read(std::size_t limit, const std::function<bool(std::string_view)> &complete)
{
    std::string text;
    char buffer[2048];
    // complete is given all the text so far, so an end mark split over two recv calls is still
    // found.
    while (text.size() < limit && !complete(text)) {
        const ssize_t n = ::recv(m_fd, buffer, std::min(sizeof buffer, limit - text.size()), 0);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero means the peer finished sending; a negative count includes a timeout. Either way
        // the text so far is returned, and the caller has to judge whether it is whole.
        if (n <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

bool SocketConnection::write(std::string_view text)
{
    while (!text.empty()) {
        // Without MSG_NOSIGNAL, a peer that has gone would raise SIGPIPE, which ends the process
        // by default.
        const ssize_t n = ::send(m_fd, text.data(), text.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        // send may take only part of the text; the rest goes out in the next round.
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace domila
