/*
 * Indexes a bridge's rooms and zones once, in the constructor, and answers later lookups from two
 * maps. Lights and sensors find their room by the owning device, scenes by their group. The maps
 * hold copies of the names, so the JSON passed in may go away after construction.
 */
#include "core/connectors/hue/huehome.h"

#include "core/model/jsonlenient.h"

namespace domila {

using Json = nlohmann::json;

namespace {

// The ids of a group's children of the given type.
std::vector<std::string> children(const Json &group, const char *type)
{
    std::vector<std::string> ids;
    const Json *listed = lenient::member(group, "children");
    if (!listed || !listed->is_array())
        return ids;
    for (const Json &child : *listed) {
        auto id = lenient::text(child, "rid");
        if (id && lenient::text(child, "rtype") == type)
            ids.push_back(std::move(*id));
    }
    return ids;
}

std::optional<std::string> nameOf(const Json &object)
{
    return lenient::text(object, {"metadata", "name"});
}

} // namespace

HueHome::HueHome(const std::vector<Json> &rooms, const std::vector<Json> &zones)
{
    for (const auto *groups : {&rooms, &zones}) {
        for (const Json &group : *groups) {
            const auto id = lenient::text(group, "id");
            const auto name = nameOf(group);
            if (!id || !name)
                continue;
            m_groupNames.emplace(*id, *name);
            // Zones give names but place no devices: a device in the room "Kitchen" and the zone
            // "Downstairs" is reported in "Kitchen". If two rooms list one device, emplace keeps
            // the first.
            if (groups == &rooms) {
                for (const auto &device : children(group, "device"))
                    m_deviceRooms.emplace(device, *name);
            }
        }
    }
}

std::optional<std::string> HueHome::roomOfDevice(const std::string &deviceId) const
{
    const auto found = m_deviceRooms.find(deviceId);
    return found == m_deviceRooms.end() ? std::nullopt : std::optional(found->second);
}

std::optional<Scene> HueHome::scene(const Json &object) const
{
    auto id = lenient::text(object, "id");
    if (!id)
        return std::nullopt;
    const auto group = lenient::text(object, {"group", "rid"});
    // A scene whose group is missing or unknown is still listed, only without a room; a missing id
    // is what drops it.
    const auto room = group ? m_groupNames.find(*group) : m_groupNames.end();
    return Scene{.id = std::move(*id),
                 .name = nameOf(object).value_or("Scene"),
                 .online = true,
                 .room = room == m_groupNames.end() ? std::nullopt : std::optional(room->second)};
}

Json HueHome::recallBody()
{
    return {{"recall", {{"action", "active"}}}};
}

} // namespace domila
