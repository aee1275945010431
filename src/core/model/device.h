#pragma once

#include "core/model/acmode.h"
#include "core/model/devicekind.h"
#include "core/model/fanspeed.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace domila {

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
    double targetTemperature = 24;
    std::optional<double> currentTemperature;
    bool swing = false;
    bool jet = false;
    bool operator==(const AcState &) const = default;
};

struct AirConditioner {
    static constexpr DeviceKindNames names{"airConditioner", "airConditioner", "air conditioner", "Air Conditioner", "air.conditioner.horizontal", "ac"};

    std::string id;
    std::string name;
    bool online = false;
    AcCapabilities capabilities;
    AcState state;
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
    static constexpr DeviceKindNames names{"tv", "television", "TV", "TV", "tv", "tv"};

    std::string id;
    std::string name;
    bool online = false;
    TvCapabilities capabilities;
    TvState state;
    bool operator==(const Television &) const = default;
};

struct LightCapabilities {
    bool dimmable = false;
    bool operator==(const LightCapabilities &) const = default;
};

struct LightState {
    bool power = false;
    std::int64_t brightness = 0;
    bool operator==(const LightState &) const = default;
};

struct Light {
    static constexpr DeviceKindNames names{"light", "light", "light", "Light", "lightbulb", "light"};

    std::string id;
    std::string name;
    bool online = false;
    LightCapabilities capabilities;
    LightState state;
    bool operator==(const Light &) const = default;
};

struct Camera {
    static constexpr DeviceKindNames names{"camera", "camera", "camera", "Camera", "video.fill", ""};

    std::string id;
    std::string name;
    bool online = false;
    std::string streamName;
    std::string streamURL;
    std::optional<std::string> authHeader;
    bool operator==(const Camera &) const = default;
};

// The four kinds, in the order they are listed.
using Device = std::variant<AirConditioner, Television, Light, Camera>;

[[nodiscard]] const DeviceKindNames &kindNames(const Device &device);

[[nodiscard]] const std::string &deviceId(const Device &device);
[[nodiscard]] const std::string &deviceName(const Device &device);
// The same device with only its id replaced.
[[nodiscard]] Device withId(const Device &device, std::string id);

} // namespace domila
