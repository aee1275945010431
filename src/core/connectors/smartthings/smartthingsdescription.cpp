/*
 * Sorts a SmartThings device description into an air conditioner, a television, a light or
 * nothing, by the strings its "main" component lists. kind asks capabilities for two sets,
 * capability ids and category names, and each request finds the component again through
 * mainComponent. Parts that are missing or of the wrong type are passed over, so a malformed
 * description ends as empty sets and therefore as no kind.
 */
#include "core/connectors/smartthings/smartthingsdescription.h"

namespace domila::smartthings {

namespace {

using Json = nlohmann::json;

// The pointer leads into description itself, so it holds only while that object lives and is not
// changed.
const Json *mainComponent(const Json &description)
{
    if (!description.is_object())
        return nullptr;
    const auto components = description.find("components");
    if (components == description.end() || !components->is_array())
        return nullptr;
    for (const Json &component : *components) {
        if (!component.is_object())
            continue;
        const auto id = component.find("id");
        if (id != component.end() && id->is_string() && *id == "main")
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
    const auto elements = component->find(list);
    if (elements == component->end() || !elements->is_array())
        return found;
    for (const Json &element : *elements) {
        if (!element.is_object())
            continue;
        const auto name = element.find(key);
        if (name != element.end() && name->is_string())
            found.insert(name->get<std::string>());
    }
    return found;
}

std::optional<DeviceKind> kind(const Json &description)
{
    const auto caps = capabilities(description);
    const auto cats = capabilities(description, "categories", "name");
    if (!caps.contains("switch"))
        return std::nullopt;
    if (caps.contains("airConditionerMode"))
        return DeviceKind::airConditioner;
    // A volume alone makes no television: "switch" with "audioVolume" falls through, and an input
    // source beside them decides it. This test stands before the one for lights, so a television
    // that also has "switchLevel" stays a television.
    if (cats.contains("Television") || caps.contains("tvChannel")
        || (caps.contains("audioVolume") && (caps.contains("mediaInputSource") || caps.contains("samsungvd.mediaInputSource"))))
        return DeviceKind::television;
    if (cats.contains("Light") || caps.contains("switchLevel"))
        return DeviceKind::light;
    return std::nullopt;
}

} // namespace domila::smartthings
