/*
 * Converts TV channel steps and cover actions to their raw words and back, names a command's kind,
 * and rejects cover positions out of range.
 */
#include "core/model/command.h"

#include "core/model/aliastable.h"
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

namespace {

constexpr auto coverActionNames = aliasTable<CoverAction>(NameCase::exact, {
    {CoverAction::open, {"open"}},
    {CoverAction::close, {"close"}},
    {CoverAction::stop, {"stop"}},
});

} // namespace

std::string_view rawValue(CoverAction action)
{
    return coverActionNames.nameOf(action);
}

std::optional<CoverAction> coverActionFromRaw(std::string_view raw)
{
    return coverActionNames.valueOf(raw);
}

// Other kinds of command, and a cover command without a position, pass untouched. Both ends are
// allowed: 0 and 100 pass, while -1 and 101 throw.
void checkCommand(const DeviceCommand &command)
{
    const auto *cover = std::get_if<CoverCommand>(&command);
    if (cover && cover->position && (*cover->position < 0 || *cover->position > 100))
        throw DomilaError::message("Position out of range 0\u2013100%.");
}

std::string_view commandKindName(const DeviceCommand &command)
{
    // The visitor's argument is a const reference, so decay strips it before Kind can be looked
    // up.
    return std::visit([](const auto &kind) { return std::string_view(std::decay_t<decltype(kind)>::Kind::names.commandWord); }, command);
}

} // namespace domila
