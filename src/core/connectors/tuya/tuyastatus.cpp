/*
 * Indexes a device's status list by code once, in the constructor, and answers typed questions
 * from that map. The typed readers share one lookup and treat a missing code and a value of the
 * wrong type alike.
 */
#include "core/connectors/tuya/tuyastatus.h"

#include "core/connectors/tuya/tuyanumbers.h"

namespace domila {

using Json = nlohmann::json;

TuyaStatus::TuyaStatus(const Json &device)
{
    const auto status = device.find("status");
    if (status == device.end() || !status->is_array())
        return;
    for (const Json &entry : *status) {
        // On an entry that is not an object find gives end(), so such an entry is skipped.
        const auto code = entry.find("code");
        if (code == entry.end() || !code->is_string())
            continue;
        // An explicit null is stored and counts for has(), while a missing value erases: a=1, then
        // a without a value, leaves no a.
        if (const auto value = entry.find("value"); value != entry.end())
            m_values[code->get<std::string>()] = *value;
        else
            m_values.erase(code->get<std::string>());
    }
}

// The pointer leads into the map, which is not changed after construction.
const Json *TuyaStatus::find(const std::string &code) const
{
    const auto value = m_values.find(code);
    return value == m_values.end() ? nullptr : &value->second;
}

std::optional<bool> TuyaStatus::boolean(const std::string &code) const
{
    const Json *value = find(code);
    return value && value->is_boolean() ? std::optional(value->get<bool>()) : std::nullopt;
}

std::optional<double> TuyaStatus::number(const std::string &code) const
{
    const Json *value = find(code);
    return value ? tuyanumbers::number(*value) : std::nullopt;
}

std::optional<std::int64_t> TuyaStatus::wholeNumber(const std::string &code) const
{
    const Json *value = find(code);
    return value ? tuyanumbers::wholeNumber(*value) : std::nullopt;
}

std::string TuyaStatus::text(const std::string &code) const
{
    const Json *value = find(code);
    return value && value->is_string() ? value->get<std::string>() : std::string();
}

std::optional<std::string> TuyaStatus::choose(const tuyatables::CodeChooser &chooser) const
{
    // The chooser's order decides, not the device's: with switch_led "on" as text and switch_1
    // true, lightSwitchCode gives "switch_1".
    for (std::string_view candidate : chooser.candidates) {
        const std::string code(candidate);
        if (chooser.needsBoolean ? boolean(code).has_value() : has(code))
            return code;
    }
    // The fallback may be a code the status lacks, so reading it can still give nothing.
    return chooser.fallback ? std::optional<std::string>(*chooser.fallback) : std::nullopt;
}

} // namespace domila
