#pragma once

#include "core/model/device.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace domila {

// Every field is optional: an absent field leaves that setting unchanged.
struct AcCommand {
    // The kind of device it commands.
    using Kind = AirConditioner;

    std::optional<bool> power;
    std::optional<AcMode> mode;
    std::optional<FanSpeed> fanSpeed;
    std::optional<double> targetTemperature;
    std::optional<bool> swing;
    std::optional<bool> jet;
    bool operator==(const AcCommand &) const = default;
};

enum class TvChannel { up, down };

[[nodiscard]] std::string_view rawValue(TvChannel channel);
[[nodiscard]] std::optional<TvChannel> tvChannelFromRaw(std::string_view raw);

struct TvCommand {
    // The kind of device it commands.
    using Kind = Television;

    std::optional<bool> power;
    std::optional<std::int64_t> volume;
    std::optional<bool> muted;
    std::optional<std::string> input;
    std::optional<TvChannel> channel;
    bool operator==(const TvCommand &) const = default;
};

struct LightCommand {
    // The kind of device it commands.
    using Kind = Light;

    std::optional<bool> power;
    std::optional<std::int64_t> brightness;
    bool operator==(const LightCommand &) const = default;
};

struct SwitchCommand {
    using Kind = Switch;

    std::optional<bool> power;
    bool operator==(const SwitchCommand &) const = default;
};

enum class CoverAction { open, close, stop };

[[nodiscard]] std::string_view rawValue(CoverAction action);
[[nodiscard]] std::optional<CoverAction> coverActionFromRaw(std::string_view raw);

// An action, or a position to go to (0 to 100, fully open).
struct CoverCommand {
    using Kind = Cover;

    std::optional<CoverAction> action;
    std::optional<std::int64_t> position;
    bool operator==(const CoverCommand &) const = default;
};

// Runs the scene.
struct SceneCommand {
    using Kind = Scene;

    bool operator==(const SceneCommand &) const = default;
};

// The commands of the kinds that take one; cameras and sensors take none.
using DeviceCommand = std::variant<AcCommand, TvCommand, LightCommand, SwitchCommand, CoverCommand, SceneCommand>;

// "ac", "tv", "light", "switch", "cover" or "scene": the command's kind as the usage events and the command line
// name it.
[[nodiscard]] std::string_view commandKindName(const DeviceCommand &command);

// Throws DomilaError for a command that no device could take: a cover position outside 0 to 100.
void checkCommand(const DeviceCommand &command);

// The command a kind of device takes, void for a kind that takes none.
template<typename Kind, typename... Commands>
struct CommandOf {
    using type = void;
};

template<typename Kind, typename First, typename... Rest>
struct CommandOf<Kind, First, Rest...> {
    using type = std::conditional_t<std::is_same_v<typename First::Kind, Kind>, First, typename CommandOf<Kind, Rest...>::type>;
};

template<typename Kind, typename... Commands>
struct CommandOf<Kind, std::variant<Commands...>> : CommandOf<Kind, Commands...> {};

template<typename Kind>
using CommandFor = typename CommandOf<Kind, DeviceCommand>::type;

} // namespace domila
