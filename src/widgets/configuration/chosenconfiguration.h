#pragma once

#include "widgets/configuration/widgetsconfiguration.h"
#include "widgets/timeline/devicekind.h"

#include <optional>

namespace domila {

// The providers' configuration for a stored choice: the chosen device's entity, or none for the first.
template<typename Payload>
[[nodiscard]] typename DeviceKind<Payload>::Configuration configurationFor(const std::optional<ChosenDevice> &device)
{
    typename DeviceKind<Payload>::Configuration configuration;
    if (device)
        configuration.device = typename DeviceKind<Payload>::Entity{device->id, device->name};
    return configuration;
}

} // namespace domila
