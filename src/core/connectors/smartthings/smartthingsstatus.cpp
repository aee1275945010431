/*
 * Reads typed values out of a device status without throwing on its shape. objectMember takes one
 * step down and passes a null on, value chains such steps to the attribute's "value", and the
 * typed readers add a check of the type. The input functions use the same path to choose between
 * the Samsung capability and the standard one. Pointers and references returned here lead into the
 * caller's JSON, which must outlive them.
 */
#include "core/connectors/smartthings/smartthingsstatus.h"

#include <algorithm>
#include <cmath>

namespace domila::smartthings {

namespace {

using Json = nlohmann::json;

constexpr const char *samsungInputs = "samsungvd.mediaInputSource";

// Accepts null so that calls can be nested: a step that fails makes each step after it fail too.
const Json *objectMember(const Json *object, const char *key)
{
    if (!object || !object->is_object())
        return nullptr;
    const auto member = object->find(key);
    return member != object->end() && member->is_object() ? &*member : nullptr;
}

std::vector<Input> mappedInputs(const Json &map)
{
    std::vector<Input> found;
    for (const Json &entry : map) {
        if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string())
            continue;
        const std::string id = entry["id"];
        const auto name = entry.find("name");
        // An entry without a usable name is shown by its id; one without a string id was skipped
        // above, since nothing could be sent to select it.
        found.push_back({id, name != entry.end() && name->is_string() ? name->get<std::string>() : id});
    }
    return found;
}

} // namespace

const Json &mainStatus(const Json &status)
{
    // Static, so that the reference returned for a status without a main component stays valid.
    static const Json empty = Json::object();
    const Json *main = objectMember(objectMember(&status, "components"), "main");
    return main ? *main : empty;
}

const Json *value(const Json &main, const char *capability, const char *attribute)
{
    const Json *holder = objectMember(objectMember(&main, capability), attribute);
    if (!holder)
        return nullptr;
    const auto found = holder->find("value");
    // A "value" that is present but JSON null still gives a non-null pointer, so callers have to
    // check the type themselves.
    return found == holder->end() ? nullptr : &*found;
}

std::optional<std::string> textValue(const Json &main, const char *capability, const char *attribute)
{
    const Json *found = value(main, capability, attribute);
    return found && found->is_string() ? std::optional(found->get<std::string>()) : std::nullopt;
}

std::optional<double> numberValue(const Json &main, const char *capability, const char *attribute)
{
    const Json *found = value(main, capability, attribute);
    return found && found->is_number() ? std::optional(found->get<double>()) : std::nullopt;
}

std::optional<std::int64_t> integerValue(const Json &main, const char *capability, const char *attribute)
{
    const auto number = numberValue(main, capability, attribute);
    if (!number)
        return std::nullopt;
    // Clamping comes before the cast because converting a double beyond the integer's range is
    // undefined; 9e18 lies just under the 64-bit limit of about 9.22e18. For example, 49.9 becomes
    // 49 and -3.7 becomes -3.
    return static_cast<std::int64_t>(std::trunc(std::clamp(*number, -9e18, 9e18)));
}

std::optional<std::vector<std::string>> textsValue(const Json &main, const char *capability, const char *attribute)
{
    const Json *found = value(main, capability, attribute);
    if (!found || !found->is_array())
        return std::nullopt;
    std::vector<std::string> texts;
    // Entries that are not strings are dropped singly: ["cool", 3] gives {"cool"}. An empty array
    // gives an empty vector, which callers can tell from no value.
    for (const Json &entry : *found) {
        if (entry.is_string())
            texts.push_back(entry.get<std::string>());
    }
    return texts;
}

std::vector<Input> inputs(const Json &main)
{
    const Json *map = value(main, samsungInputs, "supportedInputSourcesMap");
    // A map that is empty or holds anything but objects is passed over for the plain list.
    if (map && map->is_array() && !map->empty() && std::ranges::all_of(*map, &Json::is_object))
        return mappedInputs(*map);
    const Json *sources = value(main, "mediaInputSource", "supportedInputSources");
    // Unlike in textsValue, one entry that is not a string discards the whole list.
    if (!sources || !sources->is_array() || !std::ranges::all_of(*sources, &Json::is_string))
        return {};
    std::vector<Input> found;
    for (const Json &source : *sources)
        found.push_back({source.get<std::string>(), source.get<std::string>()});
    return found;
}

const char *inputCapability(const Json &main)
{
    return value(main, samsungInputs, "supportedInputSourcesMap") ? samsungInputs : "mediaInputSource";
}

} // namespace domila::smartthings
