#pragma once

#include "core/connectors/connector.h"
#include "core/net/httpclient.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace domila {

// The devices of one Home Assistant server (climate entities, TV media players, lights, switches, covers,
// sensors, scenes and scripts), through its REST interface. Ids are Home Assistant's entity ids.
class HomeAssistantConnector final : public Connector {
public:
    // Hands out the access token; asked before every request, so a renewal takes effect at once.
    using TokenProvider = std::function<std::string()>;

    // One service call: "services/<domain>/<service>" with data, "entity_id" included.
    struct ServiceCall {
        std::string domain;
        std::string service;
        nlohmann::json data;
        bool operator==(const ServiceCall &) const = default;
    };

    HomeAssistantConnector(std::string baseURL, TokenProvider token);

    [[nodiscard]] std::vector<Device> devices() override;
    // One entity's state alone.
    [[nodiscard]] Device device(const std::string &nativeId) override;
    Device send(const DeviceCommand &command, const std::string &nativeId) override;
    // Through the WebSocket API, with the same token.
    [[nodiscard]] std::unique_ptr<DeviceWatch> watch(WatchEvents events) override;

    // The calls that carry out a command on the device read from an entity's state, in the order they are made.
    // Throws DomilaError before anything is sent when the device cannot take the command or one of its fields.
    [[nodiscard]] static std::vector<ServiceCall> callsFor(const DeviceCommand &command, const std::string &entityId, const Device &device,
                                                           const nlohmann::json &attributes);
    [[nodiscard]] static std::vector<ServiceCall> climateCalls(const AcCommand &command, const std::string &entityId,
                                                               const AirConditioner &current, const nlohmann::json &attributes);
    [[nodiscard]] static std::vector<ServiceCall> mediaCalls(const TvCommand &command, const std::string &entityId);
    [[nodiscard]] static std::vector<ServiceCall> lightCalls(const LightCommand &command, const std::string &entityId, const Light &current);
    // A switch or an input boolean, in its own domain.
    [[nodiscard]] static std::vector<ServiceCall> switchCalls(const SwitchCommand &command, const std::string &entityId);
    [[nodiscard]] static std::vector<ServiceCall> coverCalls(const CoverCommand &command, const std::string &entityId, const Cover &current);
    // A scene or a script, in its own domain.
    [[nodiscard]] static std::vector<ServiceCall> sceneCalls(const std::string &entityId);

private:
    // An entity's state and the device read from it.
    struct Entity {
        nlohmann::json state;
        Device device;
    };

    [[nodiscard]] HttpClient http() const;
    // Throws DomilaError "Device not found." unless the entity reads as a device.
    [[nodiscard]] Entity entity(const std::string &nativeId) const;
    [[nodiscard]] std::optional<nlohmann::json> entityState(const std::string &entityId) const;
    void call(const ServiceCall &serviceCall) const;

    std::string m_baseURL;
    TokenProvider m_token;
};

} // namespace domila
