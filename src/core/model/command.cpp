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
    return std::visit([](const auto &kind) { return std::string_view(std::decay_t<decltype(kind)>::Kind::names.commandWord); }, command);
}

} // namespace domila
