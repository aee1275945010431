#pragma once

#include "core/hub/devicehub.h"

#include <optional>
#include <string>
#include <vector>

// The devices a widget, a power toggle or `domilactl entities` can name, and how a stored choice is found again.
// Identity is the system-wide device id, so a choice survives renames.
namespace domila {

template<typename DeviceKind>
struct DeviceEntity {
    using Kind = DeviceKind;
    static constexpr const char *typeDisplayName = Kind::names.title;
    std::string id;
    std::string name;
    std::optional<std::string> room;
    bool operator==(const DeviceEntity &) const = default;
};

using AirConditionerEntity = DeviceEntity<AirConditioner>;
using TelevisionEntity = DeviceEntity<Television>;

// Garage doors, gates and doors are opened only when named, never as the first of their kind.
[[nodiscard]] bool mayStandForItsKind(const Cover &cover);
template<typename Kind>
[[nodiscard]] bool mayStandForItsKind(const Kind &)
{
    return true;
}

// Lists afresh on every call; failing connections simply contribute nothing.
template<typename Entity>
class EntityQuery {
public:
    explicit EntityQuery(DeviceHub hub = DeviceHub())
        : m_hub(std::move(hub))
    {
    }

    // Every device of the kind, in the hub's order.
    [[nodiscard]] std::vector<Entity> suggestedEntities() const
    {
        std::vector<Entity> entities;
        for (const auto &device : m_hub.devicesOf<typename Entity::Kind>())
            entities.push_back({device.id, device.name, device.room});
        return entities;
    }

    // Those among the given ids, in the hub's order; unknown ids are dropped.
    [[nodiscard]] std::vector<Entity> entities(const std::vector<std::string> &identifiers) const
    {
        auto found = suggestedEntities();
        std::erase_if(found, [&](const Entity &entity) { return std::ranges::find(identifiers, entity.id) == identifiers.end(); });
        return found;
    }

    // The first device of the kind that may stand for it.
    [[nodiscard]] std::optional<Entity> defaultResult() const
    {
        for (const auto &device : m_hub.devicesOf<typename Entity::Kind>()) {
            if (mayStandForItsKind(device))
                return Entity{device.id, device.name, device.room};
        }
        return std::nullopt;
    }

private:
    DeviceHub m_hub;
};

using AirConditionerQuery = EntityQuery<AirConditionerEntity>;
using TelevisionQuery = EntityQuery<TelevisionEntity>;

// The widget and toggle configuration: which device to show. No device means the first of its kind.
struct SelectAirConditionerIntent {
    static constexpr const char *title = "Choose Air Conditioner";
    static constexpr const char *parameterTitle = "Air Conditioner";
    std::optional<AirConditionerEntity> device;
};

struct SelectTelevisionIntent {
    static constexpr const char *title = "Choose TV";
    static constexpr const char *parameterTitle = "TV";
    std::optional<TelevisionEntity> device;
};

} // namespace domila
