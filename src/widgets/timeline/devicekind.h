#pragma once

#include "core/actions/deviceentities.h"
#include "core/model/device.h"

#include <optional>
#include <string>

namespace domila {

// What differs between the air-conditioner and the television widgets and toggles.
template<typename Payload>
struct DeviceKind;

template<>
struct DeviceKind<AirConditioner> {
    using Configuration = SelectAirConditionerIntent;
    using Entity = AirConditionerEntity;
    using Query = AirConditionerQuery;
    static constexpr const char *widgetKind = "AirConditioner";
    static constexpr const char *controlKind = "AirConditionerPower";
    // How the device is named where no device is chosen.
    static constexpr const char *subject = "Air conditioner";
};

template<>
struct DeviceKind<Television> {
    using Configuration = SelectTelevisionIntent;
    using Entity = TelevisionEntity;
    using Query = TelevisionQuery;
    static constexpr const char *widgetKind = "Television";
    static constexpr const char *controlKind = "TelevisionPower";
    static constexpr const char *subject = "TV";
};

// The configured device's id, or none for the first device of the kind.
template<typename Configuration>
[[nodiscard]] std::optional<std::string> configuredId(const Configuration &configuration)
{
    return configuration.device ? std::optional<std::string>(configuration.device->id) : std::nullopt;
}

} // namespace domila
