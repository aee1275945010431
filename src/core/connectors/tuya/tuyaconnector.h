#pragma once

#include "core/connectors/connector.h"
#include "core/connectors/tuya/tuyaclient.h"
#include "core/connectors/tuya/tuyadevicereader.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace domila {

// Tuya's developer platform, where a user makes the cloud project whose Access ID and Secret a Tuya
// connection needs.
inline constexpr std::string_view tuyaPlatformPage = "https://platform.tuya.com/cloud";

// The air conditioners and lights that a Tuya / Smart Life app account has linked to the user's Tuya
// cloud project, through the OpenAPI of the project's data centre. Televisions are not offered there.
class TuyaConnector final : public Connector {
public:
    // baseURL is "https://" + the data centre's host, with no path after it.
    TuyaConnector(std::string accessId, std::string accessSecret, std::string baseURL);
    // The reader calls back into this object.
    TuyaConnector(const TuyaConnector &) = delete;
    TuyaConnector &operator=(const TuyaConnector &) = delete;

    [[nodiscard]] std::vector<Device> devices() override;
    Device send(const DeviceCommand &command, const std::string &nativeId) override;

private:
    [[nodiscard]] std::vector<nlohmann::json> deviceObjects();
    [[nodiscard]] nlohmann::json deviceObject(const std::string &deviceId);
    [[nodiscard]] TuyaDescription describe(const std::string &deviceId, const std::string &category);
    void post(const nlohmann::json &commands, const std::string &deviceId);

    TuyaClient m_client;
    TuyaDeviceReader m_reader;
};

} // namespace domila
