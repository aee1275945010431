#pragma once

#include "core/connectors/tuya/tuyadescription.h"
#include "core/connectors/tuya/tuyastatus.h"
#include "core/model/command.h"
#include "core/model/device.h"

#include <nlohmann/json.hpp>

namespace domila {

// Turns one of our commands into the data-point commands of one Tuya device. Every field is
// translated before anything is returned, so a field the device cannot take sends nothing at all.
class TuyaCommandTranslator {
public:
    TuyaCommandTranslator(const Device &device, const TuyaStatus &status, const TuyaDescription &description);

    // [{"code", "value"}, ...] in the order power, mode, temperature, fan speed, swing (lights:
    // power, brightness). Throws DomilaError for a command the device cannot take.
    [[nodiscard]] nlohmann::json translate(const DeviceCommand &command) const;

private:
    [[nodiscard]] nlohmann::json airConditioner(const AcCommand &command, const AirConditioner &ac) const;
    [[nodiscard]] nlohmann::json light(const LightCommand &command, const Light &light) const;
    [[nodiscard]] nlohmann::json plug(const SwitchCommand &command) const;
    [[nodiscard]] static nlohmann::json curtain(const CoverCommand &command, const Cover &curtain);

    const Device &m_device;
    const TuyaStatus &m_status;
    const TuyaDescription &m_description;
};

} // namespace domila
