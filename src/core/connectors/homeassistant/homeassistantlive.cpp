/*
 * Keeps a mirror of entity states up to date from WebSocket events and reports which devices
 * changed or went. Both kinds of event end in put or drop, which alone modify the two members:
 * m_states holds the full states, m_devices the ids last read as devices. Each id in m_devices
 * also has a state in m_states. No locking is done here, so calls on one object must not overlap.
 */
#include "core/connectors/homeassistant/homeassistantlive.h"

#include "core/connectors/homeassistant/homeassistantentity.h"
#include "core/model/jsonlenient.h"

namespace domila::homeassistant {

using json = nlohmann::json;

namespace {

// Tested before a new entity is stored, so m_states holds only these two domains.
bool canBeDevice(const std::string &entityId)
{
    return entityId.starts_with("climate.") || entityId.starts_with("media_player.");
}

// A compressed state ("s", "a") in the REST form the entity reader takes.
json expanded(const std::string &entityId, const json &compressed)
{
    // Starts from a complete frame, so "attributes" is an object even when "a" is missing. Without
    // "s" there is no "state", which deviceFromState reads as unavailable.
    json state = {{"entity_id", entityId}, {"attributes", json::object()}};
    if (const json *s = lenient::member(compressed, "s"))
        state["state"] = *s;
    if (const json *attributes = lenient::object(compressed, "a"))
        state["attributes"] = *attributes;
    return state;
}

// "+" carries the members that changed, attributes as a partial object; "-" names attributes that went.
void applyDiff(json &state, const json &diff)
{
    if (const json *added = lenient::object(diff, "+")) {
        if (const json *s = lenient::member(*added, "s"))
            state["state"] = *s;
        // Attributes are merged one by one: a diff with only "temperature": 22 replaces that value
        // and leaves the others, such as "hvac_modes", as they were.
        if (const json *attributes = lenient::object(*added, "a")) {
            for (const auto &[key, value] : attributes->items())
                state["attributes"][key] = value;
        }
    }
    if (const json *removed = lenient::object(diff, "-")) {
        const json *gone = lenient::member(*removed, "a");
        if (gone && gone->is_array()) {
            for (const auto &key : *gone) {
                if (key.is_string())
                    state["attributes"].erase(key.get<std::string>());
            }
        }
    }
}

} // namespace

// Stores the whole new state and sorts the entity into changed or removed. A state that is no
// device is kept as well, because a later diff needs it as its base and may turn it into one.
void LiveEntities::put(const std::string &entityId, json state, Changes &changes)
{
    // Must be read before the state is moved into the map on the next line.
    auto device = deviceFromState(state);
    m_states[entityId] = std::move(state);
    if (device) {
        m_devices.insert(entityId);
        changes.changed.push_back(std::move(*device));
    } else if (m_devices.erase(entityId) > 0) {
        // A media player that stopped calling itself a TV is no device of ours any more.
        changes.removed.push_back(entityId);
    }
}

// An entity that was never reported as a device goes without a notice.
void LiveEntities::drop(const std::string &entityId, Changes &changes)
{
    m_states.erase(entityId);
    if (m_devices.erase(entityId) > 0)
        changes.removed.push_back(entityId);
}

// The devices come in order of entity id, as the set keeps them. at() finds each id, since put
// stores the state before it inserts the id and drop erases both.
std::vector<Device> LiveEntities::devices() const
{
    std::vector<Device> all;
    for (const auto &entityId : m_devices) {
        if (auto device = deviceFromState(m_states.at(entityId)))
            all.push_back(std::move(*device));
    }
    return all;
}

// Additions are applied before changes and removals, so a diff in the same event can build on a
// state just added. An entity touched twice appears twice in the result.
LiveEntities::Changes LiveEntities::applyCompressed(const json &event)
{
    Changes changes;
    if (const json *added = lenient::object(event, "a")) {
        for (const auto &[entityId, compressed] : added->items()) {
            if (canBeDevice(entityId) && compressed.is_object())
                put(entityId, expanded(entityId, compressed), changes);
        }
    }
    if (const json *changed = lenient::object(event, "c")) {
        for (const auto &[entityId, diff] : changed->items()) {
            const auto known = m_states.find(entityId);
            // A diff for an entity without a stored state has nothing to merge into and is
            // skipped; this also passes over the domains that are not mirrored.
            if (known == m_states.end() || !diff.is_object())
                continue;
            json state = known->second;
            applyDiff(state, diff);
            put(entityId, std::move(state), changes);
        }
    }
    if (const json *removed = lenient::member(event, "r"); removed && removed->is_array()) {
        for (const auto &entityId : *removed) {
            if (entityId.is_string())
                drop(entityId.get<std::string>(), changes);
        }
    }
    return changes;
}

// The event carries the whole new state, so it replaces the stored one without merging.
LiveEntities::Changes LiveEntities::applyStateChanged(const json &event)
{
    Changes changes;
    const json *data = lenient::object(event, "data");
    const auto entityId = data ? lenient::text(*data, "entity_id") : std::nullopt;
    if (!entityId || !canBeDevice(*entityId))
        return changes;
    const std::string &id = *entityId;
    if (const json *newState = lenient::object(*data, "new_state")) {
        json state = *newState;
        // The id of the event wins, so the device read from the state has the same id as its key
        // in the map.
        state["entity_id"] = id;
        put(id, std::move(state), changes);
    } else {
        // These events come without a first listing, so an entity may go that was never seen here.
        drop(id, changes);
        if (changes.removed.empty())
            changes.removed.push_back(id);
    }
    return changes;
}

} // namespace domila::homeassistant
