#pragma once

#include "core/connectors/devicewatch.h"

#include <functional>
#include <string>

namespace domila::homeassistant {

// Follows the entities of the server at baseURL through its WebSocket API ("api/websocket"): signs in
// with the token (asked anew for every connection, so a renewed token is used), subscribes to
// subscribe_entities, or to state_changed events on servers without it, and reports each device that
// changed or went.
[[nodiscard]] std::unique_ptr<DeviceWatch> watchEntities(const std::string &baseURL, std::function<std::string()> token,
                                                         WatchEvents events);

} // namespace domila::homeassistant
