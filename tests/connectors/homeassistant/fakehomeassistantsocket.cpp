/*
 * Puts a WebSocket in front of the REST fake, on a port of its own. One thread runs an io_context
 * on which connections are accepted, plain HTTP requests are forwarded to the REST fake, and an
 * upgrade to "/api/websocket" turns into a session that signs in and subscribes. The test's thread
 * changes a state in the REST fake first and then has the server's thread send the matching event
 * to the subscribed sessions. What both threads touch is atomic, under a mutex, or handed over by
 * posting to the context.
 */
#include "connectors/homeassistant/fakehomeassistantsocket.h"

#include <utility>
// Boost 1.74's asio uses std::exchange without including <utility> itself.
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <deque>
#include <functional>
#include <future>
#include <list>

namespace domila::test {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using asio::ip::tcp;
using asio::use_awaitable;
using nlohmann::json;

namespace {

// One open socket; everything about it runs on the server's one thread.
struct Session : std::enable_shared_from_this<Session> {
    explicit Session(tcp::socket socket)
        : stream(std::move(socket))
    {
    }

    void send(std::string text)
    {
        // A WebSocket stream allows one asynchronous write at a time, so texts queue up. The first
        // text makes the size 1 and starts writing; a second one sent meanwhile makes it 2 and
        // waits for the handler in writeNext().
        outbox.push_back(std::move(text));
        if (outbox.size() == 1)
            writeNext();
    }

    void writeNext()
    {
        stream.text(true);
        // The buffer only points at the front text, which therefore stays in the queue until the
        // write is done. The captured pointer keeps the session alive until then, even if talk()
        // has already returned.
        stream.async_write(asio::buffer(outbox.front()), [self = shared_from_this()](beast::error_code error, std::size_t) {
            self->outbox.pop_front();
            if (!error && !self->outbox.empty())
                self->writeNext();
        });
    }

    websocket::stream<tcp::socket> stream;
    std::deque<std::string> outbox;
    // The id of its subscription and whether it is the compressed one; 0 before it subscribed.
    int subscription = 0;
    bool compressed = true;
};

// The short form used with subscribe_entities: "s" holds the state and "a" the attributes. Missing
// fields become an empty text and an empty object.
json compressedState(const json &state)
{
    return {{"s", state.value("state", "")}, {"a", state.value("attributes", json::object())}};
}

json event(int id, json body)
{
    return {{"id", id}, {"type", "event"}, {"event", std::move(body)}};
}

} // namespace

struct FakeHomeAssistantSocket::Server {
    // Port 0 lets the system pick a free one, which baseURL() reads back from the acceptor.
    explicit Server(FakeHomeAssistant &fake)
        : rest(fake)
        , acceptor(context, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0))
    {
        // Queued before the thread starts, because run() returns at once when the context has no
        // work.
        asio::co_spawn(context, accept(), asio::detached);
        thread = std::thread([this] { context.run(); });
    }

    ~Server()
    {
        // The accept loop never ends by itself, so the context must be stopped before join(),
        // which would otherwise wait forever.
        context.stop();
        thread.join();
    }

    asio::awaitable<void> accept()
    {
        for (;;) {
            tcp::socket socket = co_await acceptor.async_accept(use_awaitable);
            asio::co_spawn(context, serve(std::move(socket)), asio::detached);
        }
    }

    // HTTP requests one after another until one asks for the WebSocket.
    asio::awaitable<void> serve(tcp::socket socket)
    {
        // A client that hangs up shows as an exception from the awaited read or write. It ends
        // this connection only; the accept loop goes on.
        try {
            // Kept across requests, since a read may already have taken in the beginning of the
            // next one.
            beast::flat_buffer buffer;
            for (;;) {
                http::request<http::string_body> request;
                co_await http::async_read(socket, buffer, request, use_awaitable);
                if (websocket::is_upgrade(request) && request.target() == "/api/websocket") {
                    co_await talk(std::move(socket), std::move(request));
                    co_return;
                }
                co_await http::async_write(socket, forwarded(request), use_awaitable);
                if (!request.keep_alive())
                    co_return;
            }
        } catch (const std::exception &) {
        }
    }

    http::response<http::string_body> forwarded(const http::request<http::string_body> &request)
    {
        // This call blocks the server's only thread until the REST fake, which listens on its own
        // port, has answered.
        httplib::Client client(rest.baseURL());
        httplib::Headers headers;
        // All headers are passed on, Authorization among them, so the REST fake decides about the
        // token.
        for (const auto &field : request)
            headers.emplace(std::string(field.name_string()), std::string(field.value()));
        httplib::Request out;
        out.method = std::string(request.method_string());
        out.path = std::string(request.target());
        out.headers = headers;
        out.body = request.body();
        const auto answer = client.send(out);
        // If the REST fake gives no answer at all, the client gets a 502 with an empty body.
        http::response<http::string_body> response{static_cast<http::status>(answer ? answer->status : 502), request.version()};
        response.set(http::field::content_type, answer ? answer->get_header_value("Content-Type") : "text/plain");
        response.body() = answer ? answer->body : std::string();
        response.keep_alive(request.keep_alive());
        // Sets the content length from the body, so it has to come after the body is filled in.
        response.prepare_payload();
        return response;
    }

    asio::awaitable<void> talk(tcp::socket socket, http::request<http::string_body> request)
    {
        auto session = std::make_shared<Session>(std::move(socket));
        // The list holds weak pointers, so it does not keep a finished session alive; tell()
        // clears out the expired ones.
        sessions.push_back(session);
        co_await session->stream.async_accept(request, use_awaitable);
        session->send(json{{"type", "auth_required"}, {"ha_version", "2024.6.0"}}.dump());
        beast::flat_buffer buffer;
        bool signedIn = false;
        for (;;) {
            // Reading appends to the buffer, so without this the previous message would be parsed
            // again along with the new one.
            buffer.clear();
            co_await session->stream.async_read(buffer, use_awaitable);
            // Parsing without exceptions turns malformed text into a discarded value, which is
            // still recorded. The value() call below then throws on it, and serve() ends the
            // connection.
            const json message = json::parse(beast::buffers_to_string(buffer.data()), nullptr, false);
            record(message);
            const std::string type = message.value("type", "");
            // Until sign-in succeeds, anything but "auth" is recorded and left unanswered. After a
            // wrong token the coroutine returns, yet the queued "auth_invalid" still goes out, as
            // the pending write holds the session.
            if (!signedIn && type == "auth") {
                signedIn = rest.accepts(message.value("access_token", ""));
                session->send(json{{"type", signedIn ? "auth_ok" : "auth_invalid"}}.dump());
                if (!signedIn)
                    co_return;
            } else if (signedIn && message.contains("id")) {
                answer(*session, message);
            }
        }
    }

    void answer(Session &session, const json &message)
    {
        const int id = message.value("id", 0);
        const std::string type = message.value("type", "");
        if (type == "subscribe_entities" && !subscribeEntities) {
            session.send(json{{"id", id}, {"type", "result"}, {"success", false},
                              {"error", {{"code", "unknown_command"}, {"message", "Unknown command."}}}}.dump());
            return;
        }
        if (type != "subscribe_entities" && type != "subscribe_events") {
            session.send(json{{"id", id}, {"type", "result"}, {"success", false},
                              {"error", {{"code", "unknown_command"}, {"message", "Unknown command."}}}}.dump());
            return;
        }
        // A session remembers one subscription; subscribing again replaces its id and form.
        session.subscription = id;
        session.compressed = type == "subscribe_entities";
        // The count may be seen by the test before the snapshot is sent. A change told from then
        // on still arrives behind it, because tell() runs its work on this same thread after this
        // method is done.
        ++subscribed;
        session.send(json{{"id", id}, {"type", "result"}, {"success", true}, {"result", nullptr}}.dump());
        if (session.compressed) {
            // The compressed form opens with a full snapshot under "a", keyed by entity id. The
            // plain event subscription starts without one.
            json added = json::object();
            for (const auto &state : rest.states())
                added[state["entity_id"].get<std::string>()] = compressedState(state);
            session.send(event(id, {{"a", added}}).dump());
        }
    }

    void record(const json &message)
    {
        std::lock_guard lock(mutex);
        messages.push_back(message);
    }

    // Runs on the server's thread, so sessions are touched by one thread only.
    void tell(std::function<void(Session &)> what)
    {
        // The caller waits until the work has run, which is why the posted function may capture by
        // reference. Called from the server's own thread it would wait for itself forever. On
        // return the texts are queued, though perhaps not yet written.
        std::promise<void> done;
        asio::post(context, [&] {
            std::erase_if(sessions, [](const std::weak_ptr<Session> &session) { return session.expired(); });
            for (const auto &weak : sessions) {
                // Sessions that have not subscribed still have id 0 and are passed over.
                if (const auto session = weak.lock(); session && session->subscription)
                    what(*session);
            }
            done.set_value();
        });
        done.get_future().wait();
    }

    FakeHomeAssistant &rest;
    asio::io_context context;
    tcp::acceptor acceptor;
    std::list<std::weak_ptr<Session>> sessions;
    std::atomic<bool> subscribeEntities = true;
    std::atomic<int> subscribed = 0;
    mutable std::mutex mutex;
    std::vector<json> messages;
    std::thread thread;
};

FakeHomeAssistantSocket::FakeHomeAssistantSocket(FakeHomeAssistant &rest)
    : m_server(std::make_unique<Server>(rest))
{
}

FakeHomeAssistantSocket::~FakeHomeAssistantSocket() = default;

std::string FakeHomeAssistantSocket::baseURL() const
{
    return "http://127.0.0.1:" + std::to_string(m_server->acceptor.local_endpoint().port());
}

void FakeHomeAssistantSocket::forgetSubscribeEntities()
{
    // Sessions that are already subscribed keep their subscription. New requests get
    // "unknown_command", after which a client can still use subscribe_events.
    m_server->subscribeEntities = false;
}

void FakeHomeAssistantSocket::putState(const json &state)
{
    // The REST side is changed first, so a client that lists the states on receiving the event
    // finds the new one.
    m_server->rest.putState(state);
    const std::string id = state["entity_id"];
    m_server->tell([&](Session &session) {
        // The two forms differ: compressed sessions get {"c": {"climate.hall": {"+": {"s": "dry",
        // ...}}}}, the others a state_changed event with the full state.
        if (session.compressed)
            session.send(event(session.subscription, {{"c", {{id, {{"+", compressedState(state)}}}}}}).dump());
        else
            session.send(event(session.subscription, {{"event_type", "state_changed"},
                                                      {"data", {{"entity_id", id}, {"new_state", state}}}}).dump());
    });
}

void FakeHomeAssistantSocket::removeState(const std::string &entityId)
{
    m_server->rest.removeState(entityId);
    m_server->tell([&](Session &session) {
        // A removal is the bare id under "r" in the compressed form, and a state_changed event
        // whose new_state is null in the other.
        if (session.compressed)
            session.send(event(session.subscription, {{"r", {entityId}}}).dump());
        else
            session.send(event(session.subscription, {{"event_type", "state_changed"},
                                                      {"data", {{"entity_id", entityId}, {"new_state", nullptr}}}}).dump());
    });
}

void FakeHomeAssistantSocket::dropSockets()
{
    // Closes the TCP socket without a WebSocket close message, as when a connection is lost. The
    // pending read in talk() then fails and ends the session. Only subscribed sessions are
    // affected.
    m_server->tell([](Session &session) { beast::get_lowest_layer(session.stream).close(); });
}

std::vector<json> FakeHomeAssistantSocket::received() const
{
    std::lock_guard lock(m_server->mutex);
    return m_server->messages;
}

int FakeHomeAssistantSocket::subscriptions() const
{
    // Counts every subscription ever accepted and does not fall when a socket closes, so a test
    // can wait for it to rise after a reconnect.
    return m_server->subscribed;
}

} // namespace domila::test
