#pragma once

#include "connectors/homeassistant/fakehomeassistant.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace domila::test {

// Home Assistant's WebSocket API ("api/websocket") in front of a FakeHomeAssistant, on a port of its
// own: every other request is handed to the fake as it came, so one address serves both. A socket asks
// for the token ("auth_required"), checks it against the fake, and answers subscribe_entities with the
// compressed form ("a" with every state, then "c" and "r") or, on an older server, with an error, after
// which subscribe_events for "state_changed" works. Every message received is recorded.
class FakeHomeAssistantSocket {
public:
    explicit FakeHomeAssistantSocket(FakeHomeAssistant &rest);
    ~FakeHomeAssistantSocket();
    FakeHomeAssistantSocket(const FakeHomeAssistantSocket &) = delete;
    FakeHomeAssistantSocket &operator=(const FakeHomeAssistantSocket &) = delete;

    [[nodiscard]] std::string baseURL() const;
    // Like a server before 2022.4: subscribe_entities is an unknown command.
    void forgetSubscribeEntities();
    // Changes (or adds) a state in the fake and tells every subscribed socket.
    void putState(const nlohmann::json &state);
    void removeState(const std::string &entityId);
    // Closes every open socket, as a restarting server does.
    void dropSockets();

    [[nodiscard]] std::vector<nlohmann::json> received() const;
    // Sockets that have subscribed so far, counting closed ones.
    [[nodiscard]] int subscriptions() const;

private:
    struct Server;
    std::unique_ptr<Server> m_server;
};

} // namespace domila::test
