#pragma once

#include "core/connectors/connector.h"
#include "core/net/httpclient.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace domila {

// The air conditioners, televisions and lights of one SmartThings account, through the SmartThings
// REST API. Keeps no state: the token is asked for afresh at the start of every operation, so a
// signed-in connection can be renewed in between.
class SmartThingsConnector final : public Connector {
public:
    using TokenProvider = std::function<std::string()>;

    static constexpr std::string_view defaultApiURL = "https://api.smartthings.com/v1";
    // At most this many status requests run at once while listing.
    static constexpr std::size_t concurrentLoads = 128;

    explicit SmartThingsConnector(TokenProvider token);

    [[nodiscard]] std::vector<Device> devices() override;
    // The device's description and status alone.
    [[nodiscard]] Device device(const std::string &nativeId) override;
    Device send(const DeviceCommand &command, const std::string &nativeId) override;

    // The API's base address, "/v1" included; DOMILA_SMARTTHINGS_API_URL replaces it whole.
    [[nodiscard]] static std::string apiURL();

private:
    [[nodiscard]] HttpClient http() const;
    // The items of every page of the device list, in order.
    [[nodiscard]] static std::vector<nlohmann::json> listedItems(const HttpClient &client);
    [[nodiscard]] static std::vector<Device> loadAll(const std::vector<nlohmann::json> &items, HttpClient client);
    [[nodiscard]] static std::optional<Device> load(const nlohmann::json &description, const HttpClient &client);
    [[nodiscard]] static nlohmann::json status(const std::string &deviceId, const HttpClient &client);
    // Throws DomilaError "Device not found." for an id that is no path segment or an answer that is no description.
    [[nodiscard]] static nlohmann::json description(const std::string &nativeId, const HttpClient &client);

    TokenProvider m_token;
};

} // namespace domila
