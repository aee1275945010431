#include "core/connectors/smartthings/smartthingsstatus.h"

#include "core/model/jsonlenient.h"

#include <algorithm>
#include <cmath>

namespace domila::smartthings {

namespace {

using Json = nlohmann::json;

constexpr const char *samsungInputs = "samsungvd.mediaInputSource";

std::vector<Input> mappedInputs(const Json &map)
{
    std::vector<Input> found;
    for (const Json &entry : map) {
        const auto id = lenient::text(entry, "id");
        if (!id)
            continue;
        found.push_back({*id, lenient::text(entry, "name").value_or(*id)});
    }
    return found;
}

} // namespace

const Json &mainStatus(const Json &status)
{
    static const Json empty = Json::object();
    const Json *main = lenient::memberAt(status, {"components", "main"});
    return main && main->is_object() ? *main : empty;
}

const Json *value(const Json &main, const char *capability, const char *attribute)
{
    return lenient::memberAt(main, {capability, attribute, "value"});
}

std::optional<std::int64_t> integerValue(const Json &main, const char *capability, const char *attribute)
{
    const auto number = lenient::number(value(main, capability, attribute));
    if (!number)
        return std::nullopt;
    return static_cast<std::int64_t>(std::trunc(std::clamp(*number, -9e18, 9e18)));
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
