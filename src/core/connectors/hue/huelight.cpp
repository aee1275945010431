/*
 * Translates between the bridge's JSON and the system's light model, in both directions. For
 * reading, data unpacks an answer, offlineOwners collects the unreachable devices from the
 * connectivity entries, and light uses that set to decide whether each light is online. For
 * writing, commandBody turns a command into the JSON to send. Nothing here does network work or
 * keeps state.
 */
#include "core/connectors/hue/huelight.h"

#include <algorithm>
#include <cmath>

namespace domila::HueLight {

using Json = nlohmann::json;

namespace {

// The result points into object, so it is valid only while object lives unchanged. Null stands
// both for a missing key and for a value that is no object, which lets lookups be chained.
const Json *member(const Json &object, const char *key)
{
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// object[outer][inner] when that is a string.
std::optional<std::string> nestedText(const Json &object, const char *outer, const char *inner)
{
    const Json *outerValue = member(object, outer);
    const Json *value = outerValue ? member(*outerValue, inner) : nullptr;
    return value && value->is_string() ? std::optional(value->get<std::string>()) : std::nullopt;
}

std::int64_t brightnessOf(const Json *dimming)
{
    const Json *value = dimming ? member(*dimming, "brightness") : nullptr;
    // Without a usable number a light reports full brightness. Halves round away from zero, so
    // 42.5 becomes 43.
    if (!value || !value->is_number())
        return 100;
    // llround of a value outside the integer range is undefined; no real brightness comes near it.
    return std::llround(std::clamp(value->get<double>(), -1e15, 1e15));
}

} // namespace

std::vector<Json> data(const Json &answer)
{
    const Json *items = member(answer, "data");
    if (!items || !items->is_array() || !std::ranges::all_of(*items, [](const Json &item) { return item.is_object(); }))
        return {};
    return items->get<std::vector<Json>>();
}

std::set<std::string> offlineOwners(const std::vector<Json> &connectivity)
{
    std::set<std::string> owners;
    for (const auto &entry : connectivity) {
        const Json *status = member(entry, "status");
        // A missing or mistyped status counts as not connected, so its owner goes into the set.
        const bool connected = status && status->is_string() && *status == "connected";
        if (auto owner = nestedText(entry, "owner", "rid"); !connected && owner)
            owners.insert(std::move(*owner));
    }
    return owners;
}

std::optional<Light> light(const Json &object, const std::set<std::string> &offlineOwners)
{
    const Json *id = member(object, "id");
    if (!id || !id->is_string())
        return std::nullopt;
    const Json *dimming = member(object, "dimming");
    // A dimming member of the wrong type is treated as absent: the light is then not dimmable and
    // has brightness 100. An empty object still makes it dimmable.
    if (dimming && !dimming->is_object())
        dimming = nullptr;
    const Json *on = member(object, "on");
    const Json *power = on ? member(*on, "on") : nullptr;
    const auto owner = nestedText(object, "owner", "rid");

    return Light{.id = id->get<std::string>(),
                 .name = nestedText(object, "metadata", "name").value_or("Hue"),
                 .online = !owner || !offlineOwners.contains(*owner),
                 .capabilities = {.dimmable = dimming != nullptr},
                 .state = {.power = power && power->is_boolean() && power->get<bool>(),
                           .brightness = brightnessOf(dimming)}};
}

Json commandBody(const LightCommand &command)
{
    Json body = Json::object();
    if (command.power)
        body["on"] = {{"on", *command.power}};
    if (command.brightness) {
        // The lowest value sent is 1, so a brightness of 0 without a power value gives dimming 1.0
        // and on true; 150 is sent as 100.
        body["dimming"] = {{"brightness", static_cast<double>(std::clamp<std::int64_t>(*command.brightness, 1, 100))}};
        // Setting a brightness switches the light on unless the command says otherwise.
        if (!command.power)
            body["on"] = {{"on", true}};
    }
    return body;
}

} // namespace domila::HueLight
