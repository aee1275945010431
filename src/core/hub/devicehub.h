#pragma once

#include "core/connections/connectionconfig.h"
#include "core/connectors/connector.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace domila {

using ConnectorFactory = std::function<std::unique_ptr<Connector>(const ConnectionConfig &)>;

struct HubListing {
    std::vector<Device> devices;
    std::vector<ConnectionFailure> failures;
};

// The one road between the program and the connectors. Keeps no state: every call reads the
// stored connections afresh and builds fresh connectors, so changes made by another process count.
// Device ids here are system-wide: "<connection UUID>::<connector's own id>".
class DeviceHub {
public:
    static constexpr std::string_view separator = "::";

    // The factory is a seam for tests; the program uses makeConnector.
    explicit DeviceHub(ConnectorFactory factory = {});

    // All connections at once, results in stored order; a failing connection never hides the others.
    [[nodiscard]] HubListing devices() const;
    Device send(const DeviceCommand &command, const std::string &deviceId) const;
    Device setPower(bool on, const std::string &deviceId) const;
    [[nodiscard]] std::vector<AirConditioner> airConditioners() const;
    [[nodiscard]] std::vector<Television> televisions() const;
    // The first one when no id is given.
    [[nodiscard]] AirConditioner airConditioner(const std::optional<std::string> &deviceId = std::nullopt) const;
    [[nodiscard]] Television television(const std::optional<std::string> &deviceId = std::nullopt) const;

    [[nodiscard]] static std::string systemWideId(const Uuid &connection, const std::string &nativeId);

private:
    ConnectorFactory m_factory;
};

} // namespace domila
