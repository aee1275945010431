/*
 * Builds ready-made devices and connection settings for tests, so that a test names only the
 * values it cares about. The device builders take just an id and a name and fill in an online
 * device whose state fits its own capabilities. They share no state, and each call returns a fresh
 * value the test may change.
 */
#include "support/samples.h"

namespace domila::test {

AirConditioner sampleAc(const std::string &id, const std::string &name)
{
    // The target of 24 lies within the 16 to 30 range; fields not named here keep their defaults.
    return {.id = id,
            .name = name,
            .online = true,
            .capabilities = {.minTemperature = 16, .maxTemperature = 30, .modes = {AcMode::cool}, .fanSpeeds = {FanSpeed::low}},
            .state = {.power = true, .targetTemperature = 24}};
}

Television sampleTv(const std::string &id, const std::string &name)
{
    return {.id = id, .name = name, .online = true, .capabilities = {.maxVolume = 50, .inputs = {"HDMI 1"}}, .state = {.power = true, .volume = 10}};
}

Light sampleLight(const std::string &id, const std::string &name)
{
    return {.id = id, .name = name, .online = true, .capabilities = {.dimmable = true}, .state = {.power = false, .brightness = 50}};
}

Camera sampleCamera(const std::string &id, const std::string &name)
{
    return {.id = id, .name = name, .online = true, .streamName = "door", .streamURL = "http://127.0.0.1:1984/door.m3u8"};
}

ConnectionConfig connection(ConnectorKind kind, const std::string &name, std::map<std::string, std::string> settings,
                            std::optional<std::string> secret)
{
    // Without a secret, config.secret stays empty rather than holding an empty string.
    ConnectionConfig config;
    config.kind = kind;
    config.name = name;
    config.settings = std::move(settings);
    config.secret = std::move(secret);
    return config;
}

} // namespace domila::test
