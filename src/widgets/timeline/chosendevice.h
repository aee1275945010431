#pragma once

#include "core/hub/devicehub.h"

#include <optional>
#include <string>

namespace domila {

// The configured device of a widget or toggle, or the first of its kind when none is configured, from one
// listing. A device missing because its connection failed reports that failure rather than "not found",
// so a widget says that the service is down instead of that the device is gone.
template<typename Payload>
[[nodiscard]] Payload chosenDevice(const DeviceHub &hub, const std::optional<std::string> &id);

} // namespace domila
