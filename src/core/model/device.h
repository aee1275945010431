#pragma once

#include "core/model/acmode.h"
#include "core/model/coverstatus.h"
#include "core/model/devicekind.h"
#include "core/model/fanspeed.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace domila {

// Two neighbouring fields of the same type, such as the temperature limits, could be swapped in a
// positional initialiser without a compile error.
struct AcCapabilities {
    double minTemperature = 16;
    double maxTemperature = 30;
    std::vector<AcMode> modes;
    std::vector<FanSpeed> fanSpeeds;
    bool swing = false;
    bool jet = false;
    bool operator==(const AcCapabilities &) const = default;
};

struct AcState {
    bool power = false;
    AcMode mode = AcMode::cool;
    FanSpeed fanSpeed = FanSpeed::automatic;
    // In degrees Celsius, as the status line prints it.
    double targetTemperature = 24;
    // Empty when no reading was given, which keeps an unknown temperature apart from 0.
    std::optional<double> currentTemperature;
    bool swing = false;
    bool jet = false;
    bool operator==(const AcState &) const = default;
};

struct AirConditioner {
    static constexpr DeviceKindNames names{"airConditioner", "airConditioner", "air conditioner", "Air Conditioner", "air.conditioner.horizontal", "ac", "air-conditioners"};

    std::string id;
    std::string name;
    bool online = false;
    AcCapabilities capabilities;
    AcState state;
    std::optional<std::string> room;
    bool operator==(const AirConditioner &) const = default;
};

struct TvCapabilities {
    std::int64_t maxVolume = 100;
    std::vector<std::string> inputs;
    bool channels = false;
    bool operator==(const TvCapabilities &) const = default;
};

struct TvState {
    bool power = false;
    std::int64_t volume = 0;
    bool muted = false;
    std::string input;
    bool operator==(const TvState &) const = default;
};

struct Television {
    static constexpr DeviceKindNames names{"tv", "television", "TV", "TV", "tv", "tv", "televisions"};

    std::string id;
    std::string name;
    bool online = false;
    TvCapabilities capabilities;
    TvState state;
    std::optional<std::string> room;
    bool operator==(const Television &) const = default;
};

struct LightCapabilities {
    bool dimmable = false;
    bool operator==(const LightCapabilities &) const = default;
};

struct LightState {
    bool power = false;
    // Shown as a percentage, and only for a dimmable light.
    std::int64_t brightness = 0;
    bool operator==(const LightState &) const = default;
};

struct Light {
    static constexpr DeviceKindNames names{"light", "light", "light", "Light", "lightbulb", "light", "lights"};

    std::string id;
    std::string name;
    bool online = false;
    LightCapabilities capabilities;
    LightState state;
    std::optional<std::string> room;
    bool operator==(const Light &) const = default;
};

struct Camera {
    static constexpr DeviceKindNames names{"camera", "camera", "camera", "Camera", "video.fill", "", ""};

    std::string id;
    std::string name;
    bool online = false;
    std::string streamName;
    std::string streamURL;
    std::optional<std::string> authHeader;
    std::optional<std::string> room;
    bool operator==(const Camera &) const = default;
};

// A plug, relay or on/off helper.
struct SwitchState {
    bool power = false;
    bool operator==(const SwitchState &) const = default;
};

struct Switch {
    static constexpr DeviceKindNames names{"switch", "switch", "switch", "Switch", "powerplug", "switch", "switches"};

    std::string id;
    std::string name;
    bool online = false;
    SwitchState state;
    std::optional<std::string> room;
    bool operator==(const Switch &) const = default;
};

struct CoverCapabilities {
    // Whether it can be sent to a position, and stopped on its way.
    bool position = false;
    bool stop = false;
    // What it is ("blind", "garage", "gate", …), "" when the service does not say.
    std::string deviceClass;
    bool operator==(const CoverCapabilities &) const = default;
};

struct CoverState {
    CoverStatus status = CoverStatus::closed;
    // How far open, 0 to 100 (fully open), where the service tells.
    std::optional<std::int64_t> position;
    bool operator==(const CoverState &) const = default;
};

// Blinds, curtains, shades, shutters, awnings, garage doors and gates.
struct Cover {
    static constexpr DeviceKindNames names{"cover", "cover", "cover", "Cover", "arrow.up.and.down", "cover", "covers"};

    std::string id;
    std::string name;
    bool online = false;
    CoverCapabilities capabilities;
    CoverState state;
    std::optional<std::string> room;
    bool operator==(const Cover &) const = default;
};

// What a sensor reads now; each reading only where the sensor has it.
struct SensorState {
    std::optional<double> temperature; // °C
    std::optional<double> humidity;    // %
    // A door or window contact: whether it is open.
    std::optional<bool> open;
    std::optional<bool> motion;
    std::optional<std::int64_t> battery; // %
    bool operator==(const SensorState &) const = default;
};

// Read only: temperature, humidity, contact and motion sensors.
struct Sensor {
    static constexpr DeviceKindNames names{"sensor", "sensor", "sensor", "Sensor", "drop", "", "sensors"};

    std::string id;
    std::string name;
    bool online = false;
    SensorState state;
    std::optional<std::string> room;
    bool operator==(const Sensor &) const = default;
};

// A scene or script, which runs when activated.
struct Scene {
    static constexpr DeviceKindNames names{"scene", "scene", "scene", "Scene", "sparkles", "scene", "scenes"};

    std::string id;
    std::string name;
    bool online = false;
    std::optional<std::string> room;
    bool operator==(const Scene &) const = default;
};

// Every kind, in the order they are listed. Each has its room: the room or area the service puts it in, none
// where the service has none.
using Device = std::variant<AirConditioner, Television, Light, Camera, Switch, Cover, Sensor, Scene>;

[[nodiscard]] const DeviceKindNames &kindNames(const Device &device);

// The reference points into the given device, so it must not outlive it or be kept across an
// assignment to it.
[[nodiscard]] const std::string &deviceId(const Device &device);
[[nodiscard]] const std::string &deviceName(const Device &device);
// The same device with only its id replaced.
[[nodiscard]] Device withId(const Device &device, std::string id);

} // namespace domila
