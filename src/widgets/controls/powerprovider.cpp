/*
 * Turns a toggle's configuration into the value it shows, for either kind of device.
 * previewValue() answers from the configuration alone, while currentValue() looks the device up
 * through the hub and lets its exceptions through.
 */
#include "widgets/controls/powerprovider.h"

#include "core/usage/usagelog.h"
#include "widgets/timeline/chosendevice.h"

namespace domila {

template<typename Payload>
PowerProvider<Payload>::PowerProvider(DeviceHub hub)
    : m_hub(std::move(hub))
{
}

template<typename Payload>
PowerControlValue PowerProvider<Payload>::previewValue(const Configuration &configuration)
{
    // Without a chosen device the kind's subject serves as the title. Either preview shows the
    // power as on.
    if (!configuration.device)
        return {std::nullopt, DeviceKind<Payload>::subject, true};
    return {configuration.device->id, configuration.device->name, true};
}

template<typename Payload>
PowerControlValue PowerProvider<Payload>::currentValue(const Configuration &configuration) const
{
    UsageLog::daily("control_active", {{"control", DeviceKind<Payload>::controlKind}});
    const Payload device = chosenDevice<Payload>(m_hub, configuredId(configuration));
    return {device.id, device.name, device.state.power};
}

// The member bodies are visible only in this file, so a payload type used elsewhere must be
// instantiated here.
template class PowerProvider<AirConditioner>;
template class PowerProvider<Television>;

} // namespace domila
