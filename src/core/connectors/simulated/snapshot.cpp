/*
 * Defines the starting demo world and the JSON form of a snapshot. The JSON library finds to_json
 * and from_json by argument-dependent lookup, so both must stay in the namespace of Snapshot and
 * agree on the keys "ac" and "tv".
 */
#include "core/connectors/simulated/snapshot.h"

#include "core/model/devicejson.h"
#include "core/model/jsonfields.h"

namespace domila {

Snapshot Snapshot::makeDefault()
{
    // A stored snapshot carries its own copy of these values, so a change here shows only where no
    // readable snapshot is stored.
    AirConditioner ac{
        .id = "ac-quarto",
        .name = "Bedroom AC",
        .online = true,
        .capabilities = {.minTemperature = 18.0,
                         .maxTemperature = 30.0,
                         .modes = {allAcModes.begin(), allAcModes.end()},
                         .fanSpeeds = {allFanSpeeds.begin(), allFanSpeeds.end()},
                         .swing = true,
                         .jet = true},
        .state = {.power = false,
                  .mode = AcMode::cool,
                  .fanSpeed = FanSpeed::mid,
                  .targetTemperature = 23.0,
                  .currentTemperature = 27.0,
                  .swing = true,
                  .jet = false},
    };
    Television tv{
        .id = "tv-sala",
        .name = "Living Room TV",
        .online = true,
        .capabilities = {.maxVolume = 100, .inputs = {"TV", "HDMI 1", "HDMI 2", "HDMI 3"}, .channels = true},
        .state = {.power = false, .volume = 18, .muted = false, .input = "HDMI 1"},
    };
    return {ac, tv};
}

void to_json(nlohmann::json &j, const Snapshot &value)
{
    j = nlohmann::json{{"ac", value.ac}, {"tv", value.tv}};
}

void from_json(const nlohmann::json &j, Snapshot &value)
{
    // Both members are read before value is assigned, so a throw leaves it unchanged.
    value = {jsonfields::member(j, "ac").get<AirConditioner>(), jsonfields::member(j, "tv").get<Television>()};
}

} // namespace domila
