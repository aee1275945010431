#pragma once

#include "core/model/device.h"

#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace domila::homeassistant {

// What the events of Home Assistant's WebSocket subscriptions mean for the devices. Only entities that
// can be devices (climate and media players) are mirrored, so a server with thousands of sensors costs
// little; every state is read by deviceFromState, so a pushed device equals a listed one.
class LiveEntities {
public:
    struct Changes {
        std::vector<Device> changed;
        std::vector<std::string> removed;
        bool operator==(const Changes &) const = default;
    };

    // An event of subscribe_entities: "a" adds whole states ("s" state, "a" attributes), "c" changes
    // them ("+" merges, "-" names the attributes that went), "r" lists removed entities.
    [[nodiscard]] Changes applyCompressed(const nlohmann::json &event);
    // An event of subscribe_events for "state_changed": the new state, or none when the entity went.
    [[nodiscard]] Changes applyStateChanged(const nlohmann::json &event);

    // Every entity that is a device now, as read from the states kept.
    [[nodiscard]] std::vector<Device> devices() const;

private:
    void put(const std::string &entityId, nlohmann::json state, Changes &changes);
    void drop(const std::string &entityId, Changes &changes);

    // Entity id -> its state in the REST form ("entity_id", "state", "attributes").
    std::map<std::string, nlohmann::json> m_states;
    // The entities that were reported as devices.
    std::set<std::string> m_devices;
};

} // namespace domila::homeassistant
