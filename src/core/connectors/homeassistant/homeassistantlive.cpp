/*
 * Keeps a mirror of entity states and turns each event into the devices that changed and the ids
 * that went. Both event forms are brought to the REST form and then go through put or drop, which
 * keep the two members in step: an id in m_devices is also a key of m_states. Events must be
 * applied in the order they arrive, since a compressed change is a difference against the state
 * kept from earlier ones.
 */
#include "core/connectors/homeassistant/homeassistantlive.h"

#include "core/connectors/homeassistant/homeassistantentity.h"

namespace domila::homeassistant {

using json = nlohmann::json;

namespace {

// The dot is part of the match: "climate.bedroom" passes, "sensor.climate" does not.
bool canBeDevice(const std::string &entityId)
{
    return entityId.starts_with("climate.") || entityId.starts_with("media_player.");
}

// The result points into the given object, so it holds only while that object lives unchanged.
// Null stands for a missing member as well as one that is not an object.
const json *objectMember(const json &object, const char *key)
{
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(key);
    return it != object.end() && it->is_object() ? &*it : nullptr;
}

// A compressed state ("s", "a") in the REST form the entity reader takes.
json expanded(const std::string &entityId, const json &compressed)
{
    json state = {{"entity_id", entityId}, {"attributes", json::object()}};
    if (const auto s = compressed.find("s"); s != compressed.end())
        state["state"] = *s;
    if (const json *attributes = objectMember(compressed, "a"))
        state["attributes"] = *attributes;
    return state;
}

// "+" carries the members that changed, attributes as a partial object; "-" names attributes that went.
void applyDiff(json &state, const json &diff)
{
    if (const json *added = objectMember(diff, "+")) {
        if (const auto s = added->find("s"); s != added->end())
            state["state"] = *s;
        if (const json *attributes = objectMember(*added, "a")) {
            // Merged key by key: {"temperature": 20, "fan_mode": "low"} with an added
            // {"temperature": 22} keeps its "fan_mode".
            for (const auto &[key, value] : attributes->items())
                state["attributes"][key] = value;
        }
    }
    if (const json *removed = objectMember(diff, "-")) {
        const auto gone = removed->find("a");
        if (gone != removed->end() && gone->is_array()) {
            for (const auto &key : *gone) {
                if (key.is_string())
                    state["attributes"].erase(key.get<std::string>());
            }
        }
    }
}

} // namespace

void LiveEntities::put(const std::string &entityId, json state, Changes &changes)
{
    // Must be read before the next line moves the state away.
    auto device = deviceFromState(state);
    // Kept even when it reads as no device, so that a later difference has a base and can turn the
    // entity into one.
    m_states[entityId] = std::move(state);
    if (device) {
        m_devices.insert(entityId);
        changes.changed.push_back(std::move(*device));
    } else if (m_devices.erase(entityId) > 0) {
        // A media player that stopped calling itself a TV is no device of ours any more.
        changes.removed.push_back(entityId);
    }
}

// An id that was not a device leaves changes untouched, so a repeated removal is reported once.
void LiveEntities::drop(const std::string &entityId, Changes &changes)
{
    m_states.erase(entityId);
    if (m_devices.erase(entityId) > 0)
        changes.removed.push_back(entityId);
}

std::vector<Device> LiveEntities::devices() const
{
    std::vector<Device> all;
    // Runs in id order, as the set is sorted. at() finds a state for each id because put and drop
    // keep both members in step.
    for (const auto &entityId : m_devices) {
        if (auto device = deviceFromState(m_states.at(entityId)))
            all.push_back(std::move(*device));
    }
    return all;
}

LiveEntities::Changes LiveEntities::applyCompressed(const json &event)
{
    // Additions come before changes and removals, so an id under several of them is changed on top
    // of its new state and ends up removed.
    Changes changes;
    if (const json *added = objectMember(event, "a")) {
        for (const auto &[entityId, compressed] : added->items()) {
            if (canBeDevice(entityId) && compressed.is_object())
                put(entityId, expanded(entityId, compressed), changes);
        }
    }
    if (const json *changed = objectMember(event, "c")) {
        for (const auto &[entityId, diff] : changed->items()) {
            // Without a kept state there is nothing to apply the difference to. This also filters
            // out other kinds of entity, which canBeDevice kept from entering m_states.
            const auto known = m_states.find(entityId);
            if (known == m_states.end() || !diff.is_object())
                continue;
            // Changed in a copy, so the kept state stays whole if applying the difference throws.
            json state = known->second;
            applyDiff(state, diff);
            put(entityId, std::move(state), changes);
        }
    }
    // find gives end() for anything but an object, so it may run ahead of the is_object test.
    if (const auto removed = event.find("r"); event.is_object() && removed != event.end() && removed->is_array()) {
        for (const auto &entityId : *removed) {
            if (entityId.is_string())
                drop(entityId.get<std::string>(), changes);
        }
    }
    return changes;
}

LiveEntities::Changes LiveEntities::applyStateChanged(const json &event)
{
    Changes changes;
    const json *data = objectMember(event, "data");
    const auto entityId = data ? data->find("entity_id") : json::const_iterator();
    // The test of data comes first because without it the iterator is a default one that must not
    // be compared.
    if (!data || entityId == data->end() || !entityId->is_string() || !canBeDevice(entityId->get<std::string>()))
        return changes;
    const std::string id = entityId->get<std::string>();
    if (const json *newState = objectMember(*data, "new_state")) {
        json state = *newState;
        // The event's own id overrides the one inside the new state, so the state agrees with the
        // key it is stored under.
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
