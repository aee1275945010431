#pragma once

#include "core/connectors/connector.h"
#include "core/hub/devicehub.h"

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace domila::test {

// What one fake connection lists and how it behaves; shared by every connector built for it.
struct FakeService {
    std::vector<Device> devices;
    std::chrono::milliseconds delay{0};
    std::optional<std::string> failure;

    std::mutex mutex;
    std::vector<std::pair<std::string, DeviceCommand>> received;
    int built = 0;
};

// A connector that answers from a FakeService and records every command it receives.
class FakeConnector final : public Connector {
public:
    explicit FakeConnector(std::shared_ptr<FakeService> service);
    [[nodiscard]] std::vector<Device> devices() override;
    Device send(const DeviceCommand &command, const std::string &nativeId) override;

private:
    std::shared_ptr<FakeService> m_service;
};

// Builds fake connectors for the connections named by name; every other connection gets its real connector.
class FakeServices {
public:
    std::shared_ptr<FakeService> add(const std::string &connectionName);
    [[nodiscard]] DeviceHub hub();

private:
    std::map<std::string, std::shared_ptr<FakeService>> m_services;
};

} // namespace domila::test
