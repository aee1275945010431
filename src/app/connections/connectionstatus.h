#pragma once

#include "core/connections/connectionconfig.h"
#include "core/model/device.h"

#include <string>
#include <vector>

namespace domila {

// The line under a connection's name: why its last listing failed, or how many devices it brought.
struct ConnectionStatus {
    std::string text;
    bool failed = false;
};

[[nodiscard]] ConnectionStatus connectionStatus(const ConnectionConfig &connection,
                                                const std::vector<ConnectionFailure> &failures,
                                                const std::vector<Device> &devices);

} // namespace domila
