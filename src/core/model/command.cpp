#include "core/model/command.h"

#include "core/model/domilaerror.h"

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

std::string_view rawValue(CoverAction action)
{
    switch (action) {
    case CoverAction::open: return "open";
    case CoverAction::close: return "close";
    case CoverAction::stop: return "stop";
    }
    return "stop";
}

std::optional<CoverAction> coverActionFromRaw(std::string_view raw)
{
    for (CoverAction action : {CoverAction::open, CoverAction::close, CoverAction::stop}) {
        if (rawValue(action) == raw)
            return action;
    }
    return std::nullopt;
}

void checkCommand(const DeviceCommand &command)
{
    const auto *cover = std::get_if<CoverCommand>(&command);
    if (cover && cover->position && (*cover->position < 0 || *cover->position > 100))
        throw DomilaError::message("Position out of range 0\u2013100%.");
}

std::string_view commandKindName(const DeviceCommand &command)
{
    return std::visit([](const auto &kind) { return std::string_view(std::decay_t<decltype(kind)>::Kind::names.commandWord); }, command);
}

} // namespace domila
