/*
 * Turns one requested change into JSON command objects for one device, without sending them.
 * commandsFor matches the kind of command to the kind of device and hands both to that kind's
 * translator, which appends one object for a field that is set, power first where the kind has it.
 * Limits come from the capabilities in the device as read, while the wording of values comes from
 * the lists in its main status. A refused field throws on the spot, so a partly built list never
 * reaches the caller.
 */
#include "core/connectors/smartthings/smartthingscommands.h"

#include "core/connectors/smartthings/smartthingsstatus.h"
#include "core/connectors/smartthings/smartthingstables.h"
#include "core/model/domilaerror.h"
#include "core/model/jsonlenient.h"

#include <algorithm>
#include <cmath>

namespace domila::smartthings {

namespace {

using Json = nlohmann::json;

Json power(bool on)
{
    return command("switch", on ? "on" : "off");
}

// The clamp has to come before the cast, because converting a double beyond the range of long long
// (about 9.22e18) is undefined. Truncation goes toward zero: 16.9 gives "16" and -0.5 gives "0".
// Infinity and NaN give "?".
std::string wholeNumber(double value)
{
    return std::isfinite(value) ? std::to_string(static_cast<long long>(std::trunc(std::clamp(value, -9e18, 9e18)))) : "?";
}

// Off is "fixed" whatever the list says. On takes "vertical", then "all", then the first entry
// other than "fixed", so {"fixed", "horizontal"} gives "horizontal". A list without a moving mode,
// the empty one included, gives "vertical".
std::string swingValue(bool on, const std::vector<std::string> &supported)
{
    if (!on)
        return "fixed";
    for (const char *preferred : {"vertical", "all"}) {
        if (std::ranges::find(supported, preferred) != supported.end())
            return preferred;
    }
    const auto moving = std::ranges::find_if(supported, [](const std::string &mode) { return mode != "fixed"; });
    return moving == supported.end() ? "vertical" : *moving;
}

// The id of the first input whose name, or else whose id, is the requested text.
std::optional<std::string> inputId(const std::vector<Input> &listed, const std::string &requested)
{
    // Name and id are tested together on one input after the other, so of two inputs sharing a
    // name the earlier one is taken.
    const auto found = std::ranges::find_if(listed, [&](const Input &input) { return input.name == requested || input.id == requested; });
    return found == listed.end() ? std::nullopt : std::optional(found->id);
}

} // namespace

Json command(const std::string &capability, const std::string &name, Json arguments)
{
    // nlohmann::json makes an object of this list because each element is a pair that starts with
    // a string; an element of another shape would turn the whole into an array.
    return {{"component", "main"}, {"capability", capability}, {"command", name}, {"arguments", std::move(arguments)}};
}

std::vector<Json> acCommands(const AcCommand &cmd, const AirConditioner &current, const Json &main)
{
    // Jet has no translation here, so it is refused before the other fields are looked at.
    if (cmd.jet)
        throw DomilaError::unsupported("Jet");
    std::vector<Json> commands;
    if (cmd.power)
        commands.push_back(power(*cmd.power));
    if (cmd.mode) {
        // The table turns our mode into the device's own word with the help of the supported list.
        // A list that cannot be read goes in as an empty one instead of failing here.
        const auto chosen = chosenValue(acModeValues, *cmd.mode, lenient::textEntries(value(main, "airConditionerMode", "supportedAcModes")).value_or(std::vector<std::string>()));
        if (!chosen)
            throw DomilaError::unsupported(longLabel(*cmd.mode));
        commands.push_back(command("airConditionerMode", "setAirConditionerMode", Json::array({*chosen})));
    }
    if (cmd.targetTemperature) {
        // Both limits are allowed values. With a range of 16 to 30, a target of 30 passes and 30.5
        // is refused, not clamped as volume and brightness are.
        const auto &range = current.capabilities;
        // Written so that a target that is not a number at all is refused too.
        if (!(*cmd.targetTemperature >= range.minTemperature && *cmd.targetTemperature <= range.maxTemperature))
            throw DomilaError::message("Temperature out of range " + wholeNumber(range.minTemperature) + "\u2013" + wholeNumber(range.maxTemperature) + " \u00B0C.");
        commands.push_back(command("thermostatCoolingSetpoint", "setCoolingSetpoint", Json::array({*cmd.targetTemperature})));
    }
    if (cmd.fanSpeed) {
        const auto chosen = chosenValue(fanModeValues, *cmd.fanSpeed, lenient::textEntries(value(main, "airConditionerFanMode", "supportedAcFanModes")).value_or(std::vector<std::string>()));
        if (!chosen)
            throw DomilaError::unsupported("Fan speed " + label(*cmd.fanSpeed));
        commands.push_back(command("airConditionerFanMode", "setFanMode", Json::array({*chosen})));
    }
    if (cmd.swing) {
        if (!current.capabilities.swing)
            throw DomilaError::unsupported("Swing");
        // readDevice grants swing only where this list holds "fixed" and at least one more entry,
        // so off has a listed word to send. The list is read again from main, which can stem from
        // a later status than current.
        const auto supported = lenient::textEntries(value(main, "fanOscillationMode", "supportedFanOscillationModes")).value_or(std::vector<std::string>());
        commands.push_back(command("fanOscillationMode", "setFanOscillationMode", Json::array({swingValue(*cmd.swing, supported)})));
    }
    return commands;
}

std::vector<Json> tvCommands(const TvCommand &cmd, const Television &current, const Json &main)
{
    std::vector<Json> commands;
    if (cmd.power)
        commands.push_back(power(*cmd.power));
    // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when
    // its bounds are reversed. With a maximum of 100, a volume of 130 is sent as 100 and -5 as 0.
    if (cmd.volume)
        commands.push_back(command("audioVolume", "setVolume", Json::array({std::clamp<std::int64_t>(*cmd.volume, 0, std::max<std::int64_t>(current.capabilities.maxVolume, 0))})));
    if (cmd.muted)
        commands.push_back(command("audioMute", *cmd.muted ? "mute" : "unmute"));
    if (cmd.input) {
        // Television offers its inputs by name, while the command carries the id, so the request
        // is looked up in the list that main holds now.
        const auto id = inputId(inputs(main), *cmd.input);
        if (!id)
            throw DomilaError::unsupported("Input " + *cmd.input);
        commands.push_back(command(inputCapability(main), "setInputSource", Json::array({*id})));
    }
    if (cmd.channel)
        commands.push_back(command("tvChannel", *cmd.channel == TvChannel::up ? "channelUp" : "channelDown"));
    return commands;
}

std::vector<Json> lightCommands(const LightCommand &cmd, const Light &current)
{
    std::vector<Json> commands;
    if (cmd.power)
        commands.push_back(power(*cmd.power));
    // The lowest level sent is 1, so a brightness of 0 dims the light as far as it goes and does
    // not switch it off; that takes the power field.
    if (cmd.brightness && current.capabilities.dimmable)
        commands.push_back(command("switchLevel", "setLevel", Json::array({std::clamp<std::int64_t>(*cmd.brightness, 1, 100)})));
    return commands;
}

std::vector<Json> commandsFor(const DeviceCommand &command, const Device &device, const Json &main)
{
    // Command and device must both be of the same kind, and the second test is what keeps std::get
    // from throwing std::bad_variant_access. A sensor has no branch, so whatever command it is
    // given ends in the throw below.
    if (const auto *ac = std::get_if<AcCommand>(&command); ac && std::holds_alternative<AirConditioner>(device))
        return acCommands(*ac, std::get<AirConditioner>(device), main);
    if (const auto *tv = std::get_if<TvCommand>(&command); tv && std::holds_alternative<Television>(device))
        return tvCommands(*tv, std::get<Television>(device), main);
    if (const auto *light = std::get_if<LightCommand>(&command); light && std::holds_alternative<Light>(device))
        return lightCommands(*light, std::get<Light>(device));
    if (const auto *plug = std::get_if<SwitchCommand>(&command); plug && std::holds_alternative<Switch>(device))
        return switchCommands(*plug);
    if (const auto *shade = std::get_if<CoverCommand>(&command); shade && std::holds_alternative<Cover>(device))
        return coverCommands(*shade, std::get<Cover>(device), main);
    throw DomilaError::unsupported("Command");
}

std::vector<Json> switchCommands(const SwitchCommand &cmd)
{
    return cmd.power ? std::vector<Json>{power(*cmd.power)} : std::vector<Json>();
}

std::vector<Json> coverCommands(const CoverCommand &cmd, const Cover &current, const Json &main)
{
    // Both refusals come before the list is built. Comparing an action that is not set with stop
    // is false, so a command with a position alone passes the first check.
    if (cmd.action == CoverAction::stop && !current.capabilities.stop)
        throw DomilaError::unsupported("Stop");
    if (cmd.position && !current.capabilities.position)
        throw DomilaError::unsupported("Position");
    std::vector<Json> commands;
    // With both fields set, the action goes ahead of the position. Stop is sent as "pause", the
    // same word that cover() looks for in the supported commands before it grants the stop
    // capability.
    if (cmd.action)
        commands.push_back(command("windowShade", *cmd.action == CoverAction::open    ? "open"
                                                  : *cmd.action == CoverAction::close ? "close"
                                                                                      : "pause"));
    if (cmd.position) {
        // The choice follows what the status holds, not the description's capabilities. The
        // position is passed on as given, without a clamp here.
        const bool ownLevel = lenient::member(main, "windowShadeLevel") != nullptr;
        commands.push_back(ownLevel ? command("windowShadeLevel", "setShadeLevel", Json::array({*cmd.position}))
                                    : command("switchLevel", "setLevel", Json::array({*cmd.position})));
    }
    return commands;
}

} // namespace domila::smartthings
