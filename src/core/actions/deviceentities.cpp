/*
 * Turns the hub's device lists into id-and-name choices. The full list is built first; lookup by
 * id filters it and the default takes its front, so all three answers share the hub's order.
 */
#include "core/actions/deviceentities.h"

#include <algorithm>

namespace domila {

namespace {

// Every entity type other than AirConditionerEntity falls through to televisions, so a third kind
// needs its own branch here.
template<typename Entity>
auto listed(const DeviceHub &hub)
{
    if constexpr (std::is_same_v<Entity, AirConditionerEntity>)
        return hub.airConditioners();
    else
        return hub.televisions();
}

} // namespace

template<typename Entity>
std::vector<Entity> EntityQuery<Entity>::suggestedEntities() const
{
    std::vector<Entity> entities;
    for (const auto &device : listed<Entity>(m_hub))
        entities.push_back({device.id, device.name});
    return entities;
}

template<typename Entity>
std::vector<Entity> EntityQuery<Entity>::entities(const std::vector<std::string> &identifiers) const
{
    auto found = suggestedEntities();
    std::erase_if(found, [&](const Entity &entity) {
        return std::find(identifiers.begin(), identifiers.end(), entity.id) == identifiers.end();
    });
    return found;
}

template<typename Entity>
std::optional<Entity> EntityQuery<Entity>::defaultResult() const
{
    auto all = suggestedEntities();
    if (all.empty())
        return std::nullopt;
    return all.front();
}

template class EntityQuery<AirConditionerEntity>;
template class EntityQuery<TelevisionEntity>;

} // namespace domila
