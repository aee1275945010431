#pragma once

#include "core/model/command.h"
#include "core/model/device.h"

#include <cstddef>
#include <string>
#include <vector>

namespace domila {

// A listing that pages on past this is a service gone wrong; the devices read until then are kept.
inline constexpr std::size_t maxListingPages = 100;

// One service's adapter, built from one connection for one operation. Ids here are the connector's own.
class Connector {
public:
    virtual ~Connector() = default;
    [[nodiscard]] virtual std::vector<Device> devices() = 0;
    // One device as it is now; throws DomilaError "Device not found." when the service has none with
    // this id. Lists every device unless the service can be asked for one alone.
    [[nodiscard]] virtual Device device(const std::string &nativeId);
    // Applies the command and returns the device as it is afterwards.
    virtual Device send(const DeviceCommand &command, const std::string &nativeId) = 0;
};

} // namespace domila
