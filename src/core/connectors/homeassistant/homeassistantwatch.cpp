#include "core/connectors/homeassistant/homeassistantwatch.h"

#include "core/connectors/homeassistant/homeassistantlive.h"
#include "core/model/domilaerror.h"
#include "core/model/jsonlenient.h"
#include "core/model/jsontext.h"
#include "core/net/websocket.h"

namespace domila::homeassistant {

using json = nlohmann::json;

namespace {

constexpr const char *service = "Home Assistant";
// Request ids, which the server repeats in its results and events. They must grow within a
// connection, and 0 stays free as the answer of idOf for no id.
constexpr int entitiesSubscription = 1;
constexpr int eventsSubscription = 2;

[[noreturn]] void fail(const std::string &detail)
{
    throw DomilaError::message(std::string(service) + ": " + detail);
}

// The message's type, the empty text when it has none.
std::string typeOf(const json &message)
{
    return lenient::text(message, "type").value_or("");
}

// The messages of one frame: one object, or several in an array when the server coalesces them.
std::vector<json> messagesOf(const std::string &frame)
{
    json parsed = parseJson(frame);
    // Stays empty for a frame that is neither an object nor an array, and callers then go on to
    // the next frame.
    std::vector<json> messages;
    if (parsed.is_array()) {
        for (auto &message : parsed)
            messages.push_back(std::move(message));
    } else if (parsed.is_object()) {
        // Moved, not copied: the first event of a big server holds every state.
        messages.push_back(std::move(parsed));
    }
    return messages;
}

json nextMessage(WebSocket &socket)
{
    for (;;) {
        const auto frame = socket.receive();
        if (!frame)
            fail("the connection was closed.");
        // Returns the first message and drops others in the same frame, which suits the strict
        // turns of the sign-in. A frame without messages leads to another receive.
        for (auto &message : messagesOf(*frame))
            return message;
    }
}

void signIn(WebSocket &socket, const std::string &token)
{
    if (typeOf(nextMessage(socket)) != "auth_required")
        fail("unexpected answer from the server.");
    socket.send(json{{"type", "auth"}, {"access_token", token}}.dump());
    const json answer = nextMessage(socket);
    const std::string type = typeOf(answer);
    if (type == "auth_invalid")
        fail("invalid or expired token.");
    if (type != "auth_ok")
        fail("unexpected answer from the server.");
}

int idOf(const json &message)
{
    return static_cast<int>(lenient::integer(lenient::member(message, "id")).value_or(0));
}

bool succeeded(const json &result)
{
    return lenient::boolean(result, "success").value_or(false);
}

std::string errorMessage(const json &result)
{
    // An empty message says no more than none.
    const std::string text = lenient::text(result, {"error", "message"}).value_or("");
    return text.empty() ? "the subscription was refused." : text;
}

// Changes go out before removals, so an entity added and removed by one event ends as removed.
void deliver(const LiveEntities::Changes &changes, const WatchEvents &events)
{
    for (const auto &device : changes.changed)
        events.changed(device);
    for (const auto &entityId : changes.removed)
        events.removed(entityId);
}

void follow(const WebSocketAddress &address, const std::string &token, std::stop_token stop,
            const std::function<void()> &connected, const WatchEvents &events)
{
    WebSocket socket(address, service, std::move(stop));
    signIn(socket, token);
    socket.send(json{{"id", entitiesSubscription}, {"type", "subscribe_entities"}}.dump());
    LiveEntities entities;
    bool up = false;
    for (;;) {
        const auto frame = socket.receive();
        if (!frame)
            fail("the connection was closed.");
        for (const auto &message : messagesOf(*frame)) {
            const std::string type = typeOf(message);
            const int id = idOf(message);
            if (type == "result" && succeeded(message)) {
                // subscribe_entities first sends every state; the stream counts as up once that is in,
                // so the listing that follows is never older than what the stream delivers next.
                if (id != entitiesSubscription)
                    connected();
            } else if (type == "result" && id == entitiesSubscription) {
                // Servers older than 2022.4 know only the plain state_changed events.
                socket.send(json{{"id", eventsSubscription}, {"type", "subscribe_events"}, {"event_type", "state_changed"}}.dump());
            } else if (type == "result") {
                fail(errorMessage(message));
            } else if (type == "event" && message.contains("event")) {
                const json &event = message["event"];
                const auto changes = id == entitiesSubscription ? entities.applyCompressed(event) : entities.applyStateChanged(event);
                if (id == entitiesSubscription && !up) {
                    // The first event holds every state: a listing that costs the server nothing more.
                    up = true;
                    if (events.listed)
                        events.listed(entities.devices());
                    connected();
                } else {
                    deliver(changes, events);
                }
            }
        }
    }
}

} // namespace

std::unique_ptr<DeviceWatch> watchEntities(const std::string &baseURL, std::function<std::string()> token, WatchEvents events)
{
    // An address that cannot be turned into a WebSocket one gives no watch at all, and the caller
    // gets null.
    const auto address = webSocketAddress(baseURL, "api/websocket");
    if (!address)
        return nullptr;
    // events is copied into the session because the original is moved into DeviceWatch below.
    auto session = [address = *address, token = std::move(token), events](std::stop_token stop, const std::function<void()> &connected) {
        follow(address, token(), std::move(stop), connected, events);
    };
    return std::make_unique<DeviceWatch>(std::move(session), std::move(events));
}

} // namespace domila::homeassistant
