#pragma once

#include "core/connections/connectionconfig.h"
#include "core/connectors/connector.h"
#include "core/connectors/hue/huediscovery.h"
#include "core/connectors/hue/huehome.h"
#include "core/connectors/hue/huesession.h"
#include "core/net/httpclient.h"

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace domila {

// The lights, sensors and scenes of one Philips Hue bridge, with their rooms, through its local "clip/v2"
// interface.
class HueConnector final : public Connector {
public:
    using Bridge = HueBridge;

    // What pairing gives: the application key (the connection's secret) and, for a bridge on the local
    // network, its public key to pin from then on (the "cert_sha256" setting).
    struct Pairing {
        std::string appKey;
        std::optional<std::string> certSha256;

        // Makes the record that of the bridge at host: its key and host, and its pin or none, since a pin
        // recorded for an earlier bridge would lock this one out.
        void recordIn(ConnectionConfig &connection, const std::string &host) const;
    };

    static constexpr const char *certificateSetting = HueSession::certificateSetting;

    // A paired connection: "host", the secret as application key and "cert_sha256" once recorded.
    explicit HueConnector(const ConnectionConfig &connection);

    // The bridge's lights sorted by name.
    [[nodiscard]] std::vector<Device> devices() override;
    Device send(const DeviceCommand &command, const std::string &nativeId) override;
    // Through the bridge's event stream.
    [[nodiscard]] std::unique_ptr<DeviceWatch> watch(WatchEvents events) override;

    // Bridges from the vendor's discovery service and from the local network, searched for the given
    // time; never fails.
    [[nodiscard]] static std::vector<Bridge> discover(std::chrono::milliseconds localSearch = std::chrono::seconds(3));
    // Asks the bridge for an application key; works only shortly after its link button was pressed.
    [[nodiscard]] static Pairing pair(const std::string &host);

private:
    [[nodiscard]] HttpClient http(const std::string &pinnedKey) const;
    [[nodiscard]] static HueHome homeOf(const HttpClient &client);
    [[nodiscard]] static std::vector<Sensor> sensorsOf(const HttpClient &client, const std::set<std::string> &offline, const HueHome &home);
    [[nodiscard]] static std::vector<Scene> scenesOf(const HttpClient &client, const HueHome &home);
    [[nodiscard]] static std::vector<nlohmann::json> optionalData(const HttpClient &client, const std::string &path);
    [[nodiscard]] static Device recallScene(const HttpClient &client, const std::string &sceneId);
    void recordKey(const std::string &key) const;

    ConnectionConfig m_connection;
    Uuid m_connectionId;
    std::string m_host;
    std::string m_appKey;
    std::optional<std::string> m_pinnedKey;
};

} // namespace domila
