#pragma once

#include "core/model/command.h"
#include "core/model/device.h"

#include <string>
#include <vector>

namespace domila {

// One service's adapter, built from one connection for one operation. Ids here are the connector's own.
class Connector {
public:
    virtual ~Connector() = default;
    [[nodiscard]] virtual std::vector<Device> devices() = 0;
    // Applies the command and returns the device as it is afterwards.
    virtual Device send(const DeviceCommand &command, const std::string &nativeId) = 0;
};

} // namespace domila
