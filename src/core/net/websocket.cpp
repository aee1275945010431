#include "core/net/websocket.h"

#include "core/model/domilaerror.h"
#include "core/net/httpsession.h"
#include "core/net/urlcoding.h"
#include "core/net/weburl.h"

#include <curl/curl.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <cstdlib>
#include <variant>

namespace domila {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

namespace {

using PlainSocket = websocket::stream<beast::tcp_stream>;
using SecureSocket = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

// Stopped on purpose; DeviceWatch does not report it.
struct Stopped : std::runtime_error {
    Stopped()
        : std::runtime_error("stopped")
    {
    }
};

asio::ssl::context secureContext()
{
    asio::ssl::context context(asio::ssl::context::tls_client);
    context.set_default_verify_paths();
    if (const char *file = std::getenv("DOMILA_CA_FILE"); file && *file)
        context.load_verify_file(file);
    context.set_verify_mode(asio::ssl::verify_peer);
    return context;
}

} // namespace

std::optional<WebSocketAddress> webSocketAddress(const std::string &webAddress, const std::string &path)
{
    const auto web = parseWebUrl(webAddress);
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), curl_url_cleanup);
    if (!web || !url || curl_url_set(url.get(), CURLUPART_URL, web->text.c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    const auto host = urlPart(url.get(), CURLUPART_HOST);
    const auto port = urlPart(url.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    std::string target = urlPart(url.get(), CURLUPART_PATH).value_or("/");
    if (!host || !port)
        return std::nullopt;
    if (!target.ends_with('/'))
        target += '/';
    target += path;
    // An IPv6 literal comes back in brackets, which the resolver does not take.
    std::string bare = *host;
    if (bare.size() > 2 && bare.front() == '[' && bare.back() == ']')
        bare = bare.substr(1, bare.size() - 2);
    return WebSocketAddress{web->scheme == "https", bare, *port, target};
}

// One socket and the context its operations run in. Every call starts one asynchronous operation and
// runs the context on the calling thread until it has completed, so a stop can interrupt any of them.
struct WebSocket::Connection {
    using Done = std::function<void(beast::error_code)>;

    // Operations still pending when it goes are dropped with the context, never run: their handlers
    // point into calls that have ended.
    Connection(const WebSocketAddress &address, std::string serviceName, std::stop_token stopToken)
        : service(std::move(serviceName))
        , stop(std::move(stopToken))
        , tls(secureContext())
        , interrupt(stop, [this] { context.stop(); })
    {
        if (address.secure)
            open(socket.emplace<SecureSocket>(context, tls), address);
        else
            open(socket.emplace<PlainSocket>(context), address);
    }

    // Throws Stopped once the stop was asked for, and the failure in the user's words.
    void wait(const std::function<void(Done)> &start)
    {
        std::optional<beast::error_code> outcome;
        start([&outcome](beast::error_code error) { outcome = error; });
        context.restart();
        // Only until this operation is done: the socket's keep-alive timer is always waiting.
        while (!outcome && !stop.stop_requested() && context.run_one() > 0) {
        }
        if (stop.stop_requested() || !outcome)
            throw Stopped();
        if (*outcome)
            throw DomilaError::message(service + " unreachable: " + outcome->message());
    }

    template<typename Stream>
    void open(Stream &stream, const WebSocketAddress &address)
    {
        auto &tcp = beast::get_lowest_layer(stream);
        asio::ip::tcp::resolver resolver(context);
        asio::ip::tcp::resolver::results_type endpoints;
        tcp.expires_after(std::chrono::seconds(WebSocket::openSeconds));
        wait([&](Done done) {
            resolver.async_resolve(address.host, address.port, [&endpoints, done](beast::error_code error, auto found) {
                endpoints = std::move(found);
                done(error);
            });
        });
        wait([&](Done done) { tcp.async_connect(endpoints, [done](beast::error_code error, auto) { done(error); }); });
        if constexpr (std::is_same_v<Stream, SecureSocket>) {
            auto &secure = stream.next_layer();
            // The name the server picks its certificate by, and the one that certificate must carry.
            SSL_set_tlsext_host_name(secure.native_handle(), address.host.c_str());
            secure.set_verify_callback(asio::ssl::host_name_verification(address.host));
            wait([&](Done done) { secure.async_handshake(asio::ssl::stream_base::client, done); });
        }
        tcp.expires_never();
        stream.set_option(websocket::stream_base::timeout{std::chrono::seconds(WebSocket::openSeconds),
                                                          std::chrono::seconds(WebSocket::silenceSeconds), true});
        stream.read_message_max(HttpSession::maxAnswerBytes);
        // The Host header names the port only when it is not the scheme's own.
        const bool defaultPort = address.port == (address.secure ? "443" : "80");
        const std::string host = defaultPort ? address.host : address.host + ":" + address.port;
        wait([&](Done done) { stream.async_handshake(host, address.target, done); });
    }

    std::string service;
    std::stop_token stop;
    asio::io_context context;
    asio::ssl::context tls;
    std::variant<std::monostate, PlainSocket, SecureSocket> socket;
    std::stop_callback<std::function<void()>> interrupt;
};

WebSocket::WebSocket(const WebSocketAddress &address, std::string service, std::stop_token stop)
    : m_connection(std::make_unique<Connection>(address, std::move(service), std::move(stop)))
{
}

WebSocket::~WebSocket() = default;

void WebSocket::send(const std::string &text)
{
    std::visit([&](auto &stream) {
        if constexpr (!std::is_same_v<std::decay_t<decltype(stream)>, std::monostate>) {
            stream.text(true);
            m_connection->wait([&](Connection::Done done) {
                stream.async_write(asio::buffer(text), [done](beast::error_code error, std::size_t) { done(error); });
            });
        }
    }, m_connection->socket);
}

std::optional<std::string> WebSocket::receive()
{
    beast::flat_buffer buffer;
    bool closed = false;
    std::visit([&](auto &stream) {
        if constexpr (!std::is_same_v<std::decay_t<decltype(stream)>, std::monostate>) {
            m_connection->wait([&](Connection::Done done) {
                stream.async_read(buffer, [&closed, done](beast::error_code error, std::size_t) {
                    closed = error == websocket::error::closed;
                    done(closed ? beast::error_code() : error);
                });
            });
        }
    }, m_connection->socket);
    if (closed)
        return std::nullopt;
    return beast::buffers_to_string(buffer.data());
}

} // namespace domila
