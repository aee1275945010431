#pragma once

#include "core/hub/devicehub.h"

#include <optional>
#include <string>
#include <vector>

// The devices a widget or power toggle can be set to show, and how a stored choice is found again.
// Identity is the system-wide device id, so a choice survives renames.
namespace domila {

struct AirConditionerEntity {
    static constexpr const char *typeDisplayName = AirConditioner::names.title;
    std::string id;
    std::string name;
    bool operator==(const AirConditionerEntity &) const = default;
};

struct TelevisionEntity {
    static constexpr const char *typeDisplayName = Television::names.title;
    std::string id;
    std::string name;
    bool operator==(const TelevisionEntity &) const = default;
};

// Lists afresh on every call; failing connections simply contribute nothing.
template<typename Entity>
class EntityQuery {
public:
    explicit EntityQuery(DeviceHub hub = DeviceHub())
        : m_hub(std::move(hub))
    {
    }

    // Every device of the kind, in the hub's order.
    [[nodiscard]] std::vector<Entity> suggestedEntities() const;
    // Those among the given ids, in the hub's order; unknown ids are dropped.
    [[nodiscard]] std::vector<Entity> entities(const std::vector<std::string> &identifiers) const;
    [[nodiscard]] std::optional<Entity> defaultResult() const;

private:
    DeviceHub m_hub;
};

using AirConditionerQuery = EntityQuery<AirConditionerEntity>;
using TelevisionQuery = EntityQuery<TelevisionEntity>;

extern template class EntityQuery<AirConditionerEntity>;
extern template class EntityQuery<TelevisionEntity>;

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
