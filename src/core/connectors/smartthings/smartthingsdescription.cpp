/*
 * Finds out from a device description what the device can do and which kind it is. kind calls
 * capabilities twice, once for capability ids and once for category names, and tests the two sets
 * in a fixed order in which the first match decides. Absent or mistyped parts give empty sets, so
 * such a description ends up without a kind and raises no error.
 */
#include "core/connectors/smartthings/smartthingsdescription.h"

#include "core/model/jsonlenient.h"

namespace domila::smartthings {

namespace {

using Json = nlohmann::json;

// The pointer leads into description and is valid only as long as that lives unchanged.
const Json *mainComponent(const Json &description)
{
    const Json *components = lenient::member(description, "components");
    if (!components || !components->is_array())
        return nullptr;
    for (const Json &component : *components) {
        if (lenient::text(component, "id") == "main")
            return &component;
    }
    return nullptr;
}

} // namespace

std::set<std::string> capabilities(const Json &description, const char *list, const char *key)
{
    std::set<std::string> found;
    const Json *component = mainComponent(description);
    if (!component)
        return found;
    const Json *elements = lenient::member(*component, list);
    if (!elements || !elements->is_array())
        return found;
    for (const Json &element : *elements) {
        if (auto name = lenient::text(element, key))
            found.insert(std::move(*name));
    }
    return found;
}

std::optional<DeviceKind> kind(const Json &description)
{
    const auto caps = capabilities(description);
    const auto cats = capabilities(description, "categories", "name");
    // A shade is a cover, also one whose level would make it a dimmable light.
    if (caps.contains("windowShade"))
        return DeviceKind::cover;
    if (!caps.contains("switch")) {
        // A battery level alone, as a remote has, makes no sensor.
        const bool reads = caps.contains("temperatureMeasurement") || caps.contains("relativeHumidityMeasurement")
                           || caps.contains("contactSensor") || caps.contains("motionSensor");
        return reads ? std::optional(DeviceKind::sensor) : std::nullopt;
    }
    // From here on the device has a switch, and the order matters: a television that also has
    // "switchLevel" must be caught before the light test.
    if (caps.contains("airConditionerMode"))
        return DeviceKind::airConditioner;
    // Volume alone is not enough. A device with "switch" and "audioVolume" but no input source,
    // channel or telling category falls through to plainSwitch.
    if (cats.contains("Television") || caps.contains("tvChannel")
        || (caps.contains("audioVolume") && (caps.contains("mediaInputSource") || caps.contains("samsungvd.mediaInputSource"))))
        return DeviceKind::television;
    if (cats.contains("Light") || caps.contains("switchLevel"))
        return DeviceKind::light;
    return DeviceKind::plainSwitch;
}

} // namespace domila::smartthings
