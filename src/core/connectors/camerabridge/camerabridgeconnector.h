#pragma once

#include "core/connectors/connector.h"

#include <optional>
#include <string>
#include <string_view>

namespace domila {

// The cameras of a Domila Camera Bridge: each stream the bridge lists becomes a view-only camera whose
// HLS playlist the camera card plays. Cameras take no commands.
class CameraBridgeConnector final : public Connector {
public:
    // Where the bridge listens when the connection names no address.
    static constexpr std::string_view defaultBridgeURL = "http://127.0.0.1:1984";

    // No user name, or an empty one, means the bridge asks for no credentials.
    CameraBridgeConnector(std::string bridgeURL, std::optional<std::string> username,
                          std::optional<std::string> password);

    [[nodiscard]] std::vector<Device> devices() override;
    // Always refused: cameras are view-only.
    Device send(const DeviceCommand &command, const std::string &nativeId) override;

private:
    // "Basic " + Base64 of "user:password"; it goes into every camera record for the player.
    [[nodiscard]] std::optional<std::string> authorization() const;
    [[nodiscard]] std::string playlistURL(const std::string &streamName) const;

    std::string m_bridgeURL;
    std::optional<std::string> m_username;
    std::optional<std::string> m_password;
};

} // namespace domila
