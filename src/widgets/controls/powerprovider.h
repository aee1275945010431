#pragma once

#include "core/hub/devicehub.h"
#include "widgets/controls/powercontrolvalue.h"
#include "widgets/timeline/devicekind.h"

namespace domila {

// The value of one kind of power toggle. Keeps no state.
template<typename Payload>
class PowerProvider {
public:
    using Configuration = typename DeviceKind<Payload>::Configuration;

    explicit PowerProvider(DeviceHub hub = DeviceHub());

    // Shown before the device answers; contacts no service.
    [[nodiscard]] static PowerControlValue previewValue(const Configuration &configuration);
    // The device's live power; counts the toggle as active today. Throws the hub's error.
    [[nodiscard]] PowerControlValue currentValue(const Configuration &configuration) const;

private:
    DeviceHub m_hub;
};

using ACPowerProvider = PowerProvider<AirConditioner>;
using TVPowerProvider = PowerProvider<Television>;

extern template class PowerProvider<AirConditioner>;
extern template class PowerProvider<Television>;

} // namespace domila
