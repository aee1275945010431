/*
 * Reads Home Assistant entity states, held as JSON, into the program's own Device values.
 * deviceFromState takes the members that entities share (id, state, name, attributes), picks a
 * reader by the domain in front of the dot in the entity id, and hands it those parts. The readers
 * fill in capabilities and current state, with a default or an empty value where an attribute is
 * missing or unusable. Nothing is remembered between calls, so a device depends on the given state
 * alone.
 */
#include "core/connectors/homeassistant/homeassistantentity.h"

#include "core/model/jsonlenient.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace domila::homeassistant {

using nlohmann::json;

namespace {

// These are bits of the "supported_features" mask, so they are tested with & and can be joined
// with |.
constexpr int previousTrackFeature = 16;
constexpr int nextTrackFeature = 32;

// Half away from zero, as the volume slider shows it. A level too large for any count, or not a number
// at all, reads as the nearest end of the scale rather than failing the whole listing.
std::int64_t volumePercent(double level)
{
    // For example, a level of 0.125 becomes 12.5 and rounds to 13.
    const double percent = std::round(level * 100);
    if (std::isnan(percent))
        return 0;
    // 2^63 is the first double above the range of int64_t, and converting it or anything larger
    // would be undefined behaviour. The test therefore has to come before the cast.
    if (percent >= 0x1p63)
        return TvCapabilities{}.maxVolume;
    // -2^63 itself still fits into int64_t, hence < here against >= above.
    if (percent < -0x1p63)
        return 0;
    return static_cast<std::int64_t>(percent);
}

// The capabilities are built before the state because the state's mode may fall back on the first
// mode offered. They are moved into the result only after that last use.
AirConditioner airConditioner(const std::string &id, const std::string &name, bool online, const std::string &state,
                              const json &attributes)
{
    // Swing is offered only when there is a choice and one of the choices is "off" in any case:
    // ["off", "vertical"] gives true, while ["off"] alone or ["vertical", "horizontal"] gives
    // false.
    const auto swingModes = stringList(attributes, "swing_modes");
    AcCapabilities capabilities{
        .minTemperature = lenient::number(attributes, "min_temp").value_or(16),
        .maxTemperature = lenient::number(attributes, "max_temp").value_or(30),
        .modes = hvacModeNames.offeredValues(stringList(attributes, "hvac_modes")),
        .fanSpeeds = fanModeNames.offeredValues(stringList(attributes, "fan_modes")),
        .swing = swingModes.size() > 1 && std::ranges::any_of(swingModes, [](const std::string &m) { return lowerCased(m) == "off"; }),
    };
    const auto swingMode = lenient::text(attributes, "swing_mode");
    // The entity's state doubles as its HVAC mode. With "heat", which hvacModeNames does not know,
    // the power is on and the mode shown is the first one offered, or cool when none is. With
    // "off" the mode is chosen the same way, but the power is off.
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
    // Without a whole number here no feature bit is set, so no channel buttons are offered.
    const std::int64_t features = lenient::wholeNumber(lenient::member(attributes, "supported_features")).value_or(0);
    const std::int64_t channelFeatures = previousTrackFeature | nextTrackFeature;
    // Both track bits must be set, since channels are stepped in both directions. A mask of 52 (32
    // + 16 + 4) keeps 48 and passes; 20 (16 + 4) keeps only 16 and does not.
    return {.id = id,
            .name = name,
            .online = online,
            .capabilities = {.inputs = stringList(attributes, "source_list"), .channels = (features & channelFeatures) == channelFeatures},
            .state = {.power = online && state != "off" && state != "standby",
                      .volume = volumePercent(lenient::number(attributes, "volume_level").value_or(0)),
                      .muted = lenient::boolean(attributes, "is_volume_muted").value_or(false),
                      .input = lenient::text(attributes, "source").value_or("")}};
}

// Brightness 0–255 as a percent, half away from zero; full, as the other services read it, when it is no number
// within that range.
std::int64_t brightnessPercent(const json &attributes)
{
    const auto level = lenient::number(attributes, "brightness");
    // The range test also bounds the product below, so the rounding cannot overflow.
    if (!level || *level < 0 || *level > 255)
        return 100;
    // For example, 128 gives 50.2 and so 50, and 255 gives exactly 100.
    return std::llround(*level * 100 / 255);
}

Light light(const std::string &id, const std::string &name, bool online, const std::string &state, const json &attributes)
{
    const auto colorModes = stringList(attributes, "supported_color_modes");
    // One mode other than "onoff" is enough. An empty or missing list leaves the light as a plain
    // on/off one.
    const bool dimmable = std::ranges::any_of(colorModes, [](const std::string &mode) { return mode != "onoff"; });
    const bool on = online && state == "on";
    // A light that is off or offline reports brightness 0 whatever the attribute says, so the 100
    // that stands in for a missing brightness appears only on a light that is on.
    return {.id = id,
            .name = name,
            .online = online,
            .capabilities = {.dimmable = dimmable},
            .state = {.power = on, .brightness = on ? brightnessPercent(attributes) : 0}};
}

// Home Assistant's cover classes; any other reads as none.
constexpr std::array coverClasses{"awning", "blind", "curtain", "damper", "door", "garage", "gate", "shade", "shutter", "window"};
constexpr std::int64_t setPositionFeature = 4;
constexpr std::int64_t stopFeature = 8;

Cover cover(const std::string &id, const std::string &name, bool online, const std::string &state, const json &attributes)
{
    const std::int64_t features = lenient::wholeNumber(lenient::member(attributes, "supported_features")).value_or(0);
    const auto deviceClass = lenient::text(attributes, "device_class").value_or("");
    // A position outside 0 to 100 is dropped rather than clamped, so the cover shows no position
    // instead of an invented one.
    auto position = lenient::wholeNumber(lenient::member(attributes, "current_position"));
    if (position && (*position < 0 || *position > 100))
        position.reset();
    // A mask of 15 sets both bit 4 and bit 8, giving position and stop; a mask of 3 gives neither.
    // A state that coverStatusFromRaw does not recognise counts as closed.
    return {.id = id,
            .name = name,
            .online = online,
            .capabilities = {.position = (features & setPositionFeature) != 0,
                             .stop = (features & stopFeature) != 0,
                             .deviceClass = std::ranges::find(coverClasses, deviceClass) != coverClasses.end() ? deviceClass : ""},
            .state = {.status = coverStatusFromRaw(state).value_or(CoverStatus::closed), .position = position}};
}

// The reading of a numeric sensor: its state as a number, in °C for a temperature; none for another unit,
// or for a state that is no finite number.
std::optional<double> reading(const std::string &state, const std::string &deviceClass, const json &attributes)
{
    // The whole text must be a number: from_chars stops at the first character it cannot use, so
    // "21.5 C" leaves its end short of the text's end and is refused. It also accepts "nan" and
    // "inf", which is why finiteness is tested separately.
    double value = 0;
    const auto end = state.data() + state.size();
    if (state.empty() || std::from_chars(state.data(), end, value).ptr != end || !std::isfinite(value))
        return std::nullopt;
    const auto unit = lenient::text(attributes, "unit_of_measurement").value_or("");
    if (deviceClass == "temperature") {
        // For example, 68 °F becomes (68 - 32) * 5 / 9 = 20 °C.
        if (unit == "\u00B0F")
            return (value - 32) * 5 / 9;
        return unit == "\u00B0C" ? std::optional(value) : std::nullopt;
    }
    return unit == "%" ? std::optional(value) : std::nullopt;
}

// A temperature or humidity sensor; a battery level alone, as a remote has, makes no sensor.
std::optional<Sensor> numericSensor(const std::string &id, const std::string &name, bool online, const std::string &state,
                                    const json &attributes)
{
    const auto deviceClass = lenient::text(attributes, "device_class").value_or("");
    if (deviceClass != "temperature" && deviceClass != "humidity")
        return std::nullopt;
    // From here on a sensor is returned even when its state gives no reading. An unavailable
    // thermometer thus stays listed without a value, while an empty result means the entity is no
    // sensor for us.
    Sensor sensor{.id = id, .name = name, .online = online};
    (deviceClass == "temperature" ? sensor.state.temperature : sensor.state.humidity) = reading(state, deviceClass, attributes);
    return sensor;
}

constexpr std::array contactClasses{"door", "window", "opening", "garage_door"};
constexpr std::array presenceClasses{"motion", "occupancy", "presence"};

// A door or window contact, or a motion sensor.
std::optional<Sensor> binarySensor(const std::string &id, const std::string &name, bool online, const std::string &state,
                                   const json &attributes)
{
    const auto deviceClass = lenient::text(attributes, "device_class").value_or("");
    // Three outcomes: true for "on", false for "off", and no value when offline or in another
    // state, so an unreachable contact is not shown as closed.
    const auto value = online && (state == "on" || state == "off") ? std::optional(state == "on") : std::nullopt;
    Sensor sensor{.id = id, .name = name, .online = online};
    // The device class decides which field takes the value; a class in neither list makes no
    // sensor.
    if (std::ranges::find(contactClasses, deviceClass) != contactClasses.end())
        sensor.state.open = value;
    else if (std::ranges::find(presenceClasses, deviceClass) != presenceClasses.end())
        sensor.state.motion = value;
    else
        return std::nullopt;
    return sensor;
}

} // namespace

std::string lowerCased(std::string text)
{
    // Only ASCII letters change, independent of the locale. Bytes of 0x80 and above pass through
    // untouched, so UTF-8 text stays intact.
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

// The one place that decides which entities are devices. LiveEntities uses it too, so a change
// here affects both listed and pushed devices.
std::optional<Device> deviceFromState(const json &state)
{
    const auto id = lenient::text(state, "entity_id");
    if (!id)
        return std::nullopt;
    // A state without text is treated as unavailable, so the entity is still listed, but offline.
    const std::string status = lenient::text(state, "state").value_or("unavailable");
    const json attributes = attributesOf(state);
    const std::string name = lenient::text(attributes, "friendly_name").value_or(*id);
    const bool online = status != "unavailable" && status != "unknown";
    // The dot is part of each prefix, so the whole domain has to match.
    if (id->starts_with("climate."))
        return airConditioner(*id, name, online, status, attributes);
    if (id->starts_with("light."))
        return light(*id, name, online, status, attributes);
    if (id->starts_with("switch.") || id->starts_with("input_boolean."))
        return Switch{.id = *id, .name = name, .online = online, .state = {.power = online && status == "on"}};
    if (id->starts_with("cover."))
        return cover(*id, name, online, status, attributes);
    if (id->starts_with("sensor."))
        return numericSensor(*id, name, online, status, attributes);
    if (id->starts_with("binary_sensor."))
        return binarySensor(*id, name, online, status, attributes);
    // Unlike the other kinds, a scene or script in state "unknown" still counts as online; only
    // "unavailable" takes it offline.
    if (id->starts_with("scene.") || id->starts_with("script."))
        return Scene{.id = *id, .name = name, .online = status != "unavailable"};
    if (id->starts_with("media_player.")) {
        // Speakers and receivers are media players too; only a TV, or a player that names no class, is listed.
        if (const auto deviceClass = lenient::text(attributes, "device_class"); deviceClass && *deviceClass != "tv")
            return std::nullopt;
        return television(*id, name, online, status, attributes);
    }
    return std::nullopt;
}

} // namespace domila::homeassistant
