#pragma once

#include <memory>
#include <optional>
#include <stop_token>
#include <string>

namespace domila {

// Where a WebSocket lives: ws:// beside an http:// address, wss:// beside an https:// one.
struct WebSocketAddress {
    bool secure = false;
    std::string host;
    std::string port;
    // Path and query as sent in the opening request.
    std::string target;
};

// The WebSocket at path below a web address ("http://ha.local:8123/" and "api/websocket" give
// ws://ha.local:8123/api/websocket). No value when the text is not a web address.
[[nodiscard]] std::optional<WebSocketAddress> webSocketAddress(const std::string &webAddress, const std::string &path);

// A client WebSocket (RFC 6455) through Boost.Beast. Secure sockets check the server's certificate and
// name like every https request (the system's authorities and DOMILA_CA_FILE). The calls block; the
// stop token interrupts any of them, which then throw. Failures are DomilaError "<service> unreachable: …".
class WebSocket {
public:
    // Gives up on a server that does not open the socket within this time.
    static constexpr int openSeconds = 15;
    // Pings the server when it has been silent for half of this, and gives up when it stays silent for all of it.
    static constexpr int silenceSeconds = 60;

    WebSocket(const WebSocketAddress &address, std::string service, std::stop_token stop);
    ~WebSocket();
    WebSocket(const WebSocket &) = delete;
    WebSocket &operator=(const WebSocket &) = delete;

    void send(const std::string &text);
    // The next message; no value once the server has closed the socket in good order.
    [[nodiscard]] std::optional<std::string> receive();

private:
    struct Connection;
    std::unique_ptr<Connection> m_connection;
};

} // namespace domila
