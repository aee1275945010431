#include "core/connectors/tuya/tuyastatus.h"

#include "core/connectors/tuya/tuyanumbers.h"
#include "core/model/jsonlenient.h"

namespace domila {

using Json = nlohmann::json;

TuyaStatus::TuyaStatus(const Json &device)
{
    const Json *status = lenient::member(device, "status");
    if (!status || !status->is_array())
        return;
    for (const Json &entry : *status) {
        const auto code = lenient::text(entry, "code");
        if (!code)
            continue;
        if (const Json *value = lenient::member(entry, "value"))
            m_values[*code] = *value;
        else
            m_values.erase(*code);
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
    return lenient::boolean(find(code));
}

std::optional<double> TuyaStatus::number(const std::string &code) const
{
    return lenient::number(find(code));
}

std::optional<std::int64_t> TuyaStatus::wholeNumber(const std::string &code) const
{
    const Json *value = find(code);
    return value ? tuyanumbers::wholeNumber(*value) : std::nullopt;
}

std::string TuyaStatus::text(const std::string &code) const
{
    return lenient::text(find(code)).value_or("");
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
