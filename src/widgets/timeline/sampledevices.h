#pragma once

#include "core/model/device.h"

namespace domila {

// The devices a widget shows before it has loaded, and in previews; never sent anywhere.
[[nodiscard]] AirConditioner sampleAirConditioner();
[[nodiscard]] Television sampleTelevision();

} // namespace domila
