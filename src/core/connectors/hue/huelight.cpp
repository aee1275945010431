/*
 * Translates between the bridge's light JSON and the system's Light and LightCommand, with no
 * requests and no state of its own. data() unwraps an answer first; from the connectivity entries
 * offlineOwners() makes the set that light() needs to tell which lights are online. commandBody()
 * goes the other way.
 */
#include "core/connectors/hue/huelight.h"

#include "core/model/jsonlenient.h"

#include <algorithm>
#include <cmath>

namespace domila::HueLight {

using Json = nlohmann::json;

namespace {

// A light that reports no brightness counts as 100. A reported one is rounded to a whole number,
// so 49.6 becomes 50.
std::int64_t brightnessOf(const Json &object)
{
    const auto brightness = lenient::number(object, {"dimming", "brightness"});
    if (!brightness)
        return 100;
    // llround of a value outside the integer range is undefined; no real brightness comes near it.
    return std::llround(std::clamp(*brightness, -1e15, 1e15));
}

} // namespace

std::vector<Json> data(const Json &answer)
{
    const Json *items = lenient::member(answer, "data");
    // One item of another type empties the whole list, so callers can rely on each entry being an
    // object.
    if (!items || !items->is_array() || !std::ranges::all_of(*items, [](const Json &item) { return item.is_object(); }))
        return {};
    return items->get<std::vector<Json>>();
}

std::set<std::string> offlineOwners(const std::vector<Json> &connectivity)
{
    std::set<std::string> owners;
    for (const auto &entry : connectivity) {
        // A missing status counts as not connected as well. One such entry is enough to put its
        // owner in the set, whatever its other entries say.
        const bool connected = lenient::text(entry, "status") == "connected";
        if (auto owner = lenient::text(entry, {"owner", "rid"}); !connected && owner)
            owners.insert(std::move(*owner));
    }
    return owners;
}

std::optional<Light> light(const Json &object, const std::set<std::string> &offlineOwners)
{
    auto id = lenient::text(object, "id");
    if (!id)
        return std::nullopt;
    const auto owner = lenient::text(object, {"owner", "rid"});

    return Light{.id = std::move(*id),
                 .name = lenient::text(object, {"metadata", "name"}).value_or("Hue"),
                 .online = !owner || !offlineOwners.contains(*owner),
                 .capabilities = {.dimmable = lenient::object(object, "dimming") != nullptr},
                 .state = {.power = lenient::boolean(object, {"on", "on"}).value_or(false),
                           .brightness = brightnessOf(object)}};
}

Json commandBody(const LightCommand &command)
{
    Json body = Json::object();
    if (command.power)
        body["on"] = {{"on", *command.power}};
    if (command.brightness) {
        // Brightness 0 is raised to 1 and 150 lowered to 100, so brightness alone does not switch
        // a light off. With power false and brightness 40, the body keeps "on" false and still
        // carries 40.
        body["dimming"] = {{"brightness", static_cast<double>(std::clamp<std::int64_t>(*command.brightness, 1, 100))}};
        // Setting a brightness switches the light on unless the command says otherwise.
        if (!command.power)
            body["on"] = {{"on", true}};
    }
    return body;
}

} // namespace domila::HueLight
