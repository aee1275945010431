/*
 * Gives the text forms of TV channel steps and of command kinds.
 */
#include "core/model/command.h"

namespace domila {

std::string_view rawValue(TvChannel channel)
{
    return channel == TvChannel::up ? "up" : "down";
}

std::optional<TvChannel> tvChannelFromRaw(std::string_view raw)
{
    if (raw == "up")
        return TvChannel::up;
    if (raw == "down")
        return TvChannel::down;
    return std::nullopt;
}

std::string_view commandKindName(const DeviceCommand &command)
{
    // Indexed by the variant's alternative, so the order must match DeviceCommand: a TvCommand has
    // index 1 and gives "tv".
    static constexpr std::string_view names[] = {"ac", "tv", "light"};
    return names[command.index()];
}

} // namespace domila
