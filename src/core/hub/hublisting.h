#pragma once

#include "core/connections/connectionconfig.h"
#include "core/model/device.h"

#include <vector>

namespace domila {

// What one listing of every connection found: the devices in stored order, and the connections that failed.
struct HubListing {
    std::vector<Device> devices;
    std::vector<ConnectionFailure> failures;
};

} // namespace domila
