#pragma once

#include "core/connectors/tuya/tuyadescription.h"
#include "core/connectors/tuya/tuyastatus.h"
#include "core/model/device.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>

namespace domila {

// Turns one Tuya device object into an air conditioner, a light, a switch, a curtain or a sensor. Descriptions
// are asked for only when a value needs them, through the function given, which may fail.
class TuyaDeviceReader {
public:
    using Descriptions = std::function<TuyaDescription(const std::string &deviceId, const std::string &category)>;

    explicit TuyaDeviceReader(Descriptions descriptions);

    // Nothing for a device we cannot show: no id or category, another kind, a light or switch without a switch, or
    // a sensor without a reading.
    [[nodiscard]] std::optional<Device> read(const nlohmann::json &object) const;

private:
    struct Identity {
        std::string id;
        std::string category;
        std::string name;
        bool online = true;
    };

    [[nodiscard]] AirConditioner airConditioner(const Identity &identity, const TuyaStatus &status) const;
    [[nodiscard]] std::optional<Light> light(const Identity &identity, const TuyaStatus &status) const;
    [[nodiscard]] static Cover curtain(const Identity &identity, const TuyaStatus &status);
    [[nodiscard]] std::optional<Sensor> sensor(const Identity &identity, const TuyaStatus &status) const;

    Descriptions m_descriptions;
};

} // namespace domila
