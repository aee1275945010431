#pragma once

#include "core/connections/connector.h"

namespace domila {

// Stands in for a kind whose connector this build does not have yet: every operation fails with
// a text that names the connection.
class UnavailableConnector final : public Connector {
public:
    explicit UnavailableConnector(std::string connectionName);
    [[nodiscard]] std::vector<Device> devices() override;
    Device send(const DeviceCommand &command, const std::string &nativeId) override;

private:
    [[noreturn]] void fail() const;

    std::string m_connectionName;
};

} // namespace domila
