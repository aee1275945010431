#include "core/connectors/homeassistant/homeassistantentity.h"

#include "core/model/jsonlenient.h"

#include <algorithm>
#include <cmath>

namespace domila::homeassistant {

using nlohmann::json;

namespace {

constexpr int previousTrackFeature = 16;
constexpr int nextTrackFeature = 32;

// Half away from zero, as the volume slider shows it. A level too large for any count, or not a number
// at all, reads as the nearest end of the scale rather than failing the whole listing.
std::int64_t volumePercent(double level)
{
    const double percent = std::round(level * 100);
    if (std::isnan(percent))
        return 0;
    if (percent >= 0x1p63)
        return TvCapabilities{}.maxVolume;
    if (percent < -0x1p63)
        return 0;
    return static_cast<std::int64_t>(percent);
}

AirConditioner airConditioner(const std::string &id, const std::string &name, bool online, const std::string &state,
                              const json &attributes)
{
    const auto swingModes = stringList(attributes, "swing_modes");
    AcCapabilities capabilities{
        .minTemperature = lenient::number(attributes, "min_temp").value_or(16),
        .maxTemperature = lenient::number(attributes, "max_temp").value_or(30),
        .modes = hvacModeNames.offeredValues(stringList(attributes, "hvac_modes")),
        .fanSpeeds = fanModeNames.offeredValues(stringList(attributes, "fan_modes")),
        .swing = swingModes.size() > 1 && std::ranges::any_of(swingModes, [](const std::string &m) { return lowerCased(m) == "off"; }),
    };
    const auto swingMode = lenient::text(attributes, "swing_mode");
    AcState current{
        .power = online && state != "off",
        .mode = hvacModeNames.valueOf(state).value_or(capabilities.modes.empty() ? AcMode::cool : capabilities.modes.front()),
        .fanSpeed = fanModeNames.valueOf(lenient::text(attributes, "fan_mode").value_or("")).value_or(FanSpeed::automatic),
        .targetTemperature = lenient::number(attributes, "temperature").value_or(24),
        .currentTemperature = lenient::number(attributes, "current_temperature"),
        .swing = swingMode && lowerCased(*swingMode) != "off",
    };
    return {.id = id, .name = name, .online = online, .capabilities = std::move(capabilities), .state = current};
}

Television television(const std::string &id, const std::string &name, bool online, const std::string &state,
                      const json &attributes)
{
    const std::int64_t features = lenient::wholeNumber(lenient::member(attributes, "supported_features")).value_or(0);
    const std::int64_t channelFeatures = previousTrackFeature | nextTrackFeature;
    return {.id = id,
            .name = name,
            .online = online,
            .capabilities = {.inputs = stringList(attributes, "source_list"), .channels = (features & channelFeatures) == channelFeatures},
            .state = {.power = online && state != "off" && state != "standby",
                      .volume = volumePercent(lenient::number(attributes, "volume_level").value_or(0)),
                      .muted = lenient::boolean(attributes, "is_volume_muted").value_or(false),
                      .input = lenient::text(attributes, "source").value_or("")}};
}

} // namespace

std::string lowerCased(std::string text)
{
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return text;
}

std::vector<std::string> stringList(const json &attributes, const char *key)
{
    return lenient::texts(lenient::member(attributes, key)).value_or(std::vector<std::string>());
}

json attributesOf(const json &state)
{
    const json *attributes = lenient::object(state, "attributes");
    return attributes ? *attributes : json::object();
}

std::optional<Device> deviceFromState(const json &state)
{
    const auto id = lenient::text(state, "entity_id");
    if (!id)
        return std::nullopt;
    const std::string status = lenient::text(state, "state").value_or("unavailable");
    const json attributes = attributesOf(state);
    const std::string name = lenient::text(attributes, "friendly_name").value_or(*id);
    const bool online = status != "unavailable" && status != "unknown";
    if (id->starts_with("climate."))
        return airConditioner(*id, name, online, status, attributes);
    if (id->starts_with("media_player.")) {
        // Speakers and receivers are media players too; only a TV, or a player that names no class, is listed.
        if (const auto deviceClass = lenient::text(attributes, "device_class"); deviceClass && *deviceClass != "tv")
            return std::nullopt;
        return television(*id, name, online, status, attributes);
    }
    return std::nullopt;
}

} // namespace domila::homeassistant
