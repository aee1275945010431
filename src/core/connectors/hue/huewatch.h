#pragma once

#include "core/connections/connectionconfig.h"
#include "core/connectors/devicewatch.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace domila::hue {

// Whether the data of one event-stream event (a JSON array of update, add and delete events) touches what a
// listing reads: a light, a sensor's reading or battery, or a device's connectivity.
[[nodiscard]] bool changesListing(const std::string &eventData);

// Lists the bridge's devices as the connector does.
using DeviceLister = std::function<std::vector<Device>()>;

// Follows a paired bridge through its event stream ("eventstream/clip/v2", with the application key and
// the bridge's pinned key, like every other request to it). The stream says what changed but not all of
// it, so each event that touches the listing lists again and reports the devices that differ or went.
// Nothing for a local bridge whose key is not pinned yet: its first listing pins it.
[[nodiscard]] std::unique_ptr<DeviceWatch> watchDevices(const ConnectionConfig &connection, DeviceLister listing, WatchEvents events);

} // namespace domila::hue
