#pragma once

#include "core/connectors/devicewatch.h"
#include "core/model/command.h"
#include "core/model/device.h"

#include <cstddef>
#include <memory>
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
    // Follows the devices as the service reports their changes, until the watch is destroyed; the
    // watch keeps what it needs, so it outlives the connector. Nothing when the service can only be polled.
    [[nodiscard]] virtual std::unique_ptr<DeviceWatch> watch(WatchEvents events);
};

} // namespace domila
