#pragma once

#include "core/model/acmode.h"
#include "core/model/fanspeed.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace domila {

// Every field is optional: an absent field leaves that setting unchanged.
struct AcCommand {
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
    std::optional<bool> power;
    std::optional<std::int64_t> volume;
    std::optional<bool> muted;
    std::optional<std::string> input;
    std::optional<TvChannel> channel;
    bool operator==(const TvCommand &) const = default;
};

struct LightCommand {
    std::optional<bool> power;
    std::optional<std::int64_t> brightness;
    bool operator==(const LightCommand &) const = default;
};

// The three commandable kinds, in this order; cameras take no commands.
using DeviceCommand = std::variant<AcCommand, TvCommand, LightCommand>;

// "ac", "tv" or "light": the command's kind as the usage events and the command line name it.
[[nodiscard]] std::string_view commandKindName(const DeviceCommand &command);

} // namespace domila
