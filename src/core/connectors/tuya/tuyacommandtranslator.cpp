#include "core/connectors/tuya/tuyacommandtranslator.h"

#include "core/connectors/tuya/tuyanumbers.h"
#include "core/model/domilaerror.h"

#include <algorithm>
#include <cmath>

namespace domila {

using Json = nlohmann::json;

namespace {

void add(Json &commands, const std::string &code, const Json &value)
{
    commands.push_back(Json{{"code", code}, {"value", value}});
}

// Cuts the fraction off before making text, so a limit of 16.5 is shown as 16.
std::string truncated(double value)
{
    return std::to_string(tuyanumbers::rounded(std::trunc(value)));
}

} // namespace

TuyaCommandTranslator::TuyaCommandTranslator(const Device &device, const TuyaStatus &status,
                                             const TuyaDescription &description)
    : m_device(device)
    , m_status(status)
    , m_description(description)
{
}

Json TuyaCommandTranslator::translate(const DeviceCommand &command) const
{
    if (const auto *ac = std::get_if<AcCommand>(&command)) {
        if (const auto *device = std::get_if<AirConditioner>(&m_device))
            return airConditioner(*ac, *device);
    } else if (const auto *lightCommand = std::get_if<LightCommand>(&command)) {
        if (const auto *device = std::get_if<Light>(&m_device))
            return light(*lightCommand, *device);
    } else if (const auto *switchCommand = std::get_if<SwitchCommand>(&command)) {
        if (std::holds_alternative<Switch>(m_device))
            return plug(*switchCommand);
    } else if (const auto *coverCommand = std::get_if<CoverCommand>(&command)) {
        if (const auto *device = std::get_if<Cover>(&m_device))
            return curtain(*coverCommand, *device);
    }
    throw DomilaError::unsupported("Command");
}

Json TuyaCommandTranslator::airConditioner(const AcCommand &command, const AirConditioner &ac) const
{
    if (command.jet)
        throw DomilaError::unsupported("Jet");
    Json commands = Json::array();
    if (command.power)
        add(commands, "switch", *command.power);
    if (command.mode) {
        const auto value = tuyatables::modes.offeredName(*command.mode, m_description.options("mode"));
        if (!value)
            throw DomilaError::unsupported(longLabel(*command.mode));
        add(commands, "mode", *value);
    }
    if (command.targetTemperature) {
        const double target = *command.targetTemperature;
        const auto &capabilities = ac.capabilities;
        if (!(capabilities.minTemperature <= target && target <= capabilities.maxTemperature)) {
            throw DomilaError::message("Temperature out of range " + truncated(capabilities.minTemperature) + "\u2013" +
                                       truncated(capabilities.maxTemperature) + " \u00B0C.");
        }
        const auto factor = m_description.factor("temp_set");
        if (!factor)
            throw DomilaError::unsupported("Target temperature");
        add(commands, "temp_set", tuyanumbers::rounded(target * *factor));
    }
    if (command.fanSpeed) {
        const std::string fanCode = *m_status.choose(tuyatables::fanCode);
        const auto value = tuyatables::fanSpeeds.offeredName(*command.fanSpeed, m_description.options(fanCode));
        if (!value)
            throw DomilaError::unsupported("Fan speed " + label(*command.fanSpeed));
        add(commands, fanCode, *value);
    }
    if (command.swing) {
        const auto swingCode = m_status.choose(tuyatables::swingCode);
        if (!swingCode)
            throw DomilaError::unsupported("Swing");
        add(commands, *swingCode, *command.swing);
    }
    return commands;
}

Json TuyaCommandTranslator::light(const LightCommand &command, const Light &light) const
{
    Json commands = Json::array();
    if (command.power)
        add(commands, *m_status.choose(tuyatables::lightSwitchCode), *command.power);
    const auto brightnessCode = m_status.choose(tuyatables::brightnessCode);
    // Brightness for a light that cannot be dimmed is passed over without an error, so a power
    // change in the same command still goes out.
    if (command.brightness && light.capabilities.dimmable && brightnessCode) {
        const auto [min, max] = tuyatables::brightnessRange(m_description, *brightnessCode);
        // Maps 1 to 100 percent evenly onto min to max, with 99 steps between them. For a range of
        // 10 to 1000, 50 percent gives step 49 and span 990, so 10 + 490 = 500. A request of 0 is
        // clamped to 1 and gives min.
        const double step = static_cast<double>(std::clamp<std::int64_t>(*command.brightness, 1, 100) - 1);
        const double span = static_cast<double>(max) - static_cast<double>(min);
        add(commands, *brightnessCode, tuyanumbers::rounded(static_cast<double>(min) + std::round(step * span / 99)));
    }
    return commands;
}

Json TuyaCommandTranslator::plug(const SwitchCommand &command) const
{
    Json commands = Json::array();
    if (command.power)
        add(commands, *m_status.choose(tuyatables::plugSwitchCode), *command.power);
    return commands;
}

Json TuyaCommandTranslator::curtain(const CoverCommand &command, const Cover &curtain)
{
    if (command.action && !curtain.capabilities.stop)
        throw DomilaError::unsupported("Command");
    if (command.position && !curtain.capabilities.position)
        throw DomilaError::unsupported("Position");
    Json commands = Json::array();
    if (command.action)
        add(commands, "control", std::string(rawValue(*command.action)));
    if (command.position)
        add(commands, "percent_control", *command.position);
    return commands;
}

} // namespace domila
