#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct sockaddr_un;

namespace domila {

// One accepted connection on a callback's listening socket. Reads and writes give up after a short
// while, so a client that connects and says nothing cannot hold up the sign-in that waits.
class SocketConnection {
public:
    // Accepts a waiting client; no value when none waits any more.
    [[nodiscard]] static std::optional<SocketConnection> accept(int listener);
    // Connects to a local (AF_UNIX) socket; no value when nothing listens there.
    [[nodiscard]] static std::optional<SocketConnection> connect(const std::filesystem::path &socket);
    ~SocketConnection();
    SocketConnection(SocketConnection &&other) noexcept;
    SocketConnection &operator=(SocketConnection &&) = delete;
    SocketConnection(const SocketConnection &) = delete;
    SocketConnection &operator=(const SocketConnection &) = delete;

    [[nodiscard]] int descriptor() const { return m_fd; }
    // Reads until complete says the text is whole, the client stops sending, or limit bytes came.
    [[nodiscard]] std::string read(std::size_t limit, const std::function<bool(std::string_view)> &complete);
    // False when the peer stopped taking it.
    bool write(std::string_view text);

    // The address of a local socket at path; no value when the path is too long for one.
    [[nodiscard]] static std::optional<sockaddr_un> localAddress(const std::filesystem::path &path);

private:
    explicit SocketConnection(int fd);

    int m_fd = -1;
};

} // namespace domila
